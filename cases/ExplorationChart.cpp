/*
 * Turns an exploration's results into a ChartPlan: axes with their ticks, a list of series, notes
 * and a key to the shading. chartPlan first converts the sets of points to the unit system shown,
 * then takes the axis ranges from them, has them rounded, and only then plans the series, because
 * the shading bands run from the bottom to the top of the finished value axis. The helpers before
 * it each append to the same list of series, so the order of the calls is the order of the series
 * in the plan. Points that did not run split curves and bands into pieces rather than being
 * bridged.
 */
#include "ExplorationChart.h"

#include <QObject>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

namespace korvan {

namespace {

// The band of the calibrated curves between the ends of the factor's band:
// one light band per curve over each run of points where both ends ran.
void planCalibratedBand(std::vector<ChartSeries>& plans, const PlotDef& plot,
                        const std::vector<ExplorePoint>& low, const std::vector<ExplorePoint>& high,
                        const QString& name)
{
    for (int curve = 0; curve < plot.curves(); ++curve) {
        const auto k = std::size_t(curve);
        ChartSeries band;
        band.kind = ChartSeries::Band;
        band.name = name;
        band.colour = curveColours[curve];
        band.colour.alpha = 28;
        band.inLegend = false;
        // A band needs two points to have any width, so a lone one is dropped. The band is copied
        // into the plans, not moved, so its name and colour stay for the next piece, and both
        // edges are cleared together to keep them paired.
        auto flush = [&] {
            if (band.points.size() > 1)
                plans.push_back(band);
            band.points.clear();
            band.lower.clear();
        };
        // The two sets are matched by index, as both are sweeps over the same inputs. Where the
        // factor's band has no upper bound the high set is empty, the loop does not run and no
        // band is planned.
        for (std::size_t i = 0; i < low.size() && i < high.size(); ++i) {
            const bool ran = low[i].ran() && high[i].ran() && k < low[i].values.size()
                             && k < high[i].values.size() && std::isfinite(low[i].values[k])
                             && std::isfinite(high[i].values[k]);
            if (!ran) {
                flush();
                continue;
            }
            // The two lists are the edges of the fill: points always takes the curve of the low
            // factor and lower that of the high one, whichever of them lies higher on the chart.
            band.points.append(QPointF(low[i].x, low[i].values[k]));
            band.lower.append(QPointF(high[i].x, high[i].values[k]));
        }
        flush();
    }
}

// Where a point leaves a range of the design check: bands over the points'
// spans from the bottom of the value axis to its top, within the sweep's
// own ends.
void planShading(std::vector<ChartSeries>& plans, const std::vector<ExplorePoint>& points,
                 bool (ExplorePoint::*outside)() const, const QString& name, ChartColour colour,
                 double sweepMin, double sweepMax, const ChartAxis& y)
{
    // The width of a band comes from the distance between the first two points, so a single point
    // cannot be shaded.
    if (points.size() < 2)
        return;
    // Half a step, the same for every point because a sweep's steps are equal. With points at 5,
    // 10, 15 and 20 it is 2.5; if 10 and 15 are outside, they share one band from 7.5 to 17.5.
    const double half = std::fabs(points[1].x - points[0].x) / 2;
    for (std::size_t i = 0; i < points.size();) {
        // The test is passed in as a member function, so the same code plans both shadings.
        // shadedPractice() leaves out points that are outside the model's ground, so no point gets
        // both.
        if (!(points[i].*outside)()) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j + 1 < points.size() && (points[j + 1].*outside)())
            ++j;
        // Without the limits a band at the first or last point would reach half a step beyond the
        // sweep, where nothing was run.
        const double x0 = std::max(sweepMin, points[i].x - half);
        const double x1 = std::min(sweepMax, points[j].x + half);
        ChartSeries band;
        band.kind = ChartSeries::Band;
        band.name = name;
        band.colour = colour;
        band.points = {QPointF(x0, y.max), QPointF(x1, y.max)};
        band.lower = {QPointF(x0, y.min), QPointF(x1, y.min)};
        // Said in words under the plot rather than in the legend.
        band.inLegend = false;
        plans.push_back(std::move(band));
        i = j + 1;
    }
}

// The curves: a point that did not run breaks its curve.  Each run of
// points that ran is one series (a series told of every point on its own
// redraws for each).
enum class CurveSet { Model, Calibrated, Published, Overlay };

void planCurves(std::vector<ChartSeries>& plans, const std::vector<ExplorePoint>& points, const PlotDef& plot,
                Road road, CurveSet set, const QString& overlay = {})
{
    for (int curve = 0; curve < plot.curves(); ++curve) {
        // Reset for each curve: only the first piece of a model curve enters the legend, so a
        // curve broken in two by a failed point still has one entry.
        bool named = false;
        QList<QPointF> run;
        auto flush = [&] {
            // Nothing is gathered yet when the first points fail or several fail in a row, and an
            // empty series must not use up the curve's legend entry.
            if (run.isEmpty())
                return;
            ChartSeries segment;
            segment.colour = curveColours[curve];
            segment.dashed = set == CurveSet::Calibrated;
            segment.dotted = set == CurveSet::Published;
            const QString name = curveName(plot, curve, road);
            segment.name = set == CurveSet::Calibrated  ? QObject::tr("%1, calibrated").arg(name)
                           : set == CurveSet::Published ? QObject::tr("%1, published").arg(name)
                           : set == CurveSet::Overlay   ? QStringLiteral("%1, %2").arg(overlay, name)
                                                        : name;
            if (set == CurveSet::Overlay)
                segment.width = 1.5;
            segment.points = std::move(run);
            // The calibrated curves share one entry of the legend, and the
            // published ones another.
            segment.inLegend = !named && set == CurveSet::Model;
            plans.push_back(std::move(segment));
            named = true;
            // A list that has been moved from has no guaranteed content, so a fresh one is set
            // before the next piece is gathered.
            run = QList<QPointF>();
        };
        for (const ExplorePoint& p : points) {
            if (!p.ran() || std::size_t(curve) >= p.values.size() || !std::isfinite(p.values[std::size_t(curve)])) {
                flush();
                continue;
            }
            run.append(QPointF(p.x, p.values[std::size_t(curve)]));
        }
        // The last piece has no failed point after it to close it, so it is closed here.
        flush();
    }
}

// The one entry of the legend of the calibrated or the published curves:
// their line, dashed or dotted, in no case's colour.
ChartSeries legendKey(const QString& name, CurveSet set)
{
    // The key is given no points: it stands for its line style in the legend and adds nothing to
    // the plot.
    ChartSeries key;
    key.name = name;
    key.colour = {70, 70, 70};
    key.dashed = set == CurveSet::Calibrated;
    key.dotted = set == CurveSet::Published;
    return key;
}

// An overlay's markers: its shape on every few points of each curve, in the
// case's colour, and one entry of the legend that names it.
void planOverlayMarkers(std::vector<ChartSeries>& plans, const std::vector<ExplorePoint>& points,
                        const PlotDef& plot, const QString& name, ChartSeries::Marker marker)
{
    // Some ten markers a curve, whatever the steps.
    const std::size_t every = std::max<std::size_t>(1, points.size() / 10);
    for (int curve = 0; curve < plot.curves(); ++curve) {
        ChartSeries marks;
        marks.kind = ChartSeries::Scatter;
        marks.name = name;
        marks.marker = marker;
        marks.markerSize = 9;
        marks.colour = curveColours[curve];
        marks.inLegend = false;
        // With 41 points the step is 4, which gives markers at indexes 0, 4 and so on to 40,
        // eleven in all; below 20 points each one is marked. The step is at least 1, or the loop
        // would not advance. A marker that falls on a failed point is left out, not moved to a
        // neighbour.
        for (std::size_t i = 0; i < points.size(); i += every) {
            const ExplorePoint& p = points[i];
            if (p.ran() && std::size_t(curve) < p.values.size() && std::isfinite(p.values[std::size_t(curve)]))
                marks.points.append(QPointF(p.x, p.values[std::size_t(curve)]));
        }
        if (!marks.points.isEmpty())
            plans.push_back(std::move(marks));
    }
    // Grey, because the overlay's curves have the colours of the cases and its shape is what tells
    // it apart.
    ChartSeries key;
    key.kind = ChartSeries::Scatter;
    key.name = name;
    key.marker = marker;
    key.markerSize = 9;
    key.colour = {70, 70, 70};
    plans.push_back(std::move(key));
}

} // namespace

// The marker follows from the overlay's place in the list, and the four shapes repeat: the fifth
// overlay, index 4, has the triangle again. The square is not among them, as it marks the worst
// case.
ChartSeries::Marker overlayMarker(std::size_t overlay)
{
    constexpr ChartSeries::Marker markers[] = {ChartSeries::Triangle, ChartSeries::Diamond, ChartSeries::Star,
                                               ChartSeries::Pentagon};
    return markers[overlay % std::size(markers)];
}

ChartPlan chartPlan(const Exploration& e, bool calibratedDrawn, const NiceRange& nice)
{
    ChartPlan plan;
    const PlotDef* plot = e.plot();
    // Every set of points in the unit system shown.
    const std::vector<ExplorePoint> points = e.shown(e.points());
    const std::vector<ExplorePoint> published = e.shown(e.publishedPoints());
    const std::vector<ExplorePoint> calibrated = e.shown(e.calibratedPoints());
    const std::vector<ExplorePoint> calibratedLow = e.shown(e.calibratedLowPoints());
    const std::vector<ExplorePoint> calibratedHigh = e.shown(e.calibratedHighPoints());
    // An overlay's points as shown, with the result looked up for its own run rather than the
    // explored one; plot is null where that run has no such result, and the overlay is then not
    // drawn.
    struct Overlay {
        QString name;
        std::vector<ExplorePoint> points;
        const PlotDef* plot;
    };
    std::vector<Overlay> overlays;
    for (const ExploreOverlay& o : e.overlays()) {
        overlays.push_back({o.name, e.shown(o.points), plotById(o.run, e.plotId())});
    }
    const Road road = e.kind().road;
    plan.x.title = e.key().isEmpty() ? QObject::tr("Choose an input to vary") : e.inputAxisTitle();
    plan.y.title = plot ? e.plotAxisTitle() : QString();

    // These ranges stand where there is no finite value to show, so the axes are still usable
    // before the first sweep.
    double xmin = 0, xmax = 1, ymin = 0, ymax = 1;
    bool any = false;
    // The first point replaces the starting range instead of widening it; otherwise values from 80
    // to 90 would be drawn on an axis that starts at 0.
    auto widen = [&](double x, double y) {
        if (!any) {
            xmin = xmax = x;
            ymin = ymax = y;
            any = true;
            return;
        }
        xmin = std::min(xmin, x), xmax = std::max(xmax, x);
        ymin = std::min(ymin, y), ymax = std::max(ymax, y);
    };
    // The sets are told apart by address: the calibrated curve and its band count towards the
    // ranges only while they are drawn, so hidden curves do not stretch the axes.
    for (const auto* set : {&points, &published, &calibrated, &calibratedLow, &calibratedHigh})
        if (set == &points || set == &published || calibratedDrawn)
            for (const ExplorePoint& p : *set)
                for (double v : p.values)
                    if (std::isfinite(v))
                        widen(p.x, v);
    for (const Overlay& o : overlays)
        for (const ExplorePoint& p : o.points)
            if (p.ran())
                for (double v : p.values)
                    if (std::isfinite(v))
                        widen(p.x, v);
    // Points without a finite value widened nothing above, so the ends of the sweep are added here
    // and the axis still covers inputs at which the run failed.
    if (!points.empty()) {
        xmin = std::min(xmin, points.front().x);
        xmax = std::max(xmax, points.back().x);
    }
    // A flat curve has no height to take a margin from, so 85 throughout gives 84 to 86. Otherwise
    // the margin is 5 % at each end: 80 to 90 becomes 79.5 to 90.5.
    if (ymax - ymin < 1e-12) {
        ymin -= 1;
        ymax += 1;
    } else {
        const double pad = (ymax - ymin) * 0.05;
        ymin -= pad;
        ymax += pad;
    }
    if (xmax - xmin < 1e-12)
        xmax = xmin + 1;
    // The sweep's own ends, which the bands keep within.
    const double sweepMin = xmin, sweepMax = xmax;
    // Round ticks on both axes; the shading fills the value axis.
    plan.x.min = xmin, plan.x.max = xmax;
    plan.y.min = ymin, plan.y.max = ymax;
    // The limits are passed to be changed in place along with the ticks. sweepMin and sweepMax
    // were copied before this, so rounding the axis does not move them.
    for (ChartAxis* axis : {&plan.x, &plan.y})
        nice(axis->min, axis->max, axis->ticks);

    std::vector<ChartSeries>& series = plan.series;
    // Must come after the rounding, since the bands take their top and bottom from plan.y.
    planShading(series, points, &ExplorePoint::shadedPractice, QObject::tr("Outside practice"), practiceShade,
                sweepMin, sweepMax, plan.y);
    planShading(series, points, &ExplorePoint::shadedModel, QObject::tr("Outside the model"), modelShade,
                sweepMin, sweepMax, plan.y);
    if (plot)
        planCurves(series, points, *plot, road, CurveSet::Model);
    if (calibratedDrawn && !calibrated.empty()) {
        if (plot) {
            planCalibratedBand(series, *plot, calibratedLow, calibratedHigh,
                               QObject::tr("Calibrated, band of the factor"));
            planCurves(series, calibrated, *plot, road, CurveSet::Calibrated);
        }
        series.push_back(legendKey(QObject::tr("Calibrated"), CurveSet::Calibrated));
    }
    if (!published.empty()) {
        if (plot)
            planCurves(series, published, *plot, road, CurveSet::Published);
        series.push_back(legendKey(QObject::tr("Published"), CurveSet::Published));
    }
    // The other cases, each in the cases' colours with its own marker.
    for (std::size_t k = 0; k < overlays.size(); ++k)
        if (overlays[k].plot && !overlays[k].points.empty()) {
            planCurves(series, overlays[k].points, *overlays[k].plot, road, CurveSet::Overlay, overlays[k].name);
            // k counts overlays that draw no curve too, so an overlay keeps its marker whether or
            // not the ones before it can be drawn.
            planOverlayMarkers(series, overlays[k].points, *overlays[k].plot, overlays[k].name, overlayMarker(k));
        }

    // The run itself.
    if (plot && e.base().ok() && !e.key().isEmpty()) {
        ChartSeries here;
        here.kind = ChartSeries::Scatter;
        here.name = QObject::tr("This run");
        here.markerSize = 9;
        here.colour = {0, 0, 0};
        const double x = e.shownX(e.baseValue(e.key()));
        // shownValue() converts a value as that of a point, so the run's own values, one per
        // curve, are put into a point made for the purpose.
        ExplorePoint base;
        base.values = e.baseValues();
        if (plot->unitKind == UnitKind::Loading && !points.empty())
            base.density = e.points().front().density;
        for (double v : base.values)
            if (std::isfinite(v))
                here.points.append(QPointF(x, e.shownValue(base, v)));
        series.push_back(std::move(here));
    }
    // The worst point is kept as an index into the sweep's points, so it is checked against their
    // number before it is used.
    if (const std::optional<WorstPoint>& w = e.worst(); plot && w && w->point < points.size()) {
        ChartSeries worst;
        worst.kind = ChartSeries::Scatter;
        worst.name = QObject::tr("Worst case");
        worst.marker = ChartSeries::Square;
        worst.markerSize = 11;
        worst.colour = {200, 0, 0};
        // x is taken from the converted points, while the value is still in the case's unit and is
        // converted here with the unconverted point it belongs to; converting either twice would
        // misplace the marker.
        worst.points = {QPointF(points[w->point].x, e.shownValue(e.points()[w->point], w->value))};
        series.push_back(std::move(worst));
    }

    plan.notes = e.notes();
    // The bands are kept out of the legend, so their colours are explained here, and only for a
    // shading that some point has.
    if (e.anyShadedModel())
        plan.key.append({modelShade, QObject::tr("Outside the ground the model's correlations were fitted on")});
    if (e.anyShadedPractice())
        plan.key.append({practiceShade, QObject::tr("Outside common practice")});
    return plan;
}

} // namespace korvan
