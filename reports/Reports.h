// The two report sheets, which live for the whole run, and the report
// dialogs.
#pragma once

namespace korvan {

class LabelSheet;

// Program start creates the analysis sheet, then the design sheet.
void createReportSheets();
// The sheets the screens write to; created by createReportSheets().
LabelSheet* analysisSheet();
LabelSheet* designSheet();

// Makes the report dialogs known to the wizard by their object names.
void registerReportScreens();

} // namespace korvan
