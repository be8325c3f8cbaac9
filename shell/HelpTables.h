// The parts of the help file the program writes itself, so that the help
// and the program cannot disagree: the design check's ranges and sources,
// and how far the Henry fits lie from the published solubilities.  The file
// marks each place with a comment:
//   <!--korvan:practice-ranges-->  rows (quantity, range, source) of every
//                                  practice range of the design check
//   <!--korvan:range ID-->         the range of the check ID, as it shows it
//   <!--korvan:source ID-->        where that range comes from
//   <!--korvan:henry-deviation-->  the deviation of the fits over 0-40 °C, a
//                                  curve and a table
//   <!--korvan:model-difference--> the classic and the published property
//                                  model over 0-40 °C, a table
#pragma once

#include <QImage>
#include <QString>

namespace korvan {

// The html with every mark replaced; an unknown mark is left as it is.
QString withProgramTables(const QString& html);

// The name the curve of the Henry deviation is asked for by, and the curve.
inline constexpr const char* henryDeviationImage = "korvan-henry-deviation.png";
// The curve at a device pixel ratio (2 draws it at twice the pixels).
QImage henryDeviationCurve(double scale = 1);

} // namespace korvan
