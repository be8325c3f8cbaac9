#include "Glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <map>

namespace korvan {

namespace {

// Drawn rather than loaded: the style's stock icons are decoded from
// compressed images at start-up, which costs more than painting these.
QPixmap paint(Glyph glyph)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor darkRed(0x80, 0x10, 0x10), green(0x10, 0x80, 0x20), navy(0x00, 0x00, 0x80);
    switch (glyph) {
    case Glyph::None: break;
    case Glyph::Abort:
        p.setPen(QPen(darkRed, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
        p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
        break;
    case Glyph::Left:
    case Glyph::Right: {
        QPainterPath arrow;
        arrow.moveTo(2, 8);
        arrow.lineTo(8, 2);
        arrow.lineTo(8, 5.5);
        arrow.lineTo(14, 5.5);
        arrow.lineTo(14, 10.5);
        arrow.lineTo(8, 10.5);
        arrow.lineTo(8, 14);
        arrow.closeSubpath();
        if (glyph == Glyph::Right)
            p.setTransform(QTransform(-1, 0, 0, 1, 16, 0));
        p.setPen(QPen(green.darker(150), 1));
        p.setBrush(green);
        p.drawPath(arrow);
        break;
    }
    case Glyph::Help: {
        p.setPen(QPen(navy, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath mark;
        mark.moveTo(4.5, 5.5);
        mark.cubicTo(4.5, 1.5, 11.5, 1.5, 11.5, 5.5);
        mark.cubicTo(11.5, 8, 8, 8, 8, 10.5);
        p.drawPath(mark);
        p.setPen(Qt::NoPen);
        p.setBrush(navy);
        p.drawEllipse(QPointF(8, 13.5), 1.4, 1.4);
        break;
    }
    case Glyph::Start: {
        QPainterPath triangle;
        triangle.moveTo(4, 2);
        triangle.lineTo(13, 8);
        triangle.lineTo(4, 14);
        triangle.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(green);
        p.drawPath(triangle);
        break;
    }
    case Glyph::Preview:
        p.setPen(QPen(navy, 2));
        p.setBrush(QColor(0xD0, 0xE8, 0xFF));
        p.drawEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
        p.setPen(QPen(navy, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10, 10), QPointF(14, 14));
        break;
    case Glyph::Print:
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 1.5, 7, 5));
        p.setBrush(QColor(0x90, 0x90, 0x90));
        p.drawRect(QRectF(1.5, 6.5, 13, 6));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 10.5, 7, 4));
        break;
    }
    return pixmap;
}

} // namespace

QIcon glyphIcon(Glyph glyph)
{
    static std::map<Glyph, QIcon> icons;
    auto it = icons.find(glyph);
    if (it == icons.end())
        it = icons.emplace(glyph, glyph == Glyph::None ? QIcon() : QIcon(paint(glyph))).first;
    return it->second;
}

} // namespace korvan
