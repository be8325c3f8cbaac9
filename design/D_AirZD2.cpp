#include "D_AirZD2.h"

namespace korvan {

TD_AirZD2Form::TD_AirZD2Form() : PathPackingScreen(designPath("AirZD")) {}

} // namespace korvan
