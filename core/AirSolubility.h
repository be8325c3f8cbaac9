// Solubility of oxygen, nitrogen and air at atmospheric and at saturator
// conditions (Henry's law with the gas composition in the saturator).
#pragma once

#include "GlobalVar.h"
#include "PropertyModel.h"

namespace korvan {

void TCtoTK(Global_Var& g);   // TK
void psabs(Global_Var& g);    // Psabs
void calcHO(Global_Var& g);   // HO
void calcHN(Global_Var& g);   // HN
void calcCaeq(Global_Var& g); // CaOeq, CaNeq, Caeq
void calcCa(Global_Var& g);   // CaO, Ca
void calcys(Global_Var& g);   // ysO, ysN
void calcCseq(Global_Var& g); // CsOeq, CsNeq, Cseq

// The eight steps in their order: the temperature and saturator pressure
// (TK, Psabs), then the six solubility steps (the steps above, or the
// model's own ones).
void runSaturatorConditions(Global_Var& g);
void runSolubilities(Global_Var& g, PropertyModel model = PropertyModel::Classic);
void runAirSolubility(Global_Var& g, PropertyModel model = PropertyModel::Classic);

} // namespace korvan
