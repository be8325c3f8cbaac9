#include "InputStep.h"

#include <cmath>

#include "NumText.h"

namespace korvan {

const char* const tooLargeMessage = "The entered number is too large";
// A number nearer 0 than a double holds is read as 0; where 0 is refused the
// range's message would be false for what was typed.
const char* const tooSmallMessage = "The entered number is too small: nearer 0 than 2.2e-308, it reads as 0";

namespace {

bool passes(const Global_Var& g, const Check& check, double shown)
{
    return check.recordTest ? check.recordTest(g) : check.range.accepts(shown);
}

bool tooLarge(const NumberReading& reading)
{
    return reading.tooLarge || std::fabs(reading.value) > largestTyped;
}

// A refusal before anything is stored: the record keeps what it holds.
InputOutcome refusedUnstored(double value, bool large, const char* message)
{
    InputOutcome out;
    out.verdict = InputVerdict::Refused;
    out.value = value;
    out.tooLarge = large;
    if (message)
        out.message = message;
    return out;
}

} // namespace

bool tooLargeToHold(std::string_view text) { return tooLarge(readNumber(text)); }

InputOutcome enterInput(Global_Var& g, const QuantityDef& q, Road road, std::string_view text,
                        int caseIndex)
{
    const NumberReading reading = readNumber(text);
    const double v = reading.value;
    if (tooLarge(reading))
        return refusedUnstored(v, true, tooLargeMessage);
    InputOutcome out;
    out.value = v;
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
        if (reading.tooSmall)
            out.message = tooSmallMessage;
        else if (check.message)
            out.message = check.message;
    }
    return out;
}

InputOutcome enterNumber(Global_Var& g, const QuantityDef& q, Road road, double value,
                         int caseIndex)
{
    if (std::isnan(value))
        return refusedUnstored(value, false, q.check(road).message);
    if (std::isinf(value))
        return refusedUnstored(value, true, tooLargeMessage);
    char text[kShortestRoom];
    return enterInput(g, q, road, std::string_view(text, std::size_t(writeShortest(text, value) - text)),
                      caseIndex);
}

bool storedAccepted(const Global_Var& g, const QuantityDef& q, Road road, int caseIndex)
{
    const double shown = static_cast<double>(shownValue(g, q, caseIndex));
    return passes(g, q.check(road), shown);
}

} // namespace korvan
