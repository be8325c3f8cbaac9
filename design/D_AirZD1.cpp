#include "D_AirZD1.h"

namespace korvan {

TD_AirZD1Form::TD_AirZD1Form() : PathInputsScreen(designPath("AirZD")) {}

} // namespace korvan
