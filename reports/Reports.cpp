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

template <class Sheet> Sheet* existing(const QPointer<Sheet>& sheet, const char* name)
{
    if (!sheet)
        qFatal("The report sheet %s is asked for before program start created it", name);
    return sheet.data();
}

// The sheet as the run's report: back to its start, then every label the
// walk's events write, the head the run has among them.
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

TA_Rep2Form* A_Rep2Form() { return existing(analysis(), "A_Rep2Form"); }
TD_Rep2Form* D_Rep2Form() { return existing(design(), "D_Rep2Form"); }

void registerReportScreens()
{
    registerScreen("A_Rep1Form", []() -> QWidget* { return new TA_Rep1Form; });
    registerScreen("D_Rep1Form", []() -> QWidget* { return new TD_Rep1Form; });
}

} // namespace korvan
