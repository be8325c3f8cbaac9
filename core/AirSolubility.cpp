#include "AirSolubility.h"

#include "Checked.h"

namespace korvan {

// Each step takes its inputs from the record as extended values, and a value
// that a step both stores and uses again (a component before its sum) is used
// as the double the record holds.

void TCtoTK(Global_Var& g)
{
    const Ext T = g.TC;
    commit({{g.TK, T + 273.15L}});
}

void psabs(Global_Var& g)
{
    commit({{g.Psabs, Ext(g.Pa) + Ext(g.Psg)}});
}

void calcHO(Global_Var& g)
{
    const Ext T = g.TC;
    commit({{g.HO, 0.497L * T + 21.393L}});
}

void calcHN(Global_Var& g)
{
    const Ext T = g.TC;
    commit({{g.HN, 0.833L * T + 45.672L}});
}

void calcCaeq(Global_Var& g)
{
    const Ext HO = g.HO, HN = g.HN, TK = g.TK, Pa = g.Pa;
    const Ext CaOeq = (32 / HO) * 9.3214L * (273.15L / TK) * (Pa / 101.3L);
    const Ext CaNeq = (28 / HN) * 35.2786L * (273.15L / TK) * (Pa / 101.3L);
    const Ext Caeq = roundToDouble(CaOeq) + roundToDouble(CaNeq);
    commit({{g.CaOeq, CaOeq}, {g.CaNeq, CaNeq}, {g.Caeq, Caeq}});
}

void calcCa(Global_Var& g)
{
    const Ext HO = g.HO, TK = g.TK, Pa = g.Pa, fr = g.fr;
    // Computed afresh rather than as fr times CaOeq, so that it carries its
    // own rounding and not that of the stored CaOeq.
    const Ext CaO = (32 / HO) * 9.3214L * (273.15L / TK) * (Pa / 101.3L) * fr;
    const Ext Ca = roundToDouble(CaO) + Ext(g.CaNeq);
    commit({{g.CaO, CaO}, {g.Ca, Ca}});
}

void calcys(Global_Var& g)
{
    const Ext HO = g.HO, HN = g.HN, Pa = g.Pa, Psabs = g.Psabs, fr = g.fr;
    const Ext k = HN / HO;
    const Ext ysO = 0.209L * (0.791L * Pa * (k * fr - 1) + Psabs) / (Psabs * (0.791L * k + 0.209L));
    const Ext ysN = 1 - roundToDouble(ysO);
    commit({{g.ysO, ysO}, {g.ysN, ysN}});
}

void calcCseq(Global_Var& g)
{
    const Ext HO = g.HO, HN = g.HN, TK = g.TK, Psabs = g.Psabs, ysO = g.ysO, ysN = g.ysN;
    const Ext CsOeq = (32 / HO) * (44.6L * ysO) * (273.15L / TK) * (Psabs / 101.3L);
    const Ext CsNeq = (28 / HN) * (44.6L * ysN) * (273.15L / TK) * (Psabs / 101.3L);
    const Ext Cseq = roundToDouble(CsOeq) + roundToDouble(CsNeq);
    commit({{g.CsOeq, CsOeq}, {g.CsNeq, CsNeq}, {g.Cseq, Cseq}});
}

void runSaturatorConditions(Global_Var& g)
{
    TCtoTK(g);
    psabs(g);
}

void runSolubilities(Global_Var& g, PropertyModel model)
{
    const PropertySteps& p = propertySteps(model);
    p.henry(g);
    p.atmosphere(g);
    p.recycle(g);
    p.composition(g);
    p.saturator(g);
}

void runAirSolubility(Global_Var& g, PropertyModel model)
{
    runSaturatorConditions(g);
    runSolubilities(g, model);
}

} // namespace korvan
