#include "D_RecZD2.h"

namespace korvan {

TD_RecZD2Form::TD_RecZD2Form() : PathPackingScreen(designPath("RecZD")) {}

} // namespace korvan
