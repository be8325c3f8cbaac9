#include "D_AirZL3.h"

namespace korvan {

TD_AirZL3Form::TD_AirZL3Form() : PathResultsScreen(designPath("AirZL")) {}

} // namespace korvan
