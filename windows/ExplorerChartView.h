// The explorer's chart: it tells where along the x axis the pointer is, for
// the read-out of every plotted value there, and which way the arrow keys
// move the read-out's cursor.  A rubber band dragged over it zooms in.
#pragma once

#include <QChartView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <functional>

namespace korvan {

class ExplorerChartView : public QChartView {
public:
    ExplorerChartView()
    {
        setMouseTracking(true);
        setRenderHint(QPainter::Antialiasing);
        setRubberBand(QChartView::RectangleRubberBand);
        setFocusPolicy(Qt::StrongFocus);
    }
    std::function<void(double x)> onPointer;
    // Steps along the points: -1, +1 for the arrows, ±10 a page, and the
    // ends as far as they go.
    std::function<void(int steps)> onCursorKey;

protected:
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (onPointer && chart() && !chart()->series().isEmpty())
            onPointer(chart()->mapToValue(event->position(), chart()->series().front()).x());
        QChartView::mouseMoveEvent(event);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        constexpr int far = 1 << 30;
        int steps = 0;
        switch (event->key()) {
        case Qt::Key_Left: steps = -1; break;
        case Qt::Key_Right: steps = 1; break;
        case Qt::Key_PageDown: steps = -10; break;
        case Qt::Key_PageUp: steps = 10; break;
        case Qt::Key_Home: steps = -far; break;
        case Qt::Key_End: steps = far; break;
        default: QChartView::keyPressEvent(event); return;
        }
        if (onCursorKey)
            onCursorKey(steps);
        event->accept();
    }
};

} // namespace korvan
