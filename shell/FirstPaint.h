// Ends the event loop right after a window's first frame: the point up to
// which a cold start is timed.  Header only, so that the start-up
// benchmark's bare dialog ends exactly as the program does without linking
// any of the program.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace korvan {

// Sees the first paint of any widget of the window; the quit it posts is
// taken up once the whole frame is painted and flushed.  Install it on the
// application.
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

} // namespace korvan
