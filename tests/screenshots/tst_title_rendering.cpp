// The title lines under a font configuration other than the one their
// pictures were made with (antialiasing turned off): once the first frame is
// up, the program draws them live, with the user's settings, instead of
// showing the build machine's pictures.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>
#include <vector>

#include "Screens.h"
#include "TitleLooks.h"
#include "TitlePictures.h"
#include "UiFont.h"
#include "start.h"

using namespace korvan;

namespace {

// The start screen as it is on the screen once its title lines have read
// the font configuration (right after the first frame), with the pictures
// given.
void shownStartScreen(std::span<const TitlePicture> pictures, QImage* shown)
{
    setTitlePictures(pictures);
    TStartForm start;
    start.show();
    QVERIFY(QTest::qWaitForWindowExposed(&start));
    KORVAN_WAIT_FOR_TITLE_LOOKS(start, pictures);
    // What the window's own frames show, not a fresh drawing of it: a line
    // that no longer shows its picture has been drawn again.
    const auto onScreen = [&start] {
        return start.screen()->grabWindow(start.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    };
    QTRY_COMPARE(onScreen(), start.grab().toImage().convertToFormat(QImage::Format_RGB32));
    *shown = onScreen();
}

QImage pictureImage(const TitlePicture& picture)
{
    return QImage(reinterpret_cast<const uchar*>(picture.pixels), picture.width, picture.height,
                  picture.width * 4, QImage::Format_RGB32);
}

} // namespace

class TitleRenderingTest : public QObject {
    Q_OBJECT

public:
    // Before the application starts: fontconfig reads its configuration once.
    static void initMain()
    {
        static QTemporaryDir dir;
        QFile conf(dir.filePath(QStringLiteral("fonts.conf")));
        if (!dir.isValid() || !conf.open(QIODevice::WriteOnly))
            qFatal("cannot write a font configuration");
        conf.write("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
                   "  <include ignore_missing=\"no\">/etc/fonts/fonts.conf</include>\n"
                   "  <match target=\"font\">\n"
                   "    <edit name=\"antialias\" mode=\"assign\"><bool>false</bool></edit>\n"
                   "  </match>\n</fontconfig>\n");
        conf.close();
        qputenv("FONTCONFIG_FILE", QFile::encodeName(conf.fileName()));
    }

private slots:
    void initTestCase()
    {
        loadScreenFonts();
        QCOMPARE(std::size(titlepictures::pictures), std::size_t(4));
    }

    void cleanup() { setTitlePictures(titlepictures::pictures); }

    // Every line is drawn live: pictures of another colour with the very
    // keys the build gave them do not show, and the screen is the one drawn
    // without any pictures.  The configuration does draw the lines otherwise
    // than the pictures show them.
    void titleDrawnLiveWithoutAntialiasing()
    {
        QImage live;
        shownStartScreen({}, &live);
        QVERIFY(!live.isNull());

        int differing = 0;
        for (const TitlePicture& picture : titlepictures::pictures) {
            const QRect line(picture.x, picture.y, picture.width, picture.height);
            differing += live.copy(line) != pictureImage(picture);
        }
        QVERIFY2(differing == 4,
                 "the configuration without antialiasing drew a title line as its picture shows");

        std::vector<std::vector<unsigned int>> red;
        std::vector<TitlePicture> pictures;
        for (const TitlePicture& picture : titlepictures::pictures) {
            red.emplace_back(std::size_t(picture.width * picture.height), 0xffff0000u);
            pictures.push_back(picture);
            pictures.back().pixels = red.back().data();
        }
        QImage shown;
        shownStartScreen(pictures, &shown);
        QCOMPARE(shown.size(), live.size());
        QVERIFY(shown == live);
    }
};

QTEST_MAIN(TitleRenderingTest)
#include "tst_title_rendering.moc"
