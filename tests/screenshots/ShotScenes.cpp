#include "ShotScenes.h"

#include <QLineEdit>
#include <QPushButton>

#include "AirSupply.h"
#include "DesignChains.h"
#include "GlobalVar.h"
#include "MeasuredEfficiency.h"
#include "Onda.h"
#include "TypicalRecords.h"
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
    test::enterConditions(g);
    test::enterAirSupply(g);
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

// Next with 100 mL/L of air and 12 mg/L of oxygen: the efficiency that
// agrees with the readings lies above 100 %.  The readings of the scenes
// after it are kept.
void findNoAgreement(QWidget* s)
{
    const Global_Var kept = globalVar();
    enter(s, "VpIn", "100");
    enter(s, "DOIn", "12");
    wizard(s)->button("NextButton")->click();
    globalVar().Vp = kept.Vp;
    globalVar().DOm = kept.DOm;
}

void fillProjectData(QWidget* dialog)
{
    dialog->findChild<QLineEdit*>(QStringLiteral("ProjName"))->setText(QStringLiteral("Waterworks North"));
    dialog->findChild<QLineEdit*>(QStringLiteral("ProjNo"))->setText(QStringLiteral("2026-114"));
    dialog->findChild<QLineEdit*>(QStringLiteral("Designer"))->setText(QStringLiteral("J. Doe"));
}

// The design screens show a design in progress: 20 °C, 101.3 kPa, 500 kPa
// gauge, recycle water at 90 %, 1000 m3/h of raw water at 90 %, two
// saturators with packing of 100 m2/m3, 25 mm, 0.033 kg/s2, a recycle ratio
// of 10 % and an efficiency of 80 % (or a depth of 1500 mm); loadings 10, 12
// and 30 with the 12 typed as "12", or diameters 1.0, 1.5 and 2.0.
void designConditions()
{
    Global_Var& g = globalVar();
    g = Global_Var{};
    g.TC = 20;
    g.Pa = 101.3;
    g.Psg = 500;
    g.fr = 0.9;
    g.Q = 1000.0 / 3600;
    g.fQ = 0.9;
    runDesignConditions(g);
    g.NSat = 2;
    g.Rec = 0.1;
    g.ns = 0.8;
    test::enterPacking(g);
}

void designLoadings()
{
    designConditions();
    Global_Var& g = globalVar();
    g.L1 = 10;
    g.L2 = 12;
    g.L3 = 30;
    g.L1Text = "10.0";
    g.L2Text = "12";
    g.L3Text = "30.0";
    runDesignChain(g, {RecycleBasis::FixedRatio, SaturatorBasis::Efficiency, CaseInput::Loadings});
    g.DesPath = 1;
}

void designDiameters()
{
    designConditions();
    Global_Var& g = globalVar();
    g.DSat1 = 1.0;
    g.DSat2 = 1.5;
    g.DSat3 = 2.0;
    g.DSat1Text = " 1.0";
    g.DSat2Text = " 1.5";
    g.DSat3Text = " 2.0";
    runDesignChain(g, {RecycleBasis::FixedRatio, SaturatorBasis::Efficiency, CaseInput::Diameters});
    g.DesPath = 2;
}

void designDepth()
{
    designLoadings();
    Global_Var& g = globalVar();
    g.z = 1.5;
    runDesignChain(g, {RecycleBasis::FixedRatio, SaturatorBasis::Depth, CaseInput::Loadings});
    g.DesPath = 3;
    g.EndPath = 2;
}

// The fixed air requirement: 8 mg/L.
void designAirLoadings()
{
    designLoadings();
    Global_Var& g = globalVar();
    g.areq = 8;
    calcVreq(g);
    runDesignChain(g, {RecycleBasis::FixedAir, SaturatorBasis::Efficiency, CaseInput::Loadings});
    g.DesPath = 5;
}

void designAirDiameters()
{
    designDiameters();
    Global_Var& g = globalVar();
    g.areq = 8;
    calcVreq(g);
    runDesignChain(g, {RecycleBasis::FixedAir, SaturatorBasis::Efficiency, CaseInput::Diameters});
    g.DesPath = 6;
}

// The first visit of a run: no Case 3 diameter yet.
void noLastDiameter() { globalVar().DSat3 = 0; }

void designDepthDiameters()
{
    designDiameters();
    Global_Var& g = globalVar();
    g.z = 1.5;
    runDesignChain(g, {RecycleBasis::FixedRatio, SaturatorBasis::Depth, CaseInput::Diameters});
    g.DesPath = 4;
}

void designAirDepth()
{
    designLoadings();
    Global_Var& g = globalVar();
    g.areq = 8;
    g.z = 1.5;
    calcVreq(g);
    runDesignChain(g, {RecycleBasis::FixedAir, SaturatorBasis::Depth, CaseInput::Loadings});
    g.DesPath = 7;
}

void designAirDepthDiameters()
{
    designDiameters();
    Global_Var& g = globalVar();
    g.areq = 8;
    g.z = 1.5;
    calcVreq(g);
    runDesignChain(g, {RecycleBasis::FixedAir, SaturatorBasis::Depth, CaseInput::Diameters});
    g.DesPath = 8;
}

void refuseDesignConditions(QWidget* s)
{
    enter(s, "TCIn", "150");
    enter(s, "paIn", "40");
    enter(s, "psIn", "0");
    enter(s, "frIn", "0");
    enter(s, "QIn", "0");
    enter(s, "fQIn", "101");
}

void refuseDesignInputs(QWidget* s)
{
    enter(s, "RecIn", "0");
    enter(s, "nsIn", "120");
    enter(s, "NSatIn", "0");
    enter(s, "L1In", "100");
}

void refuseDesignPacking(QWidget* s)
{
    for (const char* edit : {"aIn", "dpIn", "sigcIn"})
        enter(s, edit, "0");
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
        // The design road, on a record of its own.
        {"D_MaxAirSol1Form", nullptr, nullptr, designLoadings},
        {"D_MaxAirSol2Form"},
        {"D_SatDes1Form"},
        {"D_RecnsL1Form"},
        {"D_RecnsL2Form"},
        {"D_RecnsL3Form"},
        {"D_AirSup1Form"},
        {"D_RecnsD1Form", nullptr, nullptr, designDiameters},
        {"D_RecnsD2Form"},
        {"D_RecnsD3Form"},
        {"D_RecZL1Form", nullptr, nullptr, designDepth},
        {"D_RecZL2Form"},
        {"D_RecZL3Form"},
        {"D_AirSup2Form"},
        {"D_RecZD1Form", nullptr, nullptr, designDepthDiameters},
        {"D_RecZD2Form"},
        {"D_RecZD3Form"},
        {"D_AirSup2Form", nullptr, "D_AirSup2Form-diameters"},
        {"D_EndForm"},
        {"D_AirnsL1Form", nullptr, nullptr, designAirLoadings},
        {"D_AirnsL2Form"},
        {"D_AirnsL3Form"},
        {"D_AirSup1Form", nullptr, "D_AirSup1Form-recycle"},
        {"D_AirnsD1Form", nullptr, nullptr, designAirDiameters},
        {"D_AirnsD2Form"},
        {"D_AirnsD3Form"},
        {"D_AirnsD1Form", nullptr, "D_AirnsD1Form-first-visit", noLastDiameter},
        {"D_AirZL1Form", nullptr, nullptr, designAirDepth},
        {"D_AirZL2Form"},
        {"D_AirZL3Form"},
        {"D_AirSup2Form", nullptr, "D_AirSup2Form-recycle"},
        {"D_AirZD1Form", nullptr, nullptr, designAirDepthDiameters},
        {"D_AirZD2Form"},
        {"D_AirZD3Form"},
        {"D_AirSup2Form", nullptr, "D_AirSup2Form-recycle-diameters"},
        {"D_MaxAirSol1Form", refuseDesignConditions, "D_MaxAirSol1Form-refused"},
        {"D_RecnsL1Form", refuseDesignInputs, "D_RecnsL1Form-refused"},
        {"D_RecnsL2Form", refuseDesignPacking, "D_RecnsL2Form-refused"},
    };
}
