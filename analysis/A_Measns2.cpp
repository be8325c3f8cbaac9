#include "A_Measns2.h"


namespace korvan {

namespace {

const ScreenDef def = {
    .objectName = "A_Measns2Form",
    .caption = "Determining the saturator efficiency from measurements",
    .helpTopic = 80,
    .labels = efficiency_result::labels,
    .outputs = efficiency_result::outputs,
    .tabOrder = efficiency_result::tabOrder,
};

const EfficiencyResultTraits traits = {.def = def, .nsMethod = 3, .backTarget = "A_Measns1Form"};

} // namespace

TA_Measns2Form::TA_Measns2Form() : TEfficiencyResultForm(traits) {}

} // namespace korvan
