#include "D_RecnsD3.h"

namespace korvan {

TD_RecnsD3Form::TD_RecnsD3Form() : PathResultsScreen(designPath("RecnsD")) {}

} // namespace korvan
