// Density, viscosity, surface tension of water and the diffusivities of
// oxygen and nitrogen in water at the recycle temperature.
#pragma once

#include "GlobalVar.h"
#include "PropertyModel.h"

namespace korvan {

void calcrho(Global_Var& g); // rho
void calcvis(Global_Var& g); // vis
void calcsig(Global_Var& g); // sig
void calcDT(Global_Var& g);  // DTO, DTN

// The four steps in their order (the model's own density, viscosity and
// surface tension; the diffusivities from its viscosity).
void runWaterProperties(Global_Var& g, PropertyModel model = PropertyModel::Classic);

} // namespace korvan
