#include "D_AirnsD2.h"

namespace korvan {

TD_AirnsD2Form::TD_AirnsD2Form() : PathPackingScreen(designPath("AirnsD")) {}

} // namespace korvan
