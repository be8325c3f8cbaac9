#include "D_AirnsL3.h"

namespace korvan {

TD_AirnsL3Form::TD_AirnsL3Form() : PathResultsScreen(designPath("AirnsL")) {}

} // namespace korvan
