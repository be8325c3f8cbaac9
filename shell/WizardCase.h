// The run the wizard holds, as a case: what save and the explorer start from.
#pragma once

#include "CaseFile.h"

namespace korvan {

Case wizardCase(CaseRoad road);

} // namespace korvan
