#include "D_RecnsD2.h"

namespace korvan {

TD_RecnsD2Form::TD_RecnsD2Form() : PathPackingScreen(designPath("RecnsD")) {}

} // namespace korvan
