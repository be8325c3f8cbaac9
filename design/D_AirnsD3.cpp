#include "D_AirnsD3.h"

namespace korvan {

TD_AirnsD3Form::TD_AirnsD3Form() : PathResultsScreen(designPath("AirnsD")) {}

} // namespace korvan
