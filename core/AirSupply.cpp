#include "AirSupply.h"

#include "Checked.h"

namespace korvan {

namespace {

struct Effluent {
    double CsO, CsN, Cs;
};

Effluent caseEffluent(const Global_Var& g, int i)
{
    return {g.*cases::CsO[i], g.*cases::CsN[i], g.*cases::Cs[i]};
}

// Excess air mass per litre of raw water for Rec litres of effluent.  When
// the blend is undersaturated in oxygen the raw water keeps all the excess
// oxygen and only nitrogen comes out; otherwise all the excess air comes out
// except the raw water's own oxygen deficit.
Ext airSupplied(const Global_Var& g, const Effluent& e)
{
    const Ext Rec = g.Rec, fQ = g.fQ, CaOeq = g.CaOeq, CaNeq = g.CaNeq, Caeq = g.Caeq;
    const Ext Cmix = (Rec * e.CsO + fQ * CaOeq) / (Rec + 1);
    if (Cmix < CaOeq)
        return Rec * (e.CsN - CaNeq);
    return Rec * (Ext(e.Cs) - Caeq) + CaOeq * (fQ - 1);
}

// The inverse of airSupplied for an air supply of areq: try the
// oxygen-excess branch, and keep it only if its blend really holds excess
// oxygen.  A fully saturated raw water leaves no choice to make.
Ext recycleFor(const Global_Var& g, const Effluent& e)
{
    const Ext fQ = g.fQ, areq = g.areq, CaOeq = g.CaOeq, CaNeq = g.CaNeq, Caeq = g.Caeq;
    if (g.fQ == 1)
        return areq / (Ext(e.Cs) - Caeq);
    // The oxygen test uses the recycle ratio as the record would hold it.
    const Ext Rec = roundToDouble(((1 - fQ) * CaOeq + areq) / (Ext(e.Cs) - Caeq));
    const Ext Cmix = (Rec * e.CsO + fQ * CaOeq) / (1 + Rec);
    if (Cmix > CaOeq)
        return Rec;
    return areq / (Ext(e.CsN) - CaNeq);
}

} // namespace

void calcCsFromEfficiency(Global_Var& g)
{
    const Ext ns = g.ns, CsOeq = g.CsOeq, CaO = g.CaO, CsNeq = g.CsNeq, CaNeq = g.CaNeq;
    const Ext CsO = ns * CsOeq + (1 - ns) * CaO;
    const Ext CsN = ns * CsNeq + (1 - ns) * CaNeq;
    commit({{g.CsO, CsO}, {g.CsN, CsN}, {g.Cs, roundToDouble(CsO) + roundToDouble(CsN)}});
}

void calcasup(Global_Var& g)
{
    commit({{g.asup, airSupplied(g, {g.CsO, g.CsN, g.Cs})}});
}

void calcasupCases(Global_Var& g)
{
    const Ext a1 = airSupplied(g, caseEffluent(g, 0));
    const Ext a2 = airSupplied(g, caseEffluent(g, 1));
    const Ext a3 = airSupplied(g, caseEffluent(g, 2));
    commit({{g.asup1, a1}, {g.asup2, a2}, {g.asup3, a3}});
}

void calcVreq(Global_Var& g)
{
    // Air weighs 1.2929 mg/mL at 0 °C and 101.3 kPa; the volume is the one
    // at the water temperature and atmospheric pressure.
    const Ext areq = g.areq, TK = g.TK, Pa = g.Pa;
    commit({{g.Vreq, (areq / 1.2929L) * (TK / 273.15L) * (101.3L / Pa)}});
}

void calcr(Global_Var& g)
{
    commit({{g.Rec, recycleFor(g, {g.CsO, g.CsN, g.Cs})}});
}

void calcrCases(Global_Var& g)
{
    const Ext r1 = recycleFor(g, caseEffluent(g, 0));
    const Ext r2 = recycleFor(g, caseEffluent(g, 1));
    const Ext r3 = recycleFor(g, caseEffluent(g, 2));
    commit({{g.r1, r1}, {g.r2, r2}, {g.r3, r3}});
}

void calcqs(Global_Var& g)
{
    const Ext Qr = roundToDouble(Ext(g.Q) * Ext(g.Rec));
    commit({{g.Qr, Qr}, {g.qs, Qr / Ext(g.NSat)}});
}

void calcqsCases(Global_Var& g)
{
    Ext Qr[3], qs[3];
    for (int i = 0; i < 3; ++i) {
        Qr[i] = roundToDouble(Ext(g.Q) * Ext(g.*cases::r[i]));
        qs[i] = Qr[i] / Ext(g.NSat);
    }
    commit({{g.Qr1, Qr[0]}, {g.Qr2, Qr[1]}, {g.Qr3, Qr[2]}, {g.qs1, qs[0]}, {g.qs2, qs[1]}, {g.qs3, qs[2]}});
}

} // namespace korvan
