#include "D_RecZD1.h"

namespace korvan {

TD_RecZD1Form::TD_RecZD1Form() : PathInputsScreen(designPath("RecZD")) {}

} // namespace korvan
