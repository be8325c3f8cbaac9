#include "InputStep.h"

#include "NumText.h"

namespace korvan {

const char* const tooLargeMessage = "The entered number is too large";

namespace {

bool passes(const Global_Var& g, const Check& check, double shown)
{
    return check.recordTest ? check.recordTest(g) : check.range.accepts(shown);
}

} // namespace

InputOutcome enterInput(Global_Var& g, const QuantityDef& q, Road road, std::string_view text,
                        int caseIndex)
{
    InputOutcome out;
    const NumberReading reading = readNumber(text);
    const double v = reading.value;
    out.value = v;
    if (reading.tooLarge) {
        // No value at all: the record keeps what it holds.
        out.verdict = InputVerdict::Refused;
        out.tooLarge = true;
        out.message = tooLargeMessage;
        return out;
    }
    try {
        if (q.caseTexts)
            g.*q.caseTexts[caseIndex] = std::string(text);
        if (q.store)
            q.store(g, v);
        else
            g.*q.fieldOf(caseIndex) = toDouble(Ext(v) / Ext(q.factor));
        if (q.afterStore)
            q.afterStore(g);
    } catch (const FloatFault& fault) {
        out.verdict = InputVerdict::Fault;
        out.fault = fault.kind();
        out.message = fault.what();
        return out;
    }
    const Check& check = q.check(road);
    if (!passes(g, check, v)) {
        out.verdict = InputVerdict::Refused;
        if (check.message)
            out.message = check.message;
    }
    return out;
}

bool storedAccepted(const Global_Var& g, const QuantityDef& q, Road road, int caseIndex)
{
    const double shown = static_cast<double>(shownValue(g, q, caseIndex));
    return passes(g, q.check(road), shown);
}

} // namespace korvan
