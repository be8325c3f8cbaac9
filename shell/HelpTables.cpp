#include "HelpTables.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "AirSolubility.h"
#include "Checked.h"
#include "DesignCheck.h"
#include "PropertyModel.h"
#include "WaterProperties.h"

namespace korvan {

namespace {

// The conditions the help's curve is drawn for: those of its examples.
constexpr double kPa = 101.3, kPsg = 500, kFr = 0.9;

QString html(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())).toHtmlEscaped(); }

QString fixed(double v, int decimals) { return QString::number(v, 'f', decimals); }

const CheckRange* rangeById(const std::vector<CheckRange>& ranges, const QString& id)
{
    for (const CheckRange& r : ranges)
        if (html(r.id) == id)
            return &r;
    return nullptr;
}

QString practiceRows(const std::vector<CheckRange>& ranges)
{
    QString rows;
    for (const CheckRange& r : ranges)
        if (r.severity == Severity::OutsidePractice)
            rows += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td></tr>\n")
                        .arg(html(r.quantity), html(r.range), html(r.source));
    return rows;
}

QString deviationTable()
{
    QString rows = QStringLiteral(
        "<p><img src=\"%1\" alt=\"The deviation of the Henry fits from the published solubility, "
        "0 to 40 \u00b0C\"></p>\n"
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n"
        "<tr><th align=\"left\">Temperature [\u00b0C]</th><th align=\"right\">Published [mg/L]</th>"
        "<th align=\"right\">Henry fits [mg/L]</th><th align=\"right\">Deviation [%]</th></tr>\n")
                       .arg(QString::fromLatin1(henryDeviationImage));
    for (int t = 0; t <= 40; t += 5) {
        const HenryDeviation d = henryDeviationAt(t, kPa, kPsg, kFr);
        rows += QStringLiteral("<tr><td>%1</td><td align=\"right\">%2</td><td align=\"right\">%3</td>"
                               "<td align=\"right\">%4</td></tr>\n")
                    .arg(t)
                    .arg(fixed(d.published, 1), fixed(d.fits, 1), fixed(d.deviation * 100, 1));
    }
    rows += QStringLiteral("</table>\n");
    if (const auto within = henryWithin(kPa, kPsg, kFr))
        rows += QStringLiteral("<p>At these conditions the fits stay within 5 % from %1 to %2 \u00b0C.</p>\n")
                    .arg(fixed(within->first, 1), fixed(within->second, 1));
    return rows;
}

// The air dissolved at saturator conditions and the viscosity of water by a
// property model at TC, at the conditions of the help's examples; not
// numbers where the model's steps fault.
struct ModelFigures {
    double Cseq = std::nan(""), vis = std::nan("");
};

ModelFigures modelFigures(double TC, PropertyModel model)
{
    Global_Var g;
    g.TC = TC, g.Pa = kPa, g.Psg = kPsg, g.fr = kFr;
    try {
        runAirSolubility(g, model);
        runWaterProperties(g, model);
    } catch (const FloatFault&) {
        return {};
    }
    return {g.Cseq, g.vis};
}

// The two models side by side over 0-40 °C; the published model's
// equations carried on outside its range are marked.
QString modelTable()
{
    QString rows = QStringLiteral(
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n"
        "<tr><th align=\"left\">t [\u00b0C]</th>"
        "<th align=\"right\">Cseq classic</th><th align=\"right\">Cseq published</th>"
        "<th align=\"right\">\u0394 [%]</th>"
        "<th align=\"right\">\u03bc classic</th><th align=\"right\">\u03bc published</th>"
        "<th align=\"right\">\u0394 [%]</th></tr>\n");
    auto off = [](double classic, double published) { return fixed((classic / published - 1) * 100, 1); };
    for (int t = 0; t <= 40; t += 5) {
        const ModelFigures c = modelFigures(t, PropertyModel::Classic);
        const ModelFigures p = modelFigures(t, PropertyModel::Published);
        const bool outside = t < kPublishedLowestTC || t > kPublishedHighestTC;
        rows += QStringLiteral("<tr><td>%1</td><td align=\"right\">%2</td><td align=\"right\">%3</td>"
                               "<td align=\"right\">%4</td><td align=\"right\">%5</td>"
                               "<td align=\"right\">%6</td><td align=\"right\">%7</td></tr>\n")
                    .arg(outside ? QString::number(t) + QStringLiteral(" *") : QString::number(t))
                    .arg(fixed(c.Cseq, 1), fixed(p.Cseq, 1), off(c.Cseq, p.Cseq))
                    .arg(fixed(c.vis * 1000, 3), fixed(p.vis * 1000, 3), off(c.vis, p.vis));
    }
    rows += QStringLiteral("</table>\n<p>Cseq in mg/L, \u03bc in mPa\u00b7s; \u0394 is the classic figure "
                           "against the published one.</p>\n<p>* Outside %1, the range the published model holds for: its "
                           "equations carried on, for comparison only; a run there is refused.</p>\n")
                .arg(html(publishedRangeText()));
    return rows;
}

} // namespace

QString withProgramTables(const QString& text)
{
    static const QRegularExpression mark(QStringLiteral("<!--korvan:([a-z-]+)(?: ([a-z_]+))?-->"));
    const std::vector<CheckRange> ranges = checkRanges();
    QString out;
    qsizetype from = 0;
    for (auto it = mark.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString what = m.captured(1);
        const CheckRange* r = rangeById(ranges, m.captured(2));
        QString put = m.captured(0);
        if (what == QLatin1String("practice-ranges"))
            put = practiceRows(ranges);
        else if (what == QLatin1String("henry-deviation"))
            put = deviationTable();
        else if (what == QLatin1String("model-difference"))
            put = modelTable();
        else if (what == QLatin1String("range") && r)
            put = html(r->range);
        else if (what == QLatin1String("source") && r)
            put = html(r->source);
        out += QStringView(text).mid(from, m.capturedStart() - from);
        out += put;
        from = m.capturedEnd();
    }
    out += QStringView(text).mid(from);
    return out;
}

QImage henryDeviationCurve(double scale)
{
    const int width = 480, height = 240;
    const QRect plot(56, 16, width - 72, height - 56);
    constexpr double lowest = -10, highest = 0; // % deviation drawn
    scale = std::clamp(scale, 1.0, 4.0);
    QImage image(int(width * scale), int(height * scale), QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font = p.font();
    font.setPixelSize(11);
    p.setFont(font);
    auto x = [&](double t) { return plot.left() + t / 40 * plot.width(); };
    auto y = [&](double pct) { return plot.top() + (highest - pct) / (highest - lowest) * plot.height(); };
    // The band of the check.
    p.fillRect(QRectF(QPointF(plot.left(), y(highest)), QPointF(plot.right(), y(-5))), QColor(232, 244, 232));
    p.setPen(QColor(160, 160, 160));
    for (int t = 0; t <= 40; t += 10) {
        p.drawLine(QPointF(x(t), plot.top()), QPointF(x(t), plot.bottom()));
        p.drawText(QRectF(x(t) - 20, plot.bottom() + 4, 40, 14), Qt::AlignCenter, QString::number(t));
    }
    for (int d = 0; d >= -10; d -= 5) {
        p.drawLine(QPointF(plot.left(), y(d)), QPointF(plot.right(), y(d)));
        p.drawText(QRectF(0, y(d) - 7, plot.left() - 6, 14), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(d) + QStringLiteral(" %"));
    }
    p.setPen(Qt::black);
    p.drawText(QRectF(plot.left(), height - 20, plot.width(), 16), Qt::AlignCenter,
               QStringLiteral("Temperature [\u00b0C]; the shaded band is within 5 % of published data"));
    QPainterPath curve;
    for (int tenth = 0; tenth <= 400; ++tenth) {
        const double pct = std::clamp(henryDeviationAt(tenth / 10.0, kPa, kPsg, kFr).deviation * 100, lowest, highest);
        const QPointF point(x(tenth / 10.0), y(pct));
        if (tenth == 0)
            curve.moveTo(point);
        else
            curve.lineTo(point);
    }
    p.setPen(QPen(QColor(0, 70, 160), 2));
    p.drawPath(curve);
    return image;
}

} // namespace korvan
