// The report sheets as printed: every label at its box on one A4 page in the
// sheets' face, captions that change only their own label, fixed boxes that
// keep a long text inside, head fields that grow down, and names the sheet
// does not have stopping the program.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <set>

#include "A_Rep2.h"
#include "D_Rep2.h"
#include "Harness.h"
#include "PdfText.h"

using namespace korvan;
using namespace korvan::test;

namespace {

constexpr double tolerance = 0.3; // mm

std::unique_ptr<ReportSheet> newSheet(const QString& name)
{
    if (name == QLatin1String("A_Rep2Form"))
        return std::make_unique<TA_Rep2Form>();
    return std::make_unique<TD_Rep2Form>();
}

const SheetLabel& labelOf(const ReportSheet& sheet, const char* name)
{
    for (const SheetLabel& label : sheet.page().labels)
        if (qstrcmp(label.name, name) == 0)
            return label;
    qFatal("no label %s", name);
}

// The page position (mm from the paper's corner) of a label's box.
QPointF onPaper(const ReportSheet& sheet, const SheetLabel& label)
{
    return {sheet.page().margins.left() + label.left, sheet.page().margins.top() + label.top};
}

QString firstWord(const QString& text)
{
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return words.isEmpty() ? QString() : words.first();
}

// Whether the page shows, at the box's corner, the start of the first word of
// the text (a fixed box narrower than its word shows only its start).
bool showsAt(const PdfText& pdf, QPointF at, const QString& text)
{
    const QString word = firstWord(text);
    for (const PdfWord& w : wordsAt(pdf, at.x(), at.y(), tolerance))
        if (!w.text.isEmpty() && word.startsWith(w.text))
            return true;
    return false;
}

QString describe(const PdfText& pdf, QPointF at)
{
    QStringList near;
    for (const PdfWord& w : wordsAt(pdf, at.x(), at.y(), 3.0))
        near << QStringLiteral("%1@%2,%3").arg(w.text).arg(w.left, 0, 'f', 2).arg(w.top, 0, 'f', 2);
    return near.join(QLatin1String(", "));
}

const char* const sheetNames[] = {"A_Rep2Form", "D_Rep2Form"};

} // namespace

class SheetTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void labelsAtTheirBoxes_data();
    void labelsAtTheirBoxes();
    void onePageInTheSheetFace_data();
    void onePageInTheSheetFace();
    void captionChangesOnlyItsLabel_data();
    void captionChangesOnlyItsLabel();
    void longTextStaysInsideFixedBox();
    void numberSlightlyWiderThanItsBoxPrintsWhole();
    void headFieldsGrowDown();
    void unknownNameStops_data();
    void unknownNameStops();

private:
    QString pdfOf(const ReportSheet& sheet, const QString& name);

    QTemporaryDir m_dir;
    // Per sheet: the page at start, and the page with every label captioned
    // with its own name (which shows the labels that start blank).
    std::map<QString, PdfText> m_atStart, m_named;
};

QString SheetTest::pdfOf(const ReportSheet& sheet, const QString& name)
{
    const QString path = m_dir.filePath(name + QStringLiteral(".pdf"));
    if (!sheet.writePdf(path))
        return {};
    return path;
}

void SheetTest::initTestCase()
{
    QVERIFY(m_dir.isValid());
    setUpReportTests();
    for (const char* name : sheetNames) {
        const QString sheetName = QString::fromLatin1(name);
        auto sheet = newSheet(sheetName);
        const QString start = pdfOf(*sheet, sheetName + QStringLiteral("-start"));
        QVERIFY(!start.isEmpty());
        m_atStart[sheetName] = readPdf(start);
        QVERIFY2(m_atStart[sheetName].error.isEmpty(), qPrintable(m_atStart[sheetName].error));
        for (const SheetLabel& label : sheet->page().labels)
            if (label.box != LabelBox::Date)
                sheet->setCaption(label.name, QString::fromLatin1(label.name));
        const QString named = pdfOf(*sheet, sheetName + QStringLiteral("-named"));
        QVERIFY(!named.isEmpty());
        m_named[sheetName] = readPdf(named);
        QVERIFY2(m_named[sheetName].error.isEmpty(), qPrintable(m_named[sheetName].error));
    }
}

void SheetTest::cleanup()
{
    const QStringList leaked = leakedWindows();
    QVERIFY2(leaked.isEmpty(), qPrintable(leaked.join(QLatin1String(", "))));
}

void SheetTest::labelsAtTheirBoxes_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("label");
    for (const char* name : sheetNames) {
        const auto sheet = newSheet(QString::fromLatin1(name));
        for (const SheetLabel& label : sheet->page().labels)
            QTest::addRow("%s/%s", name, label.name) << QString::fromLatin1(name) << QString::fromLatin1(label.name);
    }
}

void SheetTest::labelsAtTheirBoxes()
{
    QFETCH(QString, sheet);
    QFETCH(QString, label);
    const auto fresh = newSheet(sheet);
    const SheetLabel& l = labelOf(*fresh, label.toLatin1().constData());
    const QPointF at = onPaper(*fresh, l);

    const QString atStart = l.box == LabelBox::Date ? ReportSheet::dateText() : QString::fromUtf8(l.caption);
    if (!firstWord(atStart).isEmpty())
        QVERIFY2(showsAt(m_atStart[sheet], at, atStart),
                 qPrintable(QStringLiteral("\"%1\" not at %2,%3; near: %4")
                                .arg(atStart).arg(at.x()).arg(at.y()).arg(describe(m_atStart[sheet], at))));

    const QString named = l.box == LabelBox::Date ? ReportSheet::dateText() : label;
    QVERIFY2(showsAt(m_named[sheet], at, named),
             qPrintable(QStringLiteral("\"%1\" not at %2,%3; near: %4")
                            .arg(named).arg(at.x()).arg(at.y()).arg(describe(m_named[sheet], at))));
}

void SheetTest::onePageInTheSheetFace_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<bool>("overfull");
    for (const char* name : sheetNames) {
        QTest::addRow("%s at start", name) << QString::fromLatin1(name) << false;
        QTest::addRow("%s overfull", name) << QString::fromLatin1(name) << true;
    }
}

// A4 portrait, exactly one page, and only the regular and bold Liberation
// Sans, embedded — also when every caption is far too long for its box and
// the head fields would run past the bottom of the page.
void SheetTest::onePageInTheSheetFace()
{
    QFETCH(QString, sheet);
    QFETCH(bool, overfull);
    const auto s = newSheet(sheet);
    if (overfull) {
        const QString words = QStringLiteral("Saturator twelve of the eastern works ").repeated(300);
        for (const SheetLabel& label : s->page().labels)
            if (label.box != LabelBox::Date)
                s->setCaption(label.name, words);
    }
    const QString path = pdfOf(*s, sheet + (overfull ? QStringLiteral("-overfull") : QStringLiteral("-one")));
    const PdfText pdf = readPdf(path);
    QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
    QCOMPARE(pdf.pages.size(), 1);
    QVERIFY(std::abs(pdf.pages.first().width() - 210) < 0.5);
    QVERIFY(std::abs(pdf.pages.first().height() - 297) < 0.5);

    const QStringList fonts = pdfFonts(path);
    const std::set<QString> found(fonts.begin(), fonts.end());
    const std::set<QString> expected = {QStringLiteral("LiberationSans yes"),
                                        QStringLiteral("LiberationSans-Bold yes")};
    QVERIFY2(found == expected, qPrintable(fonts.join(QLatin1String(", "))));

    // Nothing prints outside the band inside the margins.
    const QMarginsF m = s->page().margins;
    for (const PdfWord& w : pdf.words) {
        QVERIFY2(w.left >= m.left() - tolerance && w.right <= 210 - m.right() + tolerance, qPrintable(w.text));
        QVERIFY2(w.top >= m.top() - tolerance && w.top <= 297 - m.bottom(), qPrintable(w.text));
    }
}

void SheetTest::captionChangesOnlyItsLabel_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    QTest::addRow("fits text") << "A_Rep2Form" << "TKOut" << "293.15";
    QTest::addRow("fixed value") << "A_Rep2Form" << "paOut" << "101.325";
    QTest::addRow("mark emptied") << "D_Rep2Form" << "CheckL" << "";
    QTest::addRow("case cell") << "D_Rep2Form" << "z2Out" << "1234";
}

void SheetTest::captionChangesOnlyItsLabel()
{
    QFETCH(QString, sheet);
    QFETCH(QString, label);
    QFETCH(QString, text);
    const auto fresh = newSheet(sheet);
    const auto changed = newSheet(sheet);
    const QByteArray name = label.toLatin1();
    changed->setCaption(name.constData(), text);
    QCOMPARE(changed->caption(name.constData()), text);

    const SheetLabel& own = labelOf(*fresh, name.constData());
    const QRectF box = changed->box(name.constData());
    QCOMPARE(box.topLeft(), fresh->box(name.constData()).topLeft());
    if (own.box == LabelBox::Fixed) {
        QCOMPARE(box, fresh->box(name.constData()));
    } else {
        // A fits-text box takes its new caption's width.
        QImage device(1, 1, QImage::Format_ARGB32);
        device.setDotsPerMeterX(qRound(720 / 0.0254));
        device.setDotsPerMeterY(qRound(720 / 0.0254));
        const QFontMetricsF metrics(ReportSheet::labelFont(own.font), &device);
        QVERIFY(std::abs(box.width() - metrics.horizontalAdvance(text) * 25.4 / 720) < 0.1);
    }

    for (const SheetLabel& other : fresh->page().labels) {
        if (other.box == LabelBox::Date || name == other.name)
            continue;
        QCOMPARE(changed->caption(other.name), fresh->caption(other.name));
        QCOMPARE(changed->box(other.name), fresh->box(other.name));
    }
}

// A text longer than its fixed box wraps at the box's width and prints only
// the lines the box has room for: it never reaches the neighbouring box.
void SheetTest::longTextStaysInsideFixedBox()
{
    TA_Rep2Form sheet;
    sheet.setCaption("TCOut", QStringLiteral("1234567890123 degrees"));
    sheet.setCaption("QRLabel7", QStringLiteral("Data entered by the designer of this saturator:"));
    const PdfText pdf = readPdf(pdfOf(sheet, QStringLiteral("A-wrapped")));
    QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));

    struct Case {
        const char* label;
        int lines;
    };
    for (const Case c : {Case{"TCOut", 1}, Case{"QRLabel7", 2}}) {
        const SheetLabel& l = labelOf(sheet, c.label);
        const QPointF at = onPaper(sheet, l);
        const double right = at.x() + l.width;
        std::set<int> lineTops;
        QStringList text;
        for (const PdfWord& w : pdf.words) {
            // The words that start in the box's columns, from its top down to
            // the next row.
            if (w.left < at.x() - tolerance || w.left >= right || w.top < at.y() - tolerance ||
                w.top > at.y() + l.height)
                continue;
            QVERIFY2(w.right <= right + tolerance,
                     qPrintable(QStringLiteral("%1 ends at %2, the box at %3").arg(w.text).arg(w.right).arg(right)));
            lineTops.insert(qRound(w.top * 10));
            text << w.text;
        }
        QCOMPARE(int(lineTops.size()), c.lines);
        QVERIFY2(sheet.caption(c.label).startsWith(text.first()), qPrintable(text.join(QLatin1Char(' '))));
    }
    // The neighbour right of the temperature still prints where it stands.
    QVERIFY(showsAt(pdf, onPaper(sheet, labelOf(sheet, "CLabel")), QStringLiteral("C")));
}

// A value a little wider than its fixed cell (an absolute pressure in the
// 7.9 mm cell) prints whole in the free room before its neighbour.
void SheetTest::numberSlightlyWiderThanItsBoxPrintsWhole()
{
    TA_Rep2Form sheet;
    sheet.setCaption("psabsOut", QStringLiteral("601.3"));
    const PdfText pdf = readPdf(pdfOf(sheet, QStringLiteral("A-psabs")));
    QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
    const QPointF at = onPaper(sheet, labelOf(sheet, "psabsOut"));
    QStringList words;
    for (const PdfWord& w : wordsAt(pdf, at.x(), at.y(), tolerance))
        words << w.text;
    QCOMPARE(words, QStringList{QStringLiteral("601.3")});
    QVERIFY(showsAt(pdf, onPaper(sheet, labelOf(sheet, "absLabel")), QStringLiteral("absolute")));
    const QRectF box = sheet.box("psabsOut");
    QVERIFY(box.right() <= labelOf(sheet, "absLabel").left);
}

// A long project name, number or designer wraps within the room its line
// has and grows down; every other label keeps its box and its place.
void SheetTest::headFieldsGrowDown()
{
    TD_Rep2Form fresh;
    TD_Rep2Form sheet;
    const QString longText = QStringLiteral(
        "Extension of the dissolved air flotation plant at the eastern water works, second stage, "
        "saturators three and four, final design revision");
    for (const char* head : {"Projname", "ProjNo", "Designer"})
        sheet.setCaption(head, longText);

    for (const SheetLabel& l : sheet.page().labels) {
        if (l.box == LabelBox::Date)
            continue;
        const QRectF box = sheet.box(l.name);
        if (l.box != LabelBox::GrowsDown) {
            QCOMPARE(box, fresh.box(l.name));
            continue;
        }
        QCOMPARE(box.topLeft(), fresh.box(l.name).topLeft());
        QVERIFY2(box.height() > 1.5 * l.height, l.name);
    }
    // The project name's room ends at "Date:" on its line, the others' at the
    // band's edge.
    QVERIFY(sheet.box("Projname").right() <= labelOf(sheet, "DateLabel").left + 0.01);
    QVERIFY(sheet.box("ProjNo").width() > sheet.box("Projname").width());
    QVERIFY(sheet.box("ProjNo").right() <= sheet.page().band.width() + 0.01);

    // On the page: the project name alone grown, its lines within its room,
    // and every other label of the head where it stands.
    TD_Rep2Form grown;
    grown.setCaption("Projname", longText);
    const PdfText pdf = readPdf(pdfOf(grown, QStringLiteral("D-grown")));
    QVERIFY2(pdf.error.isEmpty(), qPrintable(pdf.error));
    const QPointF at = onPaper(grown, labelOf(grown, "Projname"));
    const double dateLeft = onPaper(grown, labelOf(grown, "DateLabel")).x();
    const double headEnd = onPaper(grown, labelOf(grown, "QRLabel1")).y();
    const QStringList words = longText.split(QLatin1Char(' '));
    std::set<int> lineTops;
    int printed = 0;
    for (const PdfWord& w : pdf.words) {
        if (w.left < at.x() - tolerance || w.left >= dateLeft || w.top >= headEnd || !words.contains(w.text))
            continue;
        QVERIFY2(w.right <= dateLeft + tolerance, qPrintable(w.text));
        lineTops.insert(qRound(w.top * 10));
        ++printed;
    }
    QCOMPARE(printed, words.size());
    QVERIFY2(lineTops.size() >= 3, "the project name prints on several lines");
    for (const SheetLabel& l : grown.page().labels)
        if (l.box != LabelBox::Date && qstrcmp(l.name, "Projname") != 0 && !firstWord(grown.caption(l.name)).isEmpty())
            QVERIFY2(showsAt(pdf, onPaper(grown, l), grown.caption(l.name)), l.name);
    QVERIFY(showsAt(pdf, onPaper(grown, labelOf(grown, "QRSysData1")), ReportSheet::dateText()));
}

void SheetTest::unknownNameStops_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("set");
    QTest::addRow("no such label") << "A_Rep2Form" << "NoSuchOut" << true;
    QTest::addRow("design label on the analysis sheet") << "A_Rep2Form" << "QOut" << true;
    QTest::addRow("the date field is no label") << "D_Rep2Form" << "QRSysData1" << true;
    QTest::addRow("reading an unknown caption") << "D_Rep2Form" << "projname" << false;
}

// The wrong name stops the program with a message that names it; the test
// runs itself again for the one row, in a process of its own.
void SheetTest::unknownNameStops()
{
    QFETCH(QString, sheet);
    QFETCH(QString, name);
    QFETCH(bool, set);
    const QByteArray n = name.toLatin1();
    if (qEnvironmentVariableIsSet("KORVAN_STOPPING_ROW")) {
        const auto s = newSheet(sheet);
        if (set)
            s->setCaption(n.constData(), QStringLiteral("text"));
        else
            (void)s->caption(n.constData());
        QFAIL("the program went on");
    }

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KORVAN_STOPPING_ROW"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("unknownNameStops:") + QString::fromLatin1(QTest::currentDataTag())});
    QVERIFY(child.waitForFinished(30000));
    const QString output = QString::fromLocal8Bit(child.readAllStandardOutput() + child.readAllStandardError());
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    QVERIFY2(output.contains(name) && output.contains(sheet), qPrintable(output));
}

QTEST_MAIN(SheetTest)
#include "tst_sheets.moc"
