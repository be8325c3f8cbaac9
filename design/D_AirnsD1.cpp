#include "D_AirnsD1.h"

namespace korvan {

TD_AirnsD1Form::TD_AirnsD1Form() : PathInputsScreen(designPath("AirnsD")) {}

} // namespace korvan
