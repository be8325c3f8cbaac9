#include "D_RecZL3.h"

namespace korvan {

TD_RecZL3Form::TD_RecZL3Form() : PathResultsScreen(designPath("RecZL")) {}

} // namespace korvan
