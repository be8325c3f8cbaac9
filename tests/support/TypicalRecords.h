// The run-record states of a typical plant that tests and pictures start
// from, by name, so that one record is written once.  The core only.
#pragma once

#include "AirSolubility.h"
#include "GlobalVar.h"

namespace korvan::test {

// The operating conditions of a typical analysis (20 °C, 101.3 kPa, 500 kPa
// gauge, 80 % saturation of the recycle water) with the solubilities worked
// out from them.
inline void enterConditions(Global_Var& g)
{
    g.TC = 20;
    g.Pa = 101.3;
    g.Psg = 500;
    g.fr = 0.8;
    runAirSolubility(g);
}

// Also 10 % recycle of raw water at 80 % oxygen saturation.
inline void enterAirSupply(Global_Var& g)
{
    g.Rec = 0.1;
    g.fQ = 0.8;
}

// Typical packing: a = 100 m2/m3, dp = 25 mm, sigc = 0.033 kg/s2.
inline void enterPacking(Global_Var& g)
{
    g.a = 100;
    g.dp = 0.025;
    g.sigc = 0.033;
}

} // namespace korvan::test
