#include "D_AirnsL2.h"

namespace korvan {

TD_AirnsL2Form::TD_AirnsL2Form() : PathPackingScreen(designPath("AirnsL")) {}

} // namespace korvan
