// The start screen, shown as the program starts, draws exactly the pictures
// kept in docs/screenshots, pixel for pixel, on each of its three tabs: what
// the start-up work may change is how soon it is drawn, never what is drawn.
// The pictures are those korvan_shots saves (scripts/screenshots.sh).  The
// title lines are shown from the pictures the build made of them where they
// look the same, and drawn live otherwise: both ways draw the same pixels.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTabWidget>
#include <QtTest>
#include <vector>

#include "Korvan.h"
#include "Screens.h"
#include "TitleLooks.h"
#include "TitlePictures.h"
#include "start.h"

namespace {

int differingPixels(const QImage& shown, const QImage& expected)
{
    if (shown.size() != expected.size())
        return -1;
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            differing += shown.pixel(x, y) != expected.pixel(x, y);
    return differing;
}

QImage startPicture()
{
    return QImage(QStringLiteral(KORVAN_PICTURES "/StartForm-Start.png"));
}

} // namespace

using namespace korvan;

class StartPictureTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        setEndProgram([] {});
        m_start = startProgram();
        QVERIFY(QTest::qWaitForWindowExposed(m_start));
        KORVAN_WAIT_FOR_TITLE_LOOKS(*m_start, titlepictures::pictures);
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
        QCOMPARE(differingPixels(shown, expected), 0);
    }

    // Every title line has its picture, and it is what the line shows: a
    // picture of another colour put in its place shows, pixel for pixel.
    void titleLinesShowTheirPictures()
    {
        QCOMPARE(std::size(titlepictures::pictures), std::size_t(4));
        std::vector<std::vector<unsigned int>> red;
        std::vector<TitlePicture> pictures;
        for (const TitlePicture& picture : titlepictures::pictures) {
            red.emplace_back(std::size_t(picture.width * picture.height), 0xffff0000u);
            pictures.push_back(picture);
            pictures.back().pixels = red.back().data();
        }
        setTitlePictures(pictures);
        TStartForm start;
        start.show();
        QVERIFY(QTest::qWaitForWindowExposed(&start));
        KORVAN_WAIT_FOR_TITLE_LOOKS(start, pictures);
        const QImage shown = start.grab().toImage();
        for (const TitlePicture& picture : pictures)
            for (int y = picture.y; y < picture.y + picture.height; ++y)
                for (int x = picture.x; x < picture.x + picture.width; ++x)
                    QCOMPARE(shown.pixel(x, y), 0xffff0000u);
        setTitlePictures(titlepictures::pictures);
    }

    // Where a line would not look as its picture, or has none, it is drawn
    // live, as pictured.
    void titleDrawnLiveAsPictured_data()
    {
        QTest::addColumn<int>("change");
        QTest::newRow("no pictures") << 0;
        QTest::newRow("another look") << 1;
        QTest::newRow("another place") << 2;
        QTest::newRow("another text") << 3;
        QTest::newRow("another font file") << 4;
    }
    void titleDrawnLiveAsPictured()
    {
        QFETCH(int, change);
        std::vector<unsigned int> red(640 * 480, 0xffff0000u);
        std::vector<TitlePicture> pictures;
        if (change > 0)
            for (TitlePicture picture : titlepictures::pictures) {
                picture.pixels = red.data();
                if (change == 1)
                    picture.look ^= 1;
                if (change == 2)
                    picture.y += 1;
                if (change == 3)
                    picture.text = "KORVAN 2";
                if (change == 4)
                    picture.fontFile = "/usr/share/fonts/truetype/not-installed.ttf";
                pictures.push_back(picture);
            }
        setTitlePictures(pictures);
        TStartForm start;
        start.show();
        QVERIFY(QTest::qWaitForWindowExposed(&start));
        KORVAN_WAIT_FOR_TITLE_LOOKS(start, pictures);
        const QImage expected = startPicture();
        QVERIFY(!expected.isNull());
        const QImage shown = start.grab().toImage().convertToFormat(expected.format());
        setTitlePictures(titlepictures::pictures);
        QCOMPARE(differingPixels(shown, expected), 0);
    }

private:
    TStartForm* m_start = nullptr;
};

QTEST_MAIN(StartPictureTest)
#include "tst_start_picture.moc"
