// What the explorer's chart draws for an exploration (Exploration.h): its
// two axes, its series in order (the shading, the curves, the calibrated
// curves and their band, the published model's curves, the other cases'
// curves and markers, the run itself and the worst case), in the unit system
// of the exploration, which of them
// the legend shows, the notes under it and the key to the shading.  No
// widget: the window makes its chart match a plan.
#pragma once

#include <QList>
#include <QPair>
#include <QPointF>
#include <QString>
#include <functional>
#include <vector>

#include "Exploration.h"

namespace korvan {

struct ChartColour {
    int red = 0, green = 0, blue = 0, alpha = 255;
    bool operator==(const ChartColour&) const = default;
};

// The case colours: navy, maroon, dark green, as the screens' own.
inline constexpr ChartColour curveColours[3] = {{0, 0, 128}, {128, 0, 0}, {0, 100, 0}};
// The shading's colours, as drawn and as keyed under the picture.
inline constexpr ChartColour practiceShade{255, 200, 0, 60};
inline constexpr ChartColour modelShade{230, 60, 40, 55};

// One series of the chart.
struct ChartSeries {
    enum Kind { Band, Line, Scatter } kind = Line;
    QString name;
    QList<QPointF> points; // a band: its upper edge
    QList<QPointF> lower;  // a band: its lower edge
    // A line's colour, a band's or a scatter's fill.
    ChartColour colour;
    // A line's pen.
    double width = 2;
    bool dashed = false; // the calibrated curves
    bool dotted = false; // the published model's
    // A scatter's markers.
    enum Marker { Circle, Square, Triangle, Diamond, Star, Pentagon } marker = Circle;
    double markerSize = 0;
    bool inLegend = true;
};

struct ChartAxis {
    QString title;
    double min = 0, max = 1;
    int ticks = 5;
};

// Rounds an axis's range out to round ticks, and says how many.
using NiceRange = std::function<void(double& min, double& max, int& ticks)>;

struct ChartPlan {
    ChartAxis x, y;
    std::vector<ChartSeries> series;
    QString notes;
    // The key to the shading under the picture: its colours and what they
    // mean.
    QList<QPair<ChartColour, QString>> key;
};

// The marker of the overlay of that index: triangles, diamonds, stars,
// pentagons, then again.
ChartSeries::Marker overlayMarker(std::size_t overlay);

// What the chart draws for the exploration, its calibrated curves where
// they are asked for; nice rounds the axes' ranges.
ChartPlan chartPlan(const Exploration& exploration, bool calibratedDrawn, const NiceRange& nice);

} // namespace korvan
