// The help viewer: it opens the help file at a topic's section and says in
// words when the file cannot be opened.
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include "Help.h"
#include "HelpViewer.h"

using namespace korvan;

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
