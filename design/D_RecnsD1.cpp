#include "D_RecnsD1.h"

namespace korvan {

TD_RecnsD1Form::TD_RecnsD1Form() : PathInputsScreen(designPath("RecnsD")) {}

} // namespace korvan
