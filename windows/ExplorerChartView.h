// The explorer's chart: it tells where along the x axis the pointer is, for
// the read-out of every plotted value there.
#pragma once

#include <QChartView>
#include <QMouseEvent>
#include <functional>

namespace korvan {

class ExplorerChartView : public QChartView {
public:
    ExplorerChartView()
    {
        setMouseTracking(true);
        setRenderHint(QPainter::Antialiasing);
    }
    std::function<void(double x)> onPointer;

protected:
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (onPointer && chart() && !chart()->series().isEmpty())
            onPointer(chart()->mapToValue(event->position(), chart()->series().front()).x());
        QChartView::mouseMoveEvent(event);
    }
};

} // namespace korvan
