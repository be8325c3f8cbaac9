#include "D_AirnsL1.h"

namespace korvan {

TD_AirnsL1Form::TD_AirnsL1Form() : PathInputsScreen(designPath("AirnsL")) {}

} // namespace korvan
