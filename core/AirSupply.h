// Mass balances of the blend of recycle and raw water: concentrations for a
// given efficiency, the excess air supplied, the air requirement as a volume,
// the recycle ratio an air requirement needs, and the flows.
#pragma once

#include "GlobalVar.h"

namespace korvan {

void calcCsFromEfficiency(Global_Var& g); // efficiency form of calcCs: CsO, CsN, Cs from ns
void calcasup(Global_Var& g);             // asup
void calcasupCases(Global_Var& g);        // asup1..asup3
void calcVreq(Global_Var& g);             // Vreq from areq
void calcr(Global_Var& g);                // Rec from areq
void calcrCases(Global_Var& g);           // r1..r3 from areq
void calcqs(Global_Var& g);               // Qr, qs
void calcqsCases(Global_Var& g);          // Qr1..Qr3, qs1..qs3

} // namespace korvan
