// The yardstick for the program's cold start: a bare Qt dialog of the start
// screen's size, shown and left at once, on the same platform.
#include <QApplication>
#include <QDialog>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Start"));
    dialog.setFixedSize(602, 393);
    dialog.show();
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
