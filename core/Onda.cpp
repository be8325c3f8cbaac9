#include "Onda.h"

#include <cmath>
#include <optional>

#include "AirSupply.h"
#include "Checked.h"

namespace korvan {

namespace {

constexpr long double kPi = 3.14159265358979323846264338327950288L;
constexpr long double kQuarterPi = 0.78539816339744830963L; // the analysis form of calcL
constexpr long double kGravity = 9.81L;
// The exponents 1/3 and 2/3 of the film coefficient, as doubles.
constexpr double kOneThird = 0.3333333333333333;
constexpr double kTwoThirds = 0.6666666666666666;

// The relations of the bed, each for one saturator (the analysis) or one
// design case; the steps below read their inputs from the record and store
// what these return.

// Powers that depend only on the packing and the water are alike for the
// three cases of a step: each is computed where the first case needs it, in
// its place in the formula, and reused for the other cases.
struct SharedPowers {
    std::optional<Ext> wetting;                    // (σc/σ)^0.75
    std::optional<Ext> viscous, packing;           // (μ·g/ρ)^(1/3), (a·dp)^0.4
    std::optional<Ext> oxygenSchmidt, nitrogenSchmidt; // (ρ·D/μ)^0.5
};

template <class Compute>
Ext once(std::optional<Ext>& slot, Compute compute)
{
    if (!slot)
        slot = compute();
    return *slot;
}

Ext wettedArea(const Global_Var& g, Ext L, SharedPowers& shared)
{
    const Ext a = g.a, sigc = g.sigc, sig = g.sig, vis = g.vis, rho = g.rho;
    // The four powers first, in the order of the formula, then their product
    // into -1.45 from left to right.
    const Ext p1 = once(shared.wetting, [&] { return power(sigc / sig, 0.75L); });
    const Ext p2 = power(L / (a * vis), 0.1L);
    const Ext p3 = power(rho * rho * kGravity / (L * L * a), 0.05L);
    const Ext p4 = power(L * L / (rho * sig * a), 0.2L);
    const Ext X = -1.45L * p1 * p2 * p3 * p4;
    return a * (1 - exp(X));
}

struct Film {
    Ext kLO, kLN;
};

Film filmCoefficients(const Global_Var& g, Ext L, Ext aw, SharedPowers& shared)
{
    const Ext vis = g.vis, rho = g.rho, a = g.a, dp = g.dp, DTO = g.DTO, DTN = g.DTN;
    const Ext p1 = once(shared.viscous, [&] { return power(vis * kGravity / rho, kOneThird); });
    const Ext p2 = power(L / (aw * vis), kTwoThirds);
    const Ext p3 = once(shared.packing, [&] { return power(a * dp, 0.4L); });
    const Ext F = 0.0051L * p1 * p2 * p3;
    const Ext pO = once(shared.oxygenSchmidt, [&] { return power(rho * DTO / vis, 0.5L); });
    const Ext pN = once(shared.nitrogenSchmidt, [&] { return power(rho * DTN / vis, 0.5L); });
    return {F * pO, F * pN};
}

struct Leaving {
    Ext CsO, CsN, Cs;
};

// Each gas approaches its own saturation over NTU = z·ρ·kL·aw / L transfer
// units.
Leaving leavingFromDepth(const Global_Var& g, Ext L, Ext kLO, Ext kLN, Ext aw)
{
    const Ext z = g.z, rho = g.rho, CsOeq = g.CsOeq, CaO = g.CaO, CsNeq = g.CsNeq, CaNeq = g.CaNeq;
    const Ext NTUO = z * rho * kLO * aw / L;
    const Ext CsO = CsOeq - (CsOeq - CaO) / exp(NTUO);
    const Ext NTUN = z * rho * kLN * aw / L;
    const Ext CsN = CsNeq - (CsNeq - CaNeq) / exp(NTUN);
    return {CsO, CsN, roundToDouble(CsO) + roundToDouble(CsN)};
}

Ext efficiency(const Global_Var& g, Ext Cs)
{
    const Ext Ca = g.Ca, Cseq = g.Cseq;
    return (Cs - Ca) / (Cseq - Ca);
}

Ext caseFlow(const Global_Var& g, CaseFlow flow, int i)
{
    return flow == CaseFlow::Common ? Ext(g.qs) : Ext(g.*cases::qs[i]);
}

Ext field(const Global_Var& g, const CaseFields& f, int i) { return g.*f[i]; }

void commitCases(Global_Var& g, const CaseFields& f, const Ext (&v)[3])
{
    commit({{g.*f[0], v[0]}, {g.*f[1], v[1]}, {g.*f[2], v[2]}});
}

} // namespace

void calcL(Global_Var& g)
{
    const Ext qs = g.qs, rho = g.rho, D = g.D;
    commit({{g.L, qs * rho / (kQuarterPi * (D * D))}});
}

void calcLCases(Global_Var& g, CaseFlow flow)
{
    Ext L[3];
    for (int i = 0; i < 3; ++i) {
        const Ext qs = caseFlow(g, flow, i), rho = g.rho, DSat = field(g, cases::DSat, i);
        L[i] = 4 * qs * rho / (kPi * (DSat * DSat));
    }
    commitCases(g, cases::L, L);
}

void calcDSat(Global_Var& g, CaseFlow flow)
{
    Ext DSat[3];
    for (int i = 0; i < 3; ++i) {
        const Ext qs = caseFlow(g, flow, i), rho = g.rho, L = field(g, cases::L, i);
        DSat[i] = sqrt(4 * qs * rho / (kPi * L));
    }
    commitCases(g, cases::DSat, DSat);
}

void calcaw(Global_Var& g)
{
    SharedPowers shared;
    commit({{g.aw, wettedArea(g, g.L, shared)}});
}

void calcawCases(Global_Var& g)
{
    SharedPowers shared;
    Ext aw[3];
    for (int i = 0; i < 3; ++i)
        aw[i] = wettedArea(g, field(g, cases::L, i), shared);
    commitCases(g, cases::aw, aw);
}

void calckL(Global_Var& g)
{
    SharedPowers shared;
    const Film f = filmCoefficients(g, g.L, g.aw, shared);
    commit({{g.kLO, f.kLO}, {g.kLN, f.kLN}});
}

void calckLCases(Global_Var& g)
{
    SharedPowers shared;
    Film f[3];
    for (int i = 0; i < 3; ++i)
        f[i] = filmCoefficients(g, field(g, cases::L, i), field(g, cases::aw, i), shared);
    commit({{g.kLO1, f[0].kLO}, {g.kLN1, f[0].kLN},
            {g.kLO2, f[1].kLO}, {g.kLN2, f[1].kLN},
            {g.kLO3, f[2].kLO}, {g.kLN3, f[2].kLN}});
}

void calcCsFromDepth(Global_Var& g)
{
    const Leaving c = leavingFromDepth(g, g.L, g.kLO, g.kLN, g.aw);
    commit({{g.CsO, c.CsO}, {g.CsN, c.CsN}, {g.Cs, c.Cs}});
}

void calcCsFromDepthCases(Global_Var& g)
{
    Leaving c[3];
    for (int i = 0; i < 3; ++i)
        c[i] = leavingFromDepth(g, field(g, cases::L, i), field(g, cases::kLO, i), field(g, cases::kLN, i),
                                field(g, cases::aw, i));
    commit({{g.CsO1, c[0].CsO}, {g.CsN1, c[0].CsN}, {g.Cs1, c[0].Cs},
            {g.CsO2, c[1].CsO}, {g.CsN2, c[1].CsN}, {g.Cs2, c[1].Cs},
            {g.CsO3, c[2].CsO}, {g.CsN3, c[2].CsN}, {g.Cs3, c[2].Cs}});
}

void calcnsFromCs(Global_Var& g)
{
    commit({{g.ns, efficiency(g, g.Cs)}});
}

void calcnsFromCsCases(Global_Var& g)
{
    Ext ns[3];
    for (int i = 0; i < 3; ++i)
        ns[i] = efficiency(g, field(g, cases::Cs, i));
    commitCases(g, cases::ns, ns);
}

void calcz(Global_Var& g) { calczInModel(g, PropertyModel::Classic); }

void calczInModel(Global_Var& g, PropertyModel model)
{
    const GasBasis& gas = propertySteps(model).gas;
    const Ext CsOeq = g.CsOeq, CaO = g.CaO, CsO = g.CsO, CsNeq = g.CsNeq, CaNeq = g.CaNeq, CsN = g.CsN;
    const Ext rho = g.rho;
    Ext z[3];
    for (int i = 0; i < 3; ++i) {
        const Ext L = field(g, cases::L, i), aw = field(g, cases::aw, i);
        const Ext zO = ln((CsOeq - CaO) / (CsOeq - CsO)) * L / (rho * field(g, cases::kLO, i) * aw);
        const Ext zN = ln((CsNeq - CaNeq) / (CsNeq - CsN)) * L / (rho * field(g, cases::kLN, i) * aw);
        // The depths at which each gas alone reaches the efficiency, weighted
        // by the composition of air.
        z[i] = gas.oxygenShare * zO + gas.nitrogenShare * zN;
    }
    commitCases(g, cases::z, z);
}

bool loadingSettled(double L, double Lprev)
{
    // Plain arithmetic on purpose: a difference that cannot be compared is
    // simply not settled.
    return std::fabs(static_cast<long double>(L) - static_cast<long double>(Lprev)) < 0.1L;
}

LoadingIteration iterateLoadings(Global_Var& g, int maxPasses)
{
    LoadingIteration it;
    // Always the same start, so that the same inputs give the same design.
    commit({{g.L1, Ext(10)}, {g.L2, Ext(15)}, {g.L3, Ext(20)}});
    while (it.passes < maxPasses) {
        for (int i = 0; i < 3; ++i)
            it.Lprev[i] = g.*cases::L[i];
        ++it.passes;
        // The bed steps read the case loadings, which still hold the loadings
        // this pass started from.
        calcawCases(g);
        calckLCases(g);
        calcCsFromDepthCases(g);
        calcrCases(g);
        calcqsCases(g);
        calcLCases(g, CaseFlow::PerCase);
        if (loadingSettled(g.L1, it.Lprev[0]) && loadingSettled(g.L2, it.Lprev[1]) &&
            loadingSettled(g.L3, it.Lprev[2])) {
            it.converged = true;
            break;
        }
    }
    if (it.converged)
        calcnsFromCsCases(g);
    return it;
}

} // namespace korvan
