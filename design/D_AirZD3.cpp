#include "D_AirZD3.h"

namespace korvan {

TD_AirZD3Form::TD_AirZD3Form() : PathResultsScreen(designPath("AirZD")) {}

} // namespace korvan
