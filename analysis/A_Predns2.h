// The predicted efficiency and the concentrations leaving the saturator.
#pragma once

#include "EfficiencyResult.h"

namespace korvan {

class TA_Predns2Form : public TEfficiencyResultForm {
public:
    TA_Predns2Form();
};

} // namespace korvan
