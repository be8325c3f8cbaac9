#include "Reports.h"

#include <QtGlobal>

namespace korvan {

void createReportSheets() {}
LabelSheet* analysisSheet() { qFatal("The analysis report sheet is not built yet"); }
LabelSheet* designSheet() { qFatal("The design report sheet is not built yet"); }
void registerReportScreens() {}

} // namespace korvan
