// The two report sheets, which live for the whole run, and the report
// dialogs.
#pragma once

#include "RunType.h"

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

// The report of each road's run, generated from its run state when asked
// for: the sheet above, written from the walk's events.
TA_Rep2Form* analysisReport();
TD_Rep2Form* designReport();

// The sheet and the run state of a kind back to their state at program
// start, head fields and what an opened case brought included.
void resetAnalysisSheet();
void resetDesignSheet();

// The analysis reached its result with the efficiency method nsMethod (1
// assumed, 2 predicted, 3 measured).  The rows that only the predicted method
// writes print as at start after the other two, and what the predicted
// screen wrote prints again when it is the method used after all.
void analysisMethodUsed(int nsMethod);

// The design options screen opens path desPath (1 to 8, the codes of
// DesPath).  Where it differs from the path opened before in this design,
// the case rows the two paths fill differently (the one from the designer's
// entry, the other computed) and the designer marks of the case rows go back
// to their start; the new path writes them again.
void designPathChosen(int desPath);

// Makes the report dialogs A_Rep1Form and D_Rep1Form known to the wizard by
// their object names.
void registerReportScreens();

} // namespace korvan
