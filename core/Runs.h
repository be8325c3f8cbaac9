// Whole runs on a record: one function per analysis method and one for the
// design paths, each running the chain from the conditions to the air
// supplied and setting the record's selectors as the wizard's Next buttons
// do, so that a run without screens leaves the record a walk through the
// wizard leaves.  The stages below them are what each screen's Next runs.
// Faults do not propagate: the outcome says what stopped the run, and the
// steps before it keep what they stored.
#pragma once

#include <string>

#include "Checked.h"

#include "DesignChains.h"
#include "MeasuredEfficiency.h"
#include "PathTable.h"
#include "Quantities.h"

namespace korvan {

enum class RunStatus {
    Ok,
    Fault,        // a floating-point fault in a step
    NoAgreement,  // no efficiency agrees with the measured readings
    NotSettled,   // the loadings of the diameter iteration did not settle
};

// How far a run got: the last stage it finished.
enum class RunStage {
    None,
    SaturatorPressure,  // TK and Psabs
    Conditions,         // solubilities (and water properties where the road needs them)
    Bed,                // predicted: L, aw, kLO, kLN
    LeavingConcentrations,
    Efficiency,
    AirSupplied,        // analysis: asup; design: the path's chain
};

struct RunOutcome {
    RunStatus status = RunStatus::Ok;
    RunStage reached = RunStage::None;
    FpFault fault = FpFault::InvalidOperation; // with RunStatus::Fault
    std::string message;                       // the fault's message
    SearchOutcome search = SearchOutcome::Stopped; // the measured search
    LoadingIteration loadings{.converged = true, .passes = 0};
    bool ok() const { return status == RunStatus::Ok; }
};

// The whole analysis by one method (conditions included); on success the
// record's nsMethod is the method's code.
RunOutcome runAssumed(Global_Var& g);
RunOutcome runPredicted(Global_Var& g);
RunOutcome runMeasured(Global_Var& g);
RunOutcome runAnalysis(Global_Var& g, AnalysisMethod method);

// The whole design by one path: the conditions, the air requirement as a
// volume (fixed air requirement), the path's chain and the texts of the
// derived case row; on success DesPath and EndPath are the path's.  A run
// whose report is not written may leave the derived texts out
// (DerivedTexts::Skip): they are all that reads them.
enum class DerivedTexts { Write, Skip };
RunOutcome runDesign(Global_Var& g, const PathInfo& path, int maxPasses = kMaxLoadingPasses,
                     DerivedTexts texts = DerivedTexts::Write);

// The stages, each a screen's Next.
RunOutcome runAnalysisConditions(Global_Var& g);  // A_MaxAirSol1Form: solubilities
RunOutcome runAssumedEfficiency(Global_Var& g);   // leaving concentrations from ns
RunOutcome runPredictedEfficiency(Global_Var& g); // A_Predns1Form: water, bed, Cs, ns, asup
RunOutcome runMeasuredEfficiency(Global_Var& g);  // A_Measns1Form: pm, ap, the search, asup
RunOutcome runAirSupplied(Global_Var& g);         // asup
RunOutcome runDesignPathChain(Global_Var& g, const PathInfo& path,
                              int maxPasses = kMaxLoadingPasses); // the packing screen's Next

// The texts of the case row a path derives (Str(L:5:1) on a diameter path,
// Str(DSat:4:2) on a loading path), as its results screen writes them.
void writeDerivedCaseTexts(Global_Var& g, const PathInfo& path);

} // namespace korvan
