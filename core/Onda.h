// The packed bed: hydraulic loading and diameter, the Onda correlations for
// the wetted area and the liquid-film coefficients, the concentrations
// leaving a bed of given depth, the efficiency, and the depth an efficiency
// needs.  Each step exists for the single saturator of an analysis and, with
// the suffix Cases, for the three design cases (worked in case order).
#pragma once

#include "GlobalVar.h"
#include "PropertyModel.h"

namespace korvan {

// Which flow per saturator a design step uses: the common qs, or each case's
// own qs1..qs3 (fixed air requirement with fixed depth).
enum class CaseFlow { Common, PerCase };

void calcL(Global_Var& g);                        // L from qs, rho, D
void calcLCases(Global_Var& g, CaseFlow flow);    // L1..L3 from DSat1..DSat3
void calcDSat(Global_Var& g, CaseFlow flow);      // DSat1..DSat3 from L1..L3
void calcaw(Global_Var& g);                       // aw
void calcawCases(Global_Var& g);                  // aw1..aw3
void calckL(Global_Var& g);                       // kLO, kLN
void calckLCases(Global_Var& g);                  // kLO1..kLN3
void calcCsFromDepth(Global_Var& g);              // depth form of calcCs: CsO, CsN, Cs
void calcCsFromDepthCases(Global_Var& g);         // CsO1..Cs3
void calcnsFromCs(Global_Var& g);                 // ns from Cs
void calcnsFromCsCases(Global_Var& g);            // ns1..ns3 from Cs1..Cs3
void calcz(Global_Var& g);                        // z1..z3 for the efficiency
void calczInModel(Global_Var& g, PropertyModel model); // the same, weighted by the model's air

// The loading iteration of the fixed air requirement, fixed depth, fixed
// diameter design: start loadings 10, 15, 20, then passes of wetted area,
// film coefficients, depth-form concentrations, recycle ratio, flows and new
// loadings until every loading moves by less than 0.1 in one pass; then the
// efficiencies.  Bounded at maxPasses passes: a run that reaches the bound
// reports converged = false, leaves the record as its last pass left it and
// does not compute the efficiencies ns1..ns3.  A floating-point fault in a
// pass propagates as FloatFault; the steps of the pass before it keep what
// they stored.
struct LoadingIteration {
    bool converged = false;
    int passes = 0;
    // The loadings the last pass started from (those the wetted areas,
    // coefficients, concentrations, efficiencies, recycle ratios and flows
    // belong to); L1..L3 hold the loadings that pass produced.
    double Lprev[3] = {0, 0, 0};
};
// The bound: with start loadings of 10 to 20, an iteration that settles at
// all (at loadings up to some 150 kg/(m2 s), three times the flooding
// limit) does so well within it, however slowly its loadings creep.
inline constexpr int kMaxLoadingPasses = 500;
LoadingIteration iterateLoadings(Global_Var& g, int maxPasses = kMaxLoadingPasses);

// The stopping test of one case: the loading moved by strictly less than
// 0.1 kg/(m2 s); a difference that cannot be compared is not settled.
bool loadingSettled(double L, double Lprev);

} // namespace korvan
