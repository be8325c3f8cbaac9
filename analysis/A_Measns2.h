// The efficiency found from the measurements and the concentrations leaving
// the saturator.
#pragma once

#include "EfficiencyResult.h"

namespace korvan {

class TA_Measns2Form : public TEfficiencyResultForm {
public:
    TA_Measns2Form();
};

} // namespace korvan
