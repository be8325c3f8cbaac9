// The yardstick for the program's cold start: a bare Qt dialog of the start
// screen's size with the least a dialog has (a line of text and a button),
// shown, and left right after its first frame is painted, as the program is
// when it is timed.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

// The program's own ending, from its header alone.
#include "FirstPaint.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Start"));
    dialog.setFixedSize(602, 393);
    auto* label = new QLabel(QStringLiteral("A program for the design and analysis"), &dialog);
    label->move(100, 100);
    label->adjustSize();
    auto* button = new QPushButton(QStringLiteral("Start"), &dialog);
    button->setGeometry(440, 312, 75, 25);
    app.installEventFilter(new korvan::FirstPaint(&dialog));
    dialog.show();
    return app.exec();
}
