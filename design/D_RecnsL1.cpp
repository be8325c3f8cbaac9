#include "D_RecnsL1.h"

namespace korvan {

TD_RecnsL1Form::TD_RecnsL1Form() : PathInputsScreen(designPath("RecnsL")) {}

} // namespace korvan
