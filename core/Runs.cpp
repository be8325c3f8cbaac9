#include "Runs.h"

#include "AirSolubility.h"
#include "AirSupply.h"
#include "Checked.h"
#include "NumText.h"
#include "Onda.h"
#include "WaterProperties.h"

namespace korvan {

namespace {

// Runs the stages in order, noting each one finished; a fault ends the run
// with the stages before it kept.
class Stages {
public:
    explicit Stages(RunOutcome& out) : m_out(out) {}

    template <typename F>
    bool run(RunStage stage, F&& f)
    {
        if (!m_out.ok())
            return false;
        try {
            f();
        } catch (const FloatFault& fault) {
            m_out.status = RunStatus::Fault;
            m_out.fault = fault.kind();
            m_out.message = fault.what();
            return false;
        }
        m_out.reached = stage;
        return true;
    }

private:
    RunOutcome& m_out;
};

// Continues a run from another one's outcome.
template <class Next>
RunOutcome after(const RunOutcome& first, Next next)
{
    if (!first.ok())
        return first;
    return next();
}

// A run the model does not hold for at the record's temperature: refused
// before any step (the classic model refuses none).
bool refusedByModel(const Global_Var& g, PropertyModel model, RunOutcome& out)
{
    if (model == PropertyModel::Classic)
        return false;
    std::string why = modelRefusal(model, g.TC);
    if (why.empty())
        return false;
    out.status = RunStatus::OutsideModel;
    out.message = std::move(why);
    return true;
}

} // namespace

RunOutcome runAnalysisConditions(Global_Var& g, PropertyModel model)
{
    RunOutcome out;
    if (refusedByModel(g, model, out))
        return out;
    Stages s(out);
    s.run(RunStage::SaturatorPressure, [&] { runSaturatorConditions(g); });
    s.run(RunStage::Conditions, [&] { runSolubilities(g, model); });
    return out;
}

RunOutcome runAirSupplied(Global_Var& g)
{
    RunOutcome out;
    out.reached = RunStage::Efficiency;
    Stages(out).run(RunStage::AirSupplied, [&] { calcasup(g); });
    return out;
}

RunOutcome runAssumedEfficiency(Global_Var& g)
{
    RunOutcome out;
    out.reached = RunStage::Conditions;
    Stages(out).run(RunStage::LeavingConcentrations, [&] { calcCsFromEfficiency(g); });
    return out;
}

RunOutcome runPredictedEfficiency(Global_Var& g, PropertyModel model)
{
    RunOutcome out;
    if (refusedByModel(g, model, out))
        return out;
    Stages s(out);
    s.run(RunStage::Conditions, [&] { runWaterProperties(g, model); });
    s.run(RunStage::Bed, [&] {
        calcL(g);
        calcaw(g);
        calckL(g);
    });
    s.run(RunStage::LeavingConcentrations, [&] { calcCsFromDepth(g); });
    s.run(RunStage::Efficiency, [&] { calcnsFromCs(g); });
    s.run(RunStage::AirSupplied, [&] { calcasup(g); });
    return out;
}

RunOutcome runMeasuredEfficiency(Global_Var& g, PropertyModel model)
{
    RunOutcome out;
    if (refusedByModel(g, model, out))
        return out;
    out.reached = RunStage::Conditions;
    Stages s(out);
    const bool searched = s.run(RunStage::Efficiency, [&] {
        if (model == PropertyModel::Classic) {
            calcpm(g);
        } else {
            // The volume as read, and its dry part with the model's vapour
            // pressure.
            const double typed = typedVolume(g);
            propertySteps(model).vapour(g);
            correctVp(g, typed);
        }
        calcap(g);
        out.search = calcnsMeasuredInModel(g, model);
    });
    if (!searched)
        return out;
    if (out.search != SearchOutcome::Stopped) {
        // Nothing of a search that found no agreement is a result.
        out.status = RunStatus::NoAgreement;
        out.reached = RunStage::Conditions;
        return out;
    }
    s.run(RunStage::AirSupplied, [&] { calcasup(g); });
    return out;
}

RunOutcome runAssumed(Global_Var& g, PropertyModel model)
{
    RunOutcome out = after(runAnalysisConditions(g, model), [&] { return runAssumedEfficiency(g); });
    out = after(out, [&] { return runAirSupplied(g); });
    if (out.ok())
        g.nsMethod = static_cast<int>(AnalysisMethod::Assumed);
    return out;
}

RunOutcome runPredicted(Global_Var& g, PropertyModel model)
{
    RunOutcome out = after(runAnalysisConditions(g, model), [&] { return runPredictedEfficiency(g, model); });
    if (out.ok())
        g.nsMethod = static_cast<int>(AnalysisMethod::Predicted);
    return out;
}

RunOutcome runMeasured(Global_Var& g, PropertyModel model)
{
    RunOutcome out = after(runAnalysisConditions(g, model), [&] { return runMeasuredEfficiency(g, model); });
    if (out.ok())
        g.nsMethod = static_cast<int>(AnalysisMethod::Measured);
    return out;
}

RunOutcome runAnalysis(Global_Var& g, AnalysisMethod method, PropertyModel model)
{
    switch (method) {
    case AnalysisMethod::Assumed:
        return runAssumed(g, model);
    case AnalysisMethod::Predicted:
        return runPredicted(g, model);
    case AnalysisMethod::Measured:
        return runMeasured(g, model);
    }
    return {};
}

RunOutcome runDesignPathChain(Global_Var& g, const PathInfo& path, int maxPasses, PropertyModel model)
{
    RunOutcome out;
    if (refusedByModel(g, model, out))
        return out;
    out.reached = RunStage::Conditions;
    Stages(out).run(RunStage::AirSupplied,
                    [&] { out.loadings = runDesignChain(g, path.choice, maxPasses, model); });
    if (out.ok() && !out.loadings.converged) {
        out.status = RunStatus::NotSettled;
        out.reached = RunStage::Conditions;
    }
    return out;
}

void writeDerivedCaseTexts(Global_Var& g, const PathInfo& path)
{
    const QuantityDef& derived =
        quantity(path.givenLoadings() ? QuantityId::DSat : QuantityId::L);
    for (int i = 0; i < 3; ++i)
        g.*derived.caseTexts[i] =
            resultText(g, derived.caseFields[i], derived.factor, derived.result);
}

RunOutcome runDesign(Global_Var& g, const PathInfo& path, int maxPasses, DerivedTexts texts,
                     PropertyModel model)
{
    RunOutcome out;
    if (refusedByModel(g, model, out))
        return out;
    Stages s(out);
    s.run(RunStage::Conditions, [&] { runDesignConditions(g, model); });
    if (!out.ok())
        return out;
    // The requirement as a volume is worked out as the requirement is typed,
    // from the conditions; a fault there stops no run, as the screen goes on
    // after its message.
    if (path.fixedAir()) {
        try {
            calcVreq(g);
        } catch (const FloatFault&) {
        }
    }
    out = runDesignPathChain(g, path, maxPasses, model);
    if (!out.ok())
        return out;
    if (texts == DerivedTexts::Write)
        writeDerivedCaseTexts(g, path);
    g.DesPath = path.desPath();
    g.EndPath = path.endPath();
    return out;
}

} // namespace korvan
