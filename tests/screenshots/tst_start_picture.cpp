// The start screen, shown as the program starts, draws exactly the pictures
// kept in docs/screenshots, pixel for pixel, on each of its three tabs: what
// the start-up work may change is how soon it is drawn, never what is drawn.
// The pictures are those korvan_shots saves (scripts/screenshots.sh).
#include <QApplication>
#include <QImage>
#include <QTabWidget>
#include <QtTest>

#include "Korvan.h"
#include "Screens.h"
#include "start.h"

using namespace korvan;

class StartPictureTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        setEndProgram([] {});
        m_start = startProgram();
        QVERIFY(QTest::qWaitForWindowExposed(m_start));
    }

    void cleanupTestCase()
    {
        delete m_start;
        setStartForm(nullptr);
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    }

    void tabsAsPictured_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("picture");
        QTest::newRow("Start") << 0 << QStringLiteral("StartForm-Start.png");
        QTest::newRow("Notice") << 1 << QStringLiteral("StartForm-Notice.png");
        QTest::newRow("Disclaimer") << 2 << QStringLiteral("StartForm-Disclaimer.png");
    }
    void tabsAsPictured()
    {
        QFETCH(int, tab);
        QFETCH(QString, picture);
        const QImage expected(QStringLiteral(KORVAN_PICTURES "/") + picture);
        QVERIFY(!expected.isNull());
        m_start->tabs()->setCurrentIndex(tab);
        const QImage shown = m_start->grab().toImage().convertToFormat(expected.format());
        QCOMPARE(shown.size(), expected.size());
        int differing = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                differing += shown.pixel(x, y) != expected.pixel(x, y);
        QCOMPARE(differing, 0);
    }

private:
    TStartForm* m_start = nullptr;
};

QTEST_MAIN(StartPictureTest)
#include "tst_start_picture.moc"
