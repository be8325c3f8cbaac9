#include "A_Predns2.h"


namespace korvan {

namespace {

const ScreenDef def = {
    .objectName = "A_Predns2Form",
    .caption = "Predicting the saturator efficiency",
    .helpTopic = 80,
    .labels = efficiency_result::labels,
    .outputs = efficiency_result::outputs,
    .tabOrder = efficiency_result::tabOrder,
};

const EfficiencyResultTraits traits = {.def = def, .nsMethod = 2, .backTarget = "A_Predns1Form"};

} // namespace

TA_Predns2Form::TA_Predns2Form() : TEfficiencyResultForm(traits) {}

} // namespace korvan
