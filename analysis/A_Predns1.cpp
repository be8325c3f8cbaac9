#include "A_Predns1.h"

#include "Fault.h"
#include "RunState.h"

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

// Each input is the designer's: leaving it stores and tests the value, and
// the report prints the text as typed with the row marked.
using Q = QuantityId;
const InputRow inputs[] = {
    {.name = "qsIn", .quantity = typed(Q::qs), .x = 400, .y = 112, .maxLength = 5,
     .errorLabel = "ErrorLabel1"},
    {.name = "DIn", .quantity = typed(Q::D), .x = 400, .y = 144, .maxLength = 4,
     .errorLabel = "ErrorLabel2"},
    {.name = "zIn", .quantity = typed(Q::z), .x = 400, .y = 176, .maxLength = 4,
     .errorLabel = "ErrorLabel3"},
    {.name = "aIn", .quantity = typed(Q::a), .x = 400, .y = 208, .maxLength = 3,
     .errorLabel = "ErrorLabel4"},
    {.name = "dpIn", .quantity = typed(Q::dp), .x = 400, .y = 240, .maxLength = 3,
     .errorLabel = "ErrorLabel5"},
    {.name = "sigcIn", .quantity = typed(Q::sigc), .x = 400, .y = 272, .maxLength = 5,
     .errorLabel = "ErrorLabel6"},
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
    .backScreen = "A_AirSup1Form",
};

} // namespace

TA_Predns1Form::TA_Predns1Form() : WizardScreen(def) {}

void TA_Predns1Form::next()
{
    const RunOutcome run = runPredictedEfficiency(record());
    runState(Road::Analysis)
        .note({.kind = RunEvent::Kind::EfficiencyStep, .method = AnalysisMethod::Predicted,
               .reached = run.reached, .status = run.status});
    throwIfFault(run);
    clearErrors();
    go("A_Predns2Form");
}

} // namespace korvan
