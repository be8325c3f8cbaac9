// The help viewer: it opens the help file at a topic's section and says in
// words when the file cannot be opened; it lists the file's topics, finds a
// text in the page, searches the topics for words, and closes on the usual
// keys.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextTable>
#include <QtTest>

#include "DesignCheck.h"
#include "Help.h"
#include "HelpTables.h"
#include "HelpViewer.h"

using namespace korvan;

namespace {

// Three topics; "temperature" stands in each of them, once.
const char* const threeTopics =
    "<html><body><h1>Korvan help</h1><p>Each screen has its topic.</p>"
    "<a name=\"60\"></a><h2>Operating conditions</h2>"
    "<p>Temperature of the recycle stream; atmospheric pressure (see <a href=\"#370\">the report</a>).</p>"
    "<a name=\"250\"></a><h2>Measuring unit</h2>"
    "<p>Precipitated air volume and dissolved oxygen, read at the temperature of the unit.</p>"
    "<a name=\"370\"></a><h2>Print a report</h2>"
    "<p>The project name heads the report; the temperature is printed as typed.</p>"
    "</body></html>";

QString writeHelp(const QTemporaryDir& dir, const char* html)
{
    const QString file = dir.filePath(QString::fromLatin1(helpFileName));
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(html);
    return file;
}

// The topic the page's selection lies in, 0 for none.
int selectedTopic(const HelpViewer& viewer)
{
    const QTextCursor cursor = viewer.findChild<QTextBrowser*>()->textCursor();
    if (!cursor.hasSelection())
        return 0;
    for (const HelpViewer::Topic& t : viewer.topics())
        if (cursor.selectionStart() >= t.start && cursor.selectionEnd() <= t.end)
            return t.number;
    return -1;
}

QString selectedText(const HelpViewer& viewer)
{
    return viewer.findChild<QTextBrowser*>()->textCursor().selectedText();
}

template <class T> T* part(const QWidget& viewer, const char* name)
{
    return viewer.findChild<T*>(QString::fromLatin1(name));
}

bool showActive(QWidget* w)
{
    w->show();
    w->activateWindow();
    return QTest::qWaitForWindowActive(w);
}

// The rows of the table of the shown page that holds a text, each as its
// cells' texts.
QList<QStringList> tableWith(const HelpViewer& viewer, const QString& within)
{
    QTextDocument* document = viewer.findChild<QTextBrowser*>()->document();
    QList<QStringList> rows;
    const QTextCursor at = document->find(within);
    auto* table = at.isNull() ? nullptr : at.currentTable();
    if (!table)
        return rows;
    for (int r = 0; r < table->rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            QTextCursor text = cell.firstCursorPosition();
            text.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            cells << text.selectedText().simplified();
        }
        rows << cells;
    }
    return rows;
}

QString text(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

} // namespace

class HelpTest : public QObject {
    Q_OBJECT

private slots:
    void opensTheTopicsSection()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QString::fromLatin1(helpFileName));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<html><body><a name=\"60\"></a><h2>Operating conditions</h2><p>Temperature.</p>");
        for (int i = 0; i < 200; ++i)
            f.write("<p>filler</p>");
        f.write("<a name=\"250\"></a><h2>Measuring unit</h2><p>Precipitated air.</p></body></html>");
        f.close();

        HelpViewer viewer;
        viewer.showTopic(file, 250);
        QCOMPARE(viewer.topic(), 250);
        QVERIFY(viewer.shownText().contains(QStringLiteral("Measuring unit")));
        auto* browser = viewer.findChild<QTextBrowser*>();
        QCOMPARE(browser->source().fragment(), QStringLiteral("250"));
    }

    void aMissingFileIsReportedInTheWindow()
    {
        HelpViewer viewer;
        viewer.showTopic(QStringLiteral("/nonexistent/Help Korvan_10.hlp"), 60);
        QVERIFY(viewer.shownText().contains(QStringLiteral("could not be opened")));
        QVERIFY(viewer.shownText().contains(QStringLiteral("/nonexistent/Help Korvan_10.hlp")));
    }

    // The contents pane lists the file's topics in its order; choosing one
    // shows it, and following a link in the page moves the mark with it.
    void contentsListsTheTopics()
    {
        QTemporaryDir dir;
        const QString file = writeHelp(dir, threeTopics);
        HelpViewer viewer;
        viewer.showTopic(file, 250);
        QStringList titles;
        QList<int> numbers;
        for (const HelpViewer::Topic& t : viewer.topics()) {
            titles << t.title;
            numbers << t.number;
        }
        QCOMPARE(numbers, (QList<int>{60, 250, 370}));
        QCOMPARE(titles, (QStringList{"Operating conditions", "Measuring unit", "Print a report"}));

        auto* contents = part<QListWidget>(viewer, "ContentsList");
        QCOMPARE(contents->count(), 3);
        QCOMPARE(contents->currentItem()->text(), QStringLiteral("Measuring unit"));
        auto* browser = viewer.findChild<QTextBrowser*>();
        contents->setCurrentRow(0);
        QCOMPARE(viewer.topic(), 60);
        QCOMPARE(browser->source().fragment(), QStringLiteral("60"));

        browser->setSource(QUrl(QStringLiteral("#370")));
        QCOMPARE(viewer.topic(), 370);
        QCOMPARE(contents->currentItem()->text(), QStringLiteral("Print a report"));
    }

    // Every topic the screens open is a topic of the file the program ships,
    // under a heading of its own.
    void theHelpFileHasEveryScreensTopic()
    {
        HelpViewer viewer;
        viewer.showTopic(QStringLiteral(KORVAN_HELP_FILE), 150);
        QMap<int, QString> titles;
        for (const HelpViewer::Topic& t : viewer.topics())
            titles[t.number] = t.title;
        for (const int topic : {150, 60, 240, 390, 80, 330, 250, 50, 400, 20, 300, 270, 160, 370, 460, 470})
            QVERIFY2(!titles.value(topic).isEmpty(), qPrintable(QString::number(topic)));

        // Case files have their topics, and no topic says any longer that
        // nothing is saved.
        QCOMPARE(titles.value(440), QStringLiteral("Saving a case"));
        QCOMPARE(titles.value(460), QStringLiteral("Property models: classic and published"));
        QCOMPARE(titles.value(450), QStringLiteral("Opening a case"));
        const QList<int> found = viewer.search(QStringLiteral("Open case Save case"));
        for (const int topic : {160, 440, 450})
            QVERIFY2(found.contains(topic), qPrintable(QString::number(topic)));
        QFile file(QStringLiteral(KORVAN_HELP_FILE));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!QString::fromUtf8(file.readAll()).contains(QStringLiteral("nothing is saved"), Qt::CaseInsensitive));
    }

    // The help's tables of ranges are read from the design check's own
    // table: the typical operating ranges hold every practice range with its
    // source, and the table of the checks every check's range.  The figures
    // the two once disagreed on are gone from the file.
    void theRangeTablesAreTheChecks()
    {
        HelpViewer viewer;
        viewer.showTopic(QStringLiteral(KORVAN_HELP_FILE), 150);
        const QList<QStringList> typical = tableWith(viewer, QStringLiteral("Usual range"));
        const QList<QStringList> checks = tableWith(viewer, QStringLiteral("What the number means"));
        QVERIFY(!typical.isEmpty() && !checks.isEmpty());
        QList<QStringList> practice;
        for (const QStringList& row : typical)
            for (const CheckRange& r : checkRanges())
                if (row.value(0) == text(r.quantity))
                    practice << row;
        QList<QStringList> expected;
        for (const CheckRange& r : checkRanges()) {
            if (r.severity == Severity::OutsidePractice)
                expected << QStringList{text(r.quantity), text(r.range), text(r.source)};
            const bool shown = std::any_of(checks.cbegin(), checks.cend(),
                                           [&](const QStringList& row) { return row.value(1) == text(r.range); });
            QVERIFY2(shown, r.id.data());
        }
        QCOMPARE(practice, expected);

        QFile file(QStringLiteral(KORVAN_HELP_FILE));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString raw = QString::fromUtf8(file.readAll());
        QVERIFY(!withProgramTables(raw).contains(QLatin1String("<!--korvan:")));
        for (const char* stale : {"300–600", "400–620", "5–15 %", "5–25 °C", "warmest water", "kL, aw"})
            QVERIFY2(!raw.contains(QString::fromUtf8(stale)), stale);
        // The deviation of the Henry fits, drawn and tabulated.
        QVERIFY(!henryDeviationCurve().isNull());
        const QList<QStringList> deviation = tableWith(viewer, QStringLiteral("Henry fits [mg/L]"));
        // reference.py, henry_check: 183.43 and 171.46 mg/L at 5 °C, 116.58 and 109.74 at 30 °C.
        QCOMPARE(deviation.size(), 10);
        QCOMPARE(deviation[2], (QStringList{"5", "183.4", "171.5", "-6.5"}));
        QCOMPARE(deviation[7], (QStringList{"30", "116.6", "109.7", "-5.9"}));

        // The two property models side by side.  reference.py, published_model
        // and henry_check: Cseq 171.46 and 183.50 mg/L at 5 °C, 129.10 and
        // 135.52 at 20 °C, 109.74 and 116.63 at 30 °C; the published viscosity
        // 1.0016 mPa s at 20 °C, the classic cubic 1.004.
        const QList<QStringList> models = tableWith(viewer, QStringLiteral("Cseq published"));
        QCOMPARE(models.size(), 10);
        QCOMPARE(models[1].value(0), QStringLiteral("0 *")); // outside 1-30 °C
        QCOMPARE(models[2].mid(0, 4), (QStringList{"5", "171.5", "183.5", "-6.6"}));
        QCOMPARE(models[5], (QStringList{"20", "129.1", "135.5", "-4.7", "1.004", "1.002", "0.3"}));
        QCOMPARE(models[7].mid(0, 4), (QStringList{"30", "109.7", "116.6", "-5.9"}));
        QCOMPARE(models[8].value(0), QStringLiteral("35 *"));
    }

    // Ctrl+F opens the find bar; the typed text is selected where it first
    // stands from the topic shown on, Next and Previous go round the page.
    void findsInThePage()
    {
        QTemporaryDir dir;
        HelpViewer viewer;
        viewer.showTopic(writeHelp(dir, threeTopics), 250);
        QVERIFY(showActive(&viewer));
        auto* bar = part<QWidget>(viewer, "FindBar");
        auto* edit = part<QLineEdit>(viewer, "FindEdit");
        QVERIFY(!bar->isVisible());
        QTest::keyClick(&viewer, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(bar->isVisible());
        QCOMPARE(QApplication::focusWidget(), edit);

        QTest::keyClicks(edit, QStringLiteral("TEMPERATURE"));
        QCOMPARE(selectedText(viewer).toLower(), QStringLiteral("temperature"));
        QCOMPARE(selectedTopic(viewer), 250);
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(selectedTopic(viewer), 370);
        QTest::keyClick(edit, Qt::Key_F3);
        QCOMPARE(selectedTopic(viewer), 60);
        part<QPushButton>(viewer, "FindPrevious")->click();
        QCOMPARE(selectedTopic(viewer), 370);
        QTest::keyClick(edit, Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(selectedTopic(viewer), 250);
        part<QPushButton>(viewer, "FindNext")->click();
        QCOMPARE(selectedTopic(viewer), 370);
        QVERIFY(part<QLabel>(viewer, "FindStatus")->text().isEmpty());

        edit->setText(QStringLiteral("saturator vessel"));
        QCOMPARE(selectedTopic(viewer), 0);
        QCOMPARE(part<QLabel>(viewer, "FindStatus")->text(), QStringLiteral("Not found"));

        // Escape in the bar closes the bar, not the window.
        QTest::keyClick(edit, Qt::Key_Escape);
        QVERIFY(!bar->isVisible());
        QVERIFY(viewer.isVisible());
    }

    void searchListsTheTopicsWithTheWords_data()
    {
        QTest::addColumn<QString>("words");
        QTest::addColumn<QList<int>>("topics");
        QTest::newRow("in every topic") << "temperature" << QList<int>{60, 250, 370};
        QTest::newRow("any case, every word") << "TEMPERATURE Oxygen" << QList<int>{250};
        QTest::newRow("words apart in two topics") << "oxygen project" << QList<int>{};
        QTest::newRow("part of a word") << "precipitat" << QList<int>{250};
        QTest::newRow("no words") << "  " << QList<int>{};
    }
    void searchListsTheTopicsWithTheWords()
    {
        QFETCH(QString, words);
        QFETCH(QList<int>, topics);
        QTemporaryDir dir;
        HelpViewer viewer;
        viewer.showTopic(writeHelp(dir, threeTopics), 60);
        QCOMPARE(viewer.search(words), topics);
        QCOMPARE(part<QListWidget>(viewer, "SearchResults")->count(), topics.size());
        const QString status = part<QLabel>(viewer, "SearchStatus")->text();
        if (topics.isEmpty() && !words.trimmed().isEmpty())
            QCOMPARE(status, QStringLiteral("No topic contains all of these words."));
    }

    // Typed into the Search tab, the words list their topics; opening one
    // shows it with the first word selected in it.
    void aTopicFoundOpensAtTheWord()
    {
        QTemporaryDir dir;
        HelpViewer viewer;
        viewer.showTopic(writeHelp(dir, threeTopics), 60);
        QVERIFY(showActive(&viewer));
        auto* edit = part<QLineEdit>(viewer, "SearchEdit");
        QTest::keyClicks(edit, QStringLiteral("oxygen dissolved"));
        auto* results = part<QListWidget>(viewer, "SearchResults");
        QCOMPARE(results->count(), 1);
        QCOMPARE(results->item(0)->text(), QStringLiteral("Measuring unit"));
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(viewer.topic(), 250);
        QCOMPARE(selectedText(viewer), QStringLiteral("oxygen"));
        QCOMPARE(selectedTopic(viewer), 250);
    }

    // The viewer the program opens is modeless, and Escape or Ctrl+W closes
    // (and so destroys) it.
    void closesOnTheUsualKeys_data()
    {
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("Escape") << QKeySequence(Qt::Key_Escape);
        QTest::newRow("Ctrl+W") << QKeySequence(Qt::CTRL | Qt::Key_W);
    }
    void closesOnTheUsualKeys()
    {
        QFETCH(QKeySequence, keys);
        QTemporaryDir dir;
        setHelpFilePath(writeHelp(dir, threeTopics));
        setHelpOpener(nullptr);
        openHelp(60);
        QPointer<HelpViewer> viewer;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = dynamic_cast<HelpViewer*>(w))
                viewer = v;
        QVERIFY(viewer && viewer->isVisible());
        QCOMPARE(viewer->windowModality(), Qt::NonModal);
        QVERIFY(QTest::qWaitForWindowActive(viewer));
        QTest::keySequence(viewer->findChild<QTextBrowser*>(), keys);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!viewer);
        setHelpFilePath({});
    }

    void theDefaultPathIsBesideTheProgram()
    {
        setHelpFilePath({});
        QCoreApplication::setOrganizationName(QStringLiteral("KorvanHelpTest"));
        const QString path = helpFilePath();
        QVERIFY(path.endsWith(QStringLiteral("/Help Korvan_10.hlp")));
        setHelpFilePath(QStringLiteral("/elsewhere/help.hlp"));
        QCOMPARE(helpFilePath(), QStringLiteral("/elsewhere/help.hlp"));
        setHelpFilePath({});
    }
};

QTEST_MAIN(HelpTest)
#include "tst_help.moc"
