// Saves a picture of every screen of the program, filled as a user would
// have filled it, for looking at the layout: korvan_shots DIR.
#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QWidget>

#include "Korvan.h"
#include "Screens.h"
#include "ShotScenes.h"
#include "start.h"

using namespace korvan;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots");
    QDir().mkpath(dir);
    setEndProgram([] {});
    TStartForm* start = startProgram();
    auto save = [&](QWidget* w, const QString& name) {
        w->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
    };
    for (int i = 0; i < start->tabs()->count(); ++i) {
        start->tabs()->setCurrentIndex(i);
        save(start, QStringLiteral("StartForm-%1").arg(start->tabs()->tabText(i)));
    }
    start->tabs()->setCurrentIndex(0);
    start->hide();
    for (const ShotScene& scene : shotScenes()) {
        if (scene.prepare)
            scene.prepare();
        QWidget* w = transition(nullptr, scene.screen);
        if (scene.fill)
            scene.fill(w);
        QCoreApplication::processEvents();
        save(w, QString::fromLatin1(scene.file ? scene.file : scene.screen));
        leaveScreen(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    delete start;
    return 0;
}
