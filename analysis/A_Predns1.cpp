#include "A_Predns1.h"

#include "AnalysisReport.h"
#include "Onda.h"
#include "Reports.h"
#include "WaterProperties.h"

namespace korvan {

namespace {

const LabelRow labels[] = {
    {"Label1", "The saturator efficiency can be predicted by using the Onda correlations.", 88, 48,
     Look::Bold},
    {"Label2", "Enter the following parameters:", 112, 88},
    {"qsLabel", "- flow rate per saturator [in m3/h]:", 136, 116},
    {"DLabel", "- saturator diameter [in m]:", 136, 148},
    {"zLabel", "- effective packing depth [in mm]:", 136, 180},
    {"aLabel", "- specific packing area [in m2/m3]:", 136, 212},
    {"dpLabel", "- nominal packing size [in mm]:", 136, 244},
    {"sigcLabel", "- critical surface tension of packing material [in kg/s2]:", 136, 276},
};

const ErrorRow errors[] = {
    {"ErrorLabel1", 456, 110, 130, 26}, {"ErrorLabel2", 456, 142, 130, 26},
    {"ErrorLabel3", 456, 174, 130, 26}, {"ErrorLabel4", 456, 206, 130, 26},
    {"ErrorLabel5", 456, 238, 130, 26}, {"ErrorLabel6", 456, 270, 130, 26},
};

// Each input is the designer's: leaving it copies the text to the report and
// marks the row, then stores and tests the value.
constexpr const char* positive = "The entered value must be greater than 0";
const InputRow inputs[] = {
    {.name = "qsIn", .x = 400, .y = 112, .maxLength = 5, .field = &Global_Var::qs,
     .divisor = 3600, .shownFactor = 3600, .strWidth = 5, .strDecimals = 1,
     .reportLabels = {"qsOut"}, .checkMark = "Checkqs", .check = true, .accept = above(0),
     .message = positive, .errorLabel = "ErrorLabel1"},
    {.name = "DIn", .x = 400, .y = 144, .maxLength = 4, .field = &Global_Var::D, .strWidth = 4,
     .strDecimals = 2, .reportLabels = {"DOut"}, .checkMark = "CheckD", .check = true,
     .accept = above(0), .message = positive, .errorLabel = "ErrorLabel2"},
    {.name = "zIn", .x = 400, .y = 176, .maxLength = 4, .field = &Global_Var::z, .divisor = 1000,
     .shownFactor = 1000, .strWidth = 4, .strDecimals = 0, .reportLabels = {"zOut"},
     .checkMark = "Checkz", .check = true, .accept = above(0), .message = positive,
     .errorLabel = "ErrorLabel3"},
    {.name = "aIn", .x = 400, .y = 208, .maxLength = 3, .field = &Global_Var::a, .strWidth = 3,
     .strDecimals = 0, .reportLabels = {"aOut"}, .checkMark = "Checka", .check = true,
     .accept = above(0), .message = positive, .errorLabel = "ErrorLabel4"},
    {.name = "dpIn", .x = 400, .y = 240, .maxLength = 3, .field = &Global_Var::dp,
     .divisor = 1000, .shownFactor = 1000, .strWidth = 3, .strDecimals = 0,
     .reportLabels = {"dpOut"}, .checkMark = "Checkdp", .check = true, .accept = above(0),
     .message = positive, .errorLabel = "ErrorLabel5"},
    {.name = "sigcIn", .x = 400, .y = 272, .maxLength = 5, .field = &Global_Var::sigc,
     .strWidth = 5, .strDecimals = 3, .reportLabels = {"sigcOut"}, .checkMark = "Checksigc",
     .check = true, .accept = above(0), .message = positive, .errorLabel = "ErrorLabel6"},
};

const char* const tabOrder[] = {"NextButton", "qsIn",   "DIn",        "zIn",
                                "aIn",        "dpIn",   "sigcIn",     "BackButton",
                                "HelpButton", "QuitButton"};

const ScreenDef def = {
    .objectName = "A_Predns1Form",
    .caption = "Predicting the saturator efficiency",
    .helpTopic = 330,
    .labels = labels,
    .errors = errors,
    .inputs = inputs,
    .tabOrder = tabOrder,
    .sheet = analysisSheet,
    .backScreen = "A_AirSup1Form",
};

} // namespace

TA_Predns1Form::TA_Predns1Form() : WizardScreen(def) {}

void TA_Predns1Form::next()
{
    Global_Var& g = record();
    runWaterProperties(g);
    calcL(g);
    calcaw(g);
    calckL(g);
    calcCsFromDepth(g);
    reportLeavingConcentrations(*this);
    calcnsFromCs(g);
    reportEfficiency(*this);
    calcasupReported(*this);
    clearErrors();
    // The efficiency is the program's on this road, not the designer's.
    report("Checkns", QString());
    go("A_Predns2Form");
}

} // namespace korvan
