// Whole runs on a record: one function per analysis method and one for the
// design paths, each running the chain from the conditions to the air
// supplied and setting the record's selectors as the wizard's Next buttons
// do, so that a run without screens leaves the record a walk through the
// wizard leaves.  The stages below them are what each screen's Next runs.
// Faults do not propagate: the outcome says what stopped the run, and the
// steps before it keep what they stored.  Each run and stage takes the
// property model (PropertyModel.h), the classic one unless told otherwise;
// a run in the published model at a temperature it does not hold for is
// refused before any step, with a message that names its range.
#pragma once

#include <string>

#include "Checked.h"

#include "DesignChains.h"
#include "MeasuredEfficiency.h"
#include "PathTable.h"
#include "PropertyModel.h"
#include "Quantities.h"

namespace korvan {

enum class RunStatus {
    Ok,
    Fault,        // a floating-point fault in a step
    NoAgreement,  // no efficiency agrees with the measured readings
    NotSettled,   // the loadings of the diameter iteration did not settle
    OutsideModel, // the temperature lies outside the range of the run's model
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
    std::string message;                       // the fault's message, or the model's refusal
    SearchOutcome search = SearchOutcome::Stopped; // the measured search
    LoadingIteration loadings{.converged = true, .passes = 0};
    bool ok() const { return status == RunStatus::Ok; }
};

// The whole analysis by one method (conditions included); on success the
// record's nsMethod is the method's code.
RunOutcome runAssumed(Global_Var& g, PropertyModel model = PropertyModel::Classic);
RunOutcome runPredicted(Global_Var& g, PropertyModel model = PropertyModel::Classic);
RunOutcome runMeasured(Global_Var& g, PropertyModel model = PropertyModel::Classic);
RunOutcome runAnalysis(Global_Var& g, AnalysisMethod method, PropertyModel model = PropertyModel::Classic);

// The whole design by one path: the conditions, the air requirement as a
// volume (fixed air requirement), the path's chain and the texts of the
// derived case row; on success DesPath and EndPath are the path's.  A run
// whose report is not written may leave the derived texts out
// (DerivedTexts::Skip): they are all that reads them.
enum class DerivedTexts { Write, Skip };
RunOutcome runDesign(Global_Var& g, const PathInfo& path, int maxPasses = kMaxLoadingPasses,
                     DerivedTexts texts = DerivedTexts::Write, PropertyModel model = PropertyModel::Classic);

// The stages, each a screen's Next.  The measured stage of a model with its
// own vapour pressure takes the dry part of the precipitated volume again
// (the input step stores it with the classic one).
RunOutcome runAnalysisConditions(Global_Var& g,
                                 PropertyModel model = PropertyModel::Classic); // A_MaxAirSol1Form: solubilities
RunOutcome runAssumedEfficiency(Global_Var& g);   // leaving concentrations from ns
RunOutcome runPredictedEfficiency(Global_Var& g,
                                  PropertyModel model = PropertyModel::Classic); // A_Predns1Form: water, bed, Cs, ns, asup
RunOutcome runMeasuredEfficiency(Global_Var& g,
                                 PropertyModel model = PropertyModel::Classic); // A_Measns1Form: pm, ap, the search, asup
RunOutcome runAirSupplied(Global_Var& g);         // asup
RunOutcome runDesignPathChain(Global_Var& g, const PathInfo& path, int maxPasses = kMaxLoadingPasses,
                              PropertyModel model = PropertyModel::Classic); // the packing screen's Next

// The texts of the case row a path derives (Str(L:5:1) on a diameter path,
// Str(DSat:4:2) on a loading path), as its results screen writes them.
void writeDerivedCaseTexts(Global_Var& g, const PathInfo& path);

} // namespace korvan
