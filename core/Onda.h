// The packed bed: hydraulic loading and diameter, the Onda correlations for
// the wetted area and the liquid-film coefficients, the concentrations
// leaving a bed of given depth, the efficiency, and the depth an efficiency
// needs.  Each step exists for the single saturator of an analysis and, with
// the suffix Cases, for the three design cases (worked in case order).
#pragma once

#include "GlobalVar.h"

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

// The loading iteration of the fixed air requirement, fixed depth, fixed
// diameter design: start loadings 10, 15, 20, then passes of wetted area,
// film coefficients, depth-form concentrations, recycle ratio, flows and new
// loadings until every loading moves by less than 0.1 in one pass; then the
// efficiencies.  Bounded at maxPasses passes.
struct LoadingIteration {
    bool converged = false;
    int passes = 0;
};
LoadingIteration iterateLoadings(Global_Var& g, int maxPasses = 1000);

} // namespace korvan
