// The two report sheets, which live for the whole run, and the report
// dialogs.
#pragma once

namespace korvan {

class TA_Rep2Form;
class TD_Rep2Form;

// Program start creates the analysis sheet, then the design sheet; both
// belong to the application and last until it ends.  Calling it again keeps
// the sheets that exist.
void createReportSheets();
// The sheets, for previewing, printing and writing a PDF; created by
// createReportSheets().  Asking for one before then stops the program.
TA_Rep2Form* A_Rep2Form();
TD_Rep2Form* D_Rep2Form();

// The report of each road's run, generated from its run state when asked
// for (the report dialogs ask as they preview or print): the sheet above,
// written from the walk's events and the head.
TA_Rep2Form* analysisReport();
TD_Rep2Form* designReport();

// The sheet and the run state of a kind back to their state at program
// start, head fields and what an opened case brought included.
void resetAnalysisSheet();
void resetDesignSheet();

// Makes the report dialogs A_Rep1Form and D_Rep1Form known to the wizard by
// their object names.
void registerReportScreens();

} // namespace korvan
