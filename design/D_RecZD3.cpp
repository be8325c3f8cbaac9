#include "D_RecZD3.h"

namespace korvan {

TD_RecZD3Form::TD_RecZD3Form() : PathResultsScreen(designPath("RecZD")) {}

} // namespace korvan
