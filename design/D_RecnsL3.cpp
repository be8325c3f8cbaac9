#include "D_RecnsL3.h"

namespace korvan {

TD_RecnsL3Form::TD_RecnsL3Form() : PathResultsScreen(designPath("RecnsL")) {}

} // namespace korvan
