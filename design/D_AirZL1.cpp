#include "D_AirZL1.h"

namespace korvan {

TD_AirZL1Form::TD_AirZL1Form() : PathInputsScreen(designPath("AirZL")) {}

} // namespace korvan
