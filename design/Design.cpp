#include "Design.h"

namespace korvan {

void registerDesignScreens() {}

} // namespace korvan
