#include "D_AirZL2.h"

namespace korvan {

TD_AirZL2Form::TD_AirZL2Form() : PathPackingScreen(designPath("AirZL")) {}

} // namespace korvan
