#include "ShotScenes.h"

#include <QLineEdit>
#include <QPushButton>

#include "AirSolubility.h"
#include "AirSupply.h"
#include "GlobalVar.h"
#include "MeasuredEfficiency.h"
#include "Onda.h"
#include "WaterProperties.h"
#include "WizardScreen.h"

using namespace korvan;

namespace {

// The analysis screens show a run in progress: 20 °C, 101.3 kPa, 500 kPa
// gauge, recycle water at 80 % oxygen saturation, 10 % recycle of raw water
// at 80 %, a packed saturator of 0.5 m for 5 m3/h, and the two readings of a
// measuring unit.
void fillAnalysisRecord()
{
    Global_Var& g = globalVar();
    g.TC = 20;
    g.Pa = 101.3;
    g.Psg = 500;
    g.fr = 0.8;
    runAirSolubility(g);
    g.Rec = 0.1;
    g.fQ = 0.8;
    g.qs = 5.0 / 3600;
    g.D = 0.5;
    g.z = 1.5;
    g.a = 100;
    g.dp = 0.025;
    g.sigc = 0.061;
    for (auto step : {calcrho, calcvis, calcsig, calcDT, calcL, calcaw, calckL, calcCsFromDepth,
                      calcnsFromCs, calcasup})
        step(g);
    calcpm(g);
    correctVp(g, 70);
    g.DOm = 9.0;
    g.nsMethod = 2;
}

WizardScreen* wizard(QWidget* screen) { return static_cast<WizardScreen*>(screen); }

// Types a text into an edit and leaves it, so its input check runs.
void enter(QWidget* screen, const char* edit, const char* text)
{
    wizard(screen)->edit(edit)->setText(QString::fromUtf8(text));
    wizard(screen)->runInputCheck(edit);
}

void refuseConditions(QWidget* s)
{
    enter(s, "TempIn", "150");
    enter(s, "PaIn", "40");
    enter(s, "PsIn", "0");
    enter(s, "frIn", "0");
}

void refuseAirSupply(QWidget* s)
{
    enter(s, "RecIn", "0");
    enter(s, "fQIn", "101");
}

void refuseEfficiency(QWidget* s) { enter(s, "nsIn", "120"); }

void refusePacking(QWidget* s)
{
    for (const char* edit : {"qsIn", "DIn", "zIn", "aIn", "dpIn", "sigcIn"})
        enter(s, edit, "0");
}

void refuseDO(QWidget* s) { enter(s, "DOIn", "5.0"); }

// Next with no precipitated volume: no efficiency agrees with the readings.
void findNoAgreement(QWidget* s)
{
    Global_Var& g = globalVar();
    const double volume = g.Vp;
    g.Vp = 0;
    wizard(s)->button("NextButton")->click();
    g.Vp = volume;
}

void fillProjectData(QWidget* dialog)
{
    dialog->findChild<QLineEdit*>(QStringLiteral("ProjName"))->setText(QStringLiteral("Waterworks North"));
    dialog->findChild<QLineEdit*>(QStringLiteral("ProjNo"))->setText(QStringLiteral("2026-114"));
    dialog->findChild<QLineEdit*>(QStringLiteral("Designer"))->setText(QStringLiteral("J. Doe"));
}

} // namespace

std::vector<ShotScene> shotScenes()
{
    fillAnalysisRecord();
    return {
        {"DesAnaForm"},
        {"A_MaxAirSol1Form"},
        {"A_MaxAirSol2Form"},
        {"A_AirSup1Form"},
        {"A_Predns1Form"},
        {"A_Predns2Form"},
        {"A_Measns1Form"},
        {"A_Measns2Form"},
        {"A_Assuns1Form"},
        {"A_AirSup2Form"},
        {"A_EndForm"},
        {"A_Rep1Form", fillProjectData},
        {"D_Rep1Form", fillProjectData},
        // The messages, last: a refused value stays stored.
        {"A_Measns1Form", findNoAgreement, "A_Measns1Form-no-agreement"},
        {"A_Measns1Form", refuseDO, "A_Measns1Form-refused"},
        {"A_Predns1Form", refusePacking, "A_Predns1Form-refused"},
        {"A_Assuns1Form", refuseEfficiency, "A_Assuns1Form-refused"},
        {"A_AirSup1Form", refuseAirSupply, "A_AirSup1Form-refused"},
        {"A_MaxAirSol1Form", refuseConditions, "A_MaxAirSol1Form-refused"},
    };
}
