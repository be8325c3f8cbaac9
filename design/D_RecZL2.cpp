#include "D_RecZL2.h"

namespace korvan {

TD_RecZL2Form::TD_RecZL2Form() : PathPackingScreen(designPath("RecZL")) {}

} // namespace korvan
