#include "Analysis.h"

namespace korvan {

void registerAnalysisScreens() {}

} // namespace korvan
