#include "DesignChains.h"

#include "AirSolubility.h"
#include "AirSupply.h"
#include "WaterProperties.h"

namespace korvan {

void runDesignConditions(Global_Var& g, PropertyModel model)
{
    runAirSolubility(g, model);
    runWaterProperties(g, model);
}

namespace {

// The size the designer did not give, from the flow per saturator.
void geometry(Global_Var& g, CaseInput input, CaseFlow flow)
{
    if (input == CaseInput::Loadings)
        calcDSat(g, flow);
    else
        calcLCases(g, flow);
}

// One efficiency for all cases: one set of leaving concentrations, one
// recycle balance, and per case the size and the depth that reaches it.
void efficiencyChain(Global_Var& g, const DesignChoice& choice, PropertyModel model)
{
    calcCsFromEfficiency(g);
    if (choice.recycle == RecycleBasis::FixedRatio)
        calcasup(g);
    else
        calcr(g);
    calcqs(g);
    geometry(g, choice.cases, CaseFlow::Common);
    calcawCases(g);
    calckLCases(g);
    calczInModel(g, model);
}

// One recycle ratio for all cases: one flow, and per case the size, the bed
// and what it adds to the blend.
void fixedRatioDepthChain(Global_Var& g, CaseInput input)
{
    calcqs(g);
    geometry(g, input, CaseFlow::Common);
    calcawCases(g);
    calckLCases(g);
    calcCsFromDepthCases(g);
    calcnsFromCsCases(g);
    calcasupCases(g);
}

// The typed loadings give each bed; each case needs its own recycle ratio
// and flow, and from the flow its diameter.
void fixedAirDepthLoadingsChain(Global_Var& g)
{
    calcawCases(g);
    calckLCases(g);
    calcCsFromDepthCases(g);
    calcnsFromCsCases(g);
    calcrCases(g);
    calcqsCases(g);
    calcDSat(g, CaseFlow::PerCase);
}

} // namespace

LoadingIteration runDesignChain(Global_Var& g, const DesignChoice& choice, int maxPasses,
                                PropertyModel model)
{
    const LoadingIteration settled{.converged = true, .passes = 1};
    if (choice.saturator == SaturatorBasis::Efficiency) {
        efficiencyChain(g, choice, model);
        return settled;
    }
    if (choice.recycle == RecycleBasis::FixedRatio) {
        fixedRatioDepthChain(g, choice.cases);
        return settled;
    }
    if (choice.cases == CaseInput::Loadings) {
        fixedAirDepthLoadingsChain(g);
        return settled;
    }
    return iterateLoadings(g, maxPasses);
}

} // namespace korvan
