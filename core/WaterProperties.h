// Density, viscosity, surface tension of water and the diffusivities of
// oxygen and nitrogen in water at the recycle temperature.
#pragma once

#include "GlobalVar.h"

namespace korvan {

void calcrho(Global_Var& g); // rho
void calcvis(Global_Var& g); // vis
void calcsig(Global_Var& g); // sig
void calcDT(Global_Var& g);  // DTO, DTN

// The four steps in their order.
void runWaterProperties(Global_Var& g);

} // namespace korvan
