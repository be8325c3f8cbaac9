#include "RunPlant.h"

namespace korvan {

std::optional<PlantInputs>& runPlantInputs(Road road)
{
    static std::optional<PlantInputs> inputs[2];
    return inputs[road == Road::Analysis ? 0 : 1];
}

} // namespace korvan
