#include "D_RecnsL2.h"

namespace korvan {

TD_RecnsL2Form::TD_RecnsL2Form() : PathPackingScreen(designPath("RecnsL")) {}

} // namespace korvan
