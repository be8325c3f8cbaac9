// A page of a report as a picture of A4 at 100 dots per inch, as the
// report's pictures are.
#pragma once

#include <QImage>
#include <QPainter>

#include "ReportSheet.h"

namespace korvan::test {

inline QImage pagePicture(const ReportSheet& page)
{
    QImage paper(827, 1169, QImage::Format_RGB32);
    paper.setDotsPerMeterX(3937);
    paper.setDotsPerMeterY(3937);
    paper.fill(Qt::white);
    QPainter painter(&paper);
    page.paint(painter);
    painter.end();
    return paper;
}

} // namespace korvan::test
