// The engineer's inputs to the plant figures of the run of each road, as
// the plant window last took them: kept beside the run record, which has no
// room for them, started from a case file's "plant" object when a case is
// opened and written back into the case when the run is saved.  None: the
// engineer has given none, and the figures take the defaults.
#pragma once

#include <optional>

#include "PlantFigures.h"

namespace korvan {

std::optional<PlantInputs>& runPlantInputs(Road road);

} // namespace korvan
