// The two report sheets, which live for the whole run, and the report
// dialogs.
#pragma once

namespace korvan {

class LabelSheet;
class TA_Rep2Form;
class TD_Rep2Form;

// Program start creates the analysis sheet, then the design sheet; both
// belong to the application and last until it ends.  Calling it again keeps
// the sheets that exist.
void createReportSheets();
// The sheets the screens write to; created by createReportSheets().  Asking
// for one before then stops the program.
LabelSheet* analysisSheet();
LabelSheet* designSheet();
// The same sheets, for previewing, printing and writing a PDF.
TA_Rep2Form* A_Rep2Form();
TD_Rep2Form* D_Rep2Form();

// Makes the report dialogs A_Rep1Form and D_Rep1Form known to the wizard by
// their object names.
void registerReportScreens();

} // namespace korvan
