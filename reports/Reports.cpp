#include "Reports.h"

#include <QCoreApplication>
#include <QPointer>

#include "A_Rep1.h"
#include "A_Rep2.h"
#include "D_Rep1.h"
#include "D_Rep2.h"
#include "RunState.h"
#include "Screens.h"

namespace korvan {

namespace {

QPointer<TA_Rep2Form>& analysis()
{
    static QPointer<TA_Rep2Form> sheet;
    return sheet;
}

QPointer<TD_Rep2Form>& design()
{
    static QPointer<TD_Rep2Form> sheet;
    return sheet;
}

// The run each sheet was last the report of.
unsigned& sheetRun(Road road)
{
    static unsigned runs[2] = {0, 0};
    return runs[road == Road::Analysis ? 0 : 1];
}

// A sheet is the report of its road's run: when the road has started
// another run since the sheet was last asked for, the sheet goes back to its
// state at program start first, with the head the new run brings (a case
// opened).
template <class Sheet> Sheet* current(const QPointer<Sheet>& sheet, const char* name, Road road)
{
    if (!sheet)
        qFatal("The report sheet %s is asked for before program start created it", name);
    const RunState& state = runState(road);
    if (sheetRun(road) != state.run()) {
        sheetRun(road) = state.run();
        sheet->resetToStart();
        if (state.head)
            sheet->setHead(*state.head);
    }
    return sheet.data();
}

// The sheet as the run's report: back to its start, then every label the
// walk's events write.
void writeReport(ReportSheet& sheet, const WalkReport& report)
{
    sheet.resetToStart();
    for (const ReportValue& v : report.texts)
        sheet.setCaption(v.label, QString::fromStdString(v.text));
}

} // namespace

TA_Rep2Form* analysisReport()
{
    TA_Rep2Form* sheet = A_Rep2Form();
    const WalkReport report = runState(Road::Analysis).report();
    writeReport(*sheet, report);
    sheet->printAtStart(predictionCells, report.predictionAtStart);
    return sheet;
}

TD_Rep2Form* designReport()
{
    TD_Rep2Form* sheet = D_Rep2Form();
    writeReport(*sheet, runState(Road::Design).report());
    return sheet;
}

void createReportSheets()
{
    if (!analysis())
        analysis() = new TA_Rep2Form(QCoreApplication::instance());
    if (!design())
        design() = new TD_Rep2Form(QCoreApplication::instance());
}

void resetAnalysisSheet()
{
    A_Rep2Form()->resetToStart();
    runState(Road::Analysis).startAfresh();
    runState(Road::Analysis).forgetCase();
}
void resetDesignSheet()
{
    D_Rep2Form()->resetToStart();
    runState(Road::Design).startAfresh();
    runState(Road::Design).forgetCase();
}

TA_Rep2Form* A_Rep2Form() { return current(analysis(), "A_Rep2Form", Road::Analysis); }
TD_Rep2Form* D_Rep2Form() { return current(design(), "D_Rep2Form", Road::Design); }

void registerReportScreens()
{
    registerScreen("A_Rep1Form", []() -> QWidget* { return new TA_Rep1Form; });
    registerScreen("D_Rep1Form", []() -> QWidget* { return new TD_Rep1Form; });
}

} // namespace korvan
