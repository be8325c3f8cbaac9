#include "D_RecZL1.h"

namespace korvan {

TD_RecZL1Form::TD_RecZL1Form() : PathInputsScreen(designPath("RecZL")) {}

} // namespace korvan
