// The yardstick for the program's cold start: a bare Qt dialog of the start
// screen's size with the least a dialog has (a line of text and a button),
// shown, and left right after its first frame is painted, as the program is
// when it is timed.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#ifdef KORVAN_BARE_WITH_PRINT_SUPPORT
#include <QPrinterInfo>
#endif

namespace {

// The same ending as the program's: the quit posted at the first paint of a
// widget of the dialog is taken up once the frame is painted and flushed.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget* window) : QObject(window), m_window(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == m_window) {
            QCoreApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        }
        return false;
    }

private:
    QWidget* m_window;
};

} // namespace

int main(int argc, char** argv)
{
#ifdef KORVAN_BARE_WITH_PRINT_SUPPORT
    // The same dialog with Qt's print support library loaded at start, as
    // the program has it (for its report sheets): what loading it costs.
    // Only the function's address is taken; nothing of it runs.
    static void* volatile printSupport = reinterpret_cast<void*>(&QPrinterInfo::defaultPrinterName);
    (void)printSupport;
#endif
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
    app.installEventFilter(new FirstPaint(&dialog));
    dialog.show();
    return app.exec();
}
