// Under a dark desktop palette every window of the program looks exactly as
// under the light one its fixed colours (navy labels, red messages, the
// maroon title) were chosen for: the screens, the report dialogs, the print
// preview around the page, and the help.
#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QStyleHints>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "CheckButton.h"
#include "DesignCheckWindow.h"
#include "ExploreButton.h"
#include "CompareWindow.h"
#include "ExplorerWindow.h"
#include "HelpViewer.h"
#include "PlantButton.h"
#include "PlantWindow.h"
#include "RoadKit.h"
#include "Screens.h"
#include "ScreenSuite.h"
#include "TestSupport.h"
#include "start.h"

using namespace korvan;

namespace {

// A dark desktop theme: light text on dark grey.
QPalette darkPalette()
{
    QPalette p;
    const QColor window(0x35, 0x35, 0x35), text(0xee, 0xee, 0xec), base(0x2d, 0x2d, 0x2d);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Window, window);
        p.setColor(group, QPalette::WindowText, text);
        p.setColor(group, QPalette::Base, base);
        p.setColor(group, QPalette::AlternateBase, window);
        p.setColor(group, QPalette::Text, text);
        p.setColor(group, QPalette::PlaceholderText, QColor(0x90, 0x90, 0x90));
        p.setColor(group, QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
        p.setColor(group, QPalette::ButtonText, text);
        p.setColor(group, QPalette::BrightText, Qt::red);
        p.setColor(group, QPalette::Light, QColor(0x50, 0x50, 0x50));
        p.setColor(group, QPalette::Midlight, QColor(0x45, 0x45, 0x45));
        p.setColor(group, QPalette::Mid, QColor(0x28, 0x28, 0x28));
        p.setColor(group, QPalette::Dark, QColor(0x1e, 0x1e, 0x1e));
        p.setColor(group, QPalette::Shadow, Qt::black);
        p.setColor(group, QPalette::Highlight, QColor(0x15, 0x53, 0x9e));
        p.setColor(group, QPalette::HighlightedText, Qt::white);
        p.setColor(group, QPalette::Link, QColor(0x8a, 0xb4, 0xf8));
        p.setColor(group, QPalette::LinkVisited, QColor(0xc5, 0x8a, 0xf8));
        p.setColor(group, QPalette::ToolTipBase, window);
        p.setColor(group, QPalette::ToolTipText, text);
    }
    return p;
}

int differingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y);
    return differing;
}

QImage picture(QWidget* w)
{
    QCoreApplication::processEvents();
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The colours every widget of a window is drawn in, by object name.
QStringList coloursOf(QWidget* window)
{
    QStringList colours;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        QStringList roles;
        for (const QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText, QPalette::Base,
                                               QPalette::Text, QPalette::Button, QPalette::ButtonText})
            roles << w->palette().color(role).name();
        colours << QStringLiteral("%1 %2: %3")
                       .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(),
                            roles.join(QLatin1Char(' ')));
    }
    return colours;
}

// A screen opened by the transition, active as the user sees it.
QWidget* openScreen(const char* name)
{
    QWidget* w = transition(nullptr, name);
    w->activateWindow();
    if (!QTest::qWaitForWindowActive(w))
        return nullptr;
    test::settle();
    return w;
}

// What the print preview of a report dialog is drawn in.
QStringList previewColours(const char* dialogName)
{
    QWidget* dialog = transition(nullptr, dialogName);
    if (!QTest::qWaitForWindowExposed(dialog))
        return {QStringLiteral("no dialog")};
    QStringList colours{QStringLiteral("no preview")};
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (!preview || !preview->isVisible())
            return;
        poll.stop();
        colours = coloursOf(preview);
        preview->reject();
    });
    poll.start();
    dialog->findChild<QPushButton*>(QStringLiteral("PreviewButton"))->click();
    leaveScreen(dialog);
    return colours;
}

} // namespace

class ThemeTest : public test::ScreenSuite {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        test::setUpRoads();
        // A steady text cursor, so that two pictures of one edit agree.
        QGuiApplication::styleHints()->setCursorFlashTime(0);
        m_light = QApplication::palette();
        QVERIFY(m_light.color(QPalette::Window).lightness() > 200);
    }

    void cleanup()
    {
        QApplication::setPalette(m_light);
        ScreenSuite::cleanup();
    }

    // Each screen: under the light palette; after the desktop turned dark
    // while it was open; opened afresh under the dark one.
    void everyScreenKeepsItsColours_data()
    {
        QTest::addColumn<QString>("name");
        const QStringList names = registeredScreens();
        QVERIFY(names.contains(QStringLiteral("A_Rep1Form")) && names.contains(QStringLiteral("D_Rep1Form")));
        for (const QString& name : names)
            QTest::newRow(qPrintable(name)) << name;
    }
    void everyScreenKeepsItsColours()
    {
        QFETCH(QString, name);
        const QByteArray screenName = name.toLatin1();
        test::freshRecord();
        QWidget* s = openScreen(screenName.constData());
        QVERIFY(s);
        const QImage light = picture(s);
        const QStringList lightColours = coloursOf(s);

        QApplication::setPalette(darkPalette());
        QCOMPARE(coloursOf(s), lightColours);
        QCOMPARE(differingPixels(picture(s), light), 0);
        leaveScreen(s);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        test::freshRecord();
        s = openScreen(screenName.constData());
        QVERIFY(s);
        QCOMPARE(coloursOf(s), lightColours);
        QCOMPARE(differingPixels(picture(s), light), 0);
    }

    // The design check, the plant figures, the comparison and the explorer
    // beside the wizard, opened as their buttons open them: under a dark
    // desktop as under the light one.
    void windowsBesideTheWizardKeepTheirColours_data()
    {
        QTest::addColumn<QByteArray>("window");
        QTest::newRow("design check") << QByteArray("check");
        QTest::newRow("plant figures") << QByteArray("plant");
        QTest::newRow("comparison") << QByteArray("compare");
        QTest::newRow("explorer") << QByteArray("explorer");
    }
    void windowsBesideTheWizardKeepTheirColours()
    {
        QFETCH(QByteArray, window);
        test::freshRecord();
        globalVar().DesPath = 1;
        const auto open = [window]() -> QWidget* {
            if (window == "explorer")
                return openExplorer(Road::Design);
            if (window == "plant")
                return openPlantWindow(Road::Design);
            if (window == "compare")
                return openCompareWindow(Road::Design);
            return openDesignCheck(Road::Design);
        };
        QWidget* w = open();
        QVERIFY(w);
        const QStringList lightColours = coloursOf(w);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::setPalette(darkPalette());
        w = open();
        QCOMPARE(coloursOf(w), lightColours);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void startScreenKeepsItsColours()
    {
        QList<QImage> light;
        {
            TStartForm start;
            start.show();
            QVERIFY(QTest::qWaitForWindowExposed(&start));
            for (int i = 0; i < start.tabs()->count(); ++i) {
                start.tabs()->setCurrentIndex(i);
                light << picture(&start);
            }
        }
        QApplication::setPalette(darkPalette());
        TStartForm start;
        start.show();
        QVERIFY(QTest::qWaitForWindowExposed(&start));
        for (int i = 0; i < start.tabs()->count(); ++i) {
            start.tabs()->setCurrentIndex(i);
            QCOMPARE(differingPixels(picture(&start), light[i]), 0);
        }
    }

    void previewKeepsItsColours_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("analysis") << "A_Rep1Form";
        QTest::newRow("design") << "D_Rep1Form";
    }
    void previewKeepsItsColours()
    {
        QFETCH(QString, dialog);
        const QStringList light = previewColours(qPrintable(dialog));
        QVERIFY(light.size() > 1);
        QApplication::setPalette(darkPalette());
        QCOMPARE(previewColours(qPrintable(dialog)), light);
    }

    void helpKeepsItsColours()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("help.hlp"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<html><body><a name=\"60\"></a><h2>Operating conditions</h2><p>Temperature, "
                "<a href=\"#250\">measurements</a>.</p><a name=\"250\"></a><h2>Measuring unit</h2>"
                "<p>Precipitated air.</p></body></html>");
        f.close();
        const auto pictureOfHelp = [&file] {
            HelpViewer viewer;
            viewer.showTopic(file, 60);
            viewer.show();
            return QTest::qWaitForWindowExposed(&viewer) ? picture(&viewer) : QImage();
        };
        const QImage light = pictureOfHelp();
        QVERIFY(!light.isNull());
        QApplication::setPalette(darkPalette());
        const QImage dark = pictureOfHelp();
        QCOMPARE(differingPixels(dark, light), 0);
    }

private:
    QPalette m_light;
};

QTEST_MAIN(ThemeTest)
#include "tst_theme.moc"
