#include "CaseRun.h"

namespace korvan {

CaseResult runCase(const Case&) { return {}; }

} // namespace korvan
