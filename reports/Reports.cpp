#include "Reports.h"

#include <QCoreApplication>
#include <QPointer>

#include "LabelSheet.h"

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

} // namespace

void createReportSheets()
{
    if (!analysis())
        analysis() = new TA_Rep2Form(QCoreApplication::instance());
    if (!design())
        design() = new TD_Rep2Form(QCoreApplication::instance());
    newRunStep() = [](Road kind) {
        if (kind == Road::Analysis)
            A_Rep2Form()->resetToStart();
        else
            D_Rep2Form()->resetToStart();
    };
    sheetOfKind() = [](Road kind) {
        return kind == Road::Analysis ? analysisSheet() : designSheet();
    };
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
void analysisMethodUsed(int nsMethod) { A_Rep2Form()->efficiencyMethodUsed(nsMethod); }
void designPathChosen(int desPath) { D_Rep2Form()->pathChosen(desPath); }

TA_Rep2Form* A_Rep2Form() { return existing(analysis(), "A_Rep2Form"); }
TD_Rep2Form* D_Rep2Form() { return existing(design(), "D_Rep2Form"); }
LabelSheet* analysisSheet() { return A_Rep2Form(); }
LabelSheet* designSheet() { return D_Rep2Form(); }

void registerReportScreens()
{
    registerScreen("A_Rep1Form", []() -> QWidget* { return new TA_Rep1Form; });
    registerScreen("D_Rep1Form", []() -> QWidget* { return new TD_Rep1Form; });
}

} // namespace korvan
