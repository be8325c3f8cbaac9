// The design check: where a run leaves the ground its correlations were
// fitted on, or the range of common dissolved-air-flotation practice, and
// how far the result of the Onda model may lie from the one shown.  The check
// only reads the run record; it never blocks a run or changes a value.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "GlobalVar.h"
#include "PlantFigures.h"
#include "RunType.h"

namespace korvan {

enum class Severity {
    OutsideModel,    // outside the data a correlation was fitted on
    OutsidePractice, // outside common practice (published, or a rule of thumb)
    Note,            // an accuracy remark, given wherever it applies
};

// "outside_model", "outside_practice", "note".
std::string_view severityId(Severity s);

struct Finding {
    std::string id;          // "onda_froude"
    Severity severity = Severity::Note;
    std::string quantity;    // what was checked, with its symbol
    int caseNumber = 0;      // 1..3 for a value of a design case, 0 for a value of the whole run
    double value = 0;        // in the unit of valueText (%, m, kg/m2s, °C, kPa or none)
    std::string valueText;   // the value as shown, with its unit
    std::string range;       // the range it was checked against, as shown
    std::string explanation; // one line: what it means for the result
    std::string source;      // where the range comes from
};

// The findings of a run, in a fixed order (the order of the checks, and
// within a check the case order): one finding for every value that leaves its
// range (a value on a bound is inside), and the accuracy note of the Onda
// model wherever the run used it.  The road is the one the record was last
// walked on, which the record alone cannot tell: nsMethod and DesPath keep
// their codes into the next run of the other road.
// Where the texts are written and the scope is WithPublished (All and this
// note: the check window, the report's check page, `korvan run`), a finished
// run also gets
// the note model_published: the run again in the published property model
// (PropertyModel.h) on a copy of the record, its air supplied (an analysis)
// or each case's depth or efficiency (a design) and its air dissolved at
// saturator conditions against the record's; outside the published model's
// temperatures the note says why there is no published figure.  The record
// is read as a run of the classic model.  The note costs a second run, so it
// is left out where only ids are wanted (FindingTexts::IdsOnly).
std::vector<Finding> checkRun(const Global_Var& g, Road road);
// The same, without the accuracy note (which runs the Onda model twice more):
// the ranges alone, for a curve of many runs; or All with the note
// model_published (above), which runs the record again in the published model.
enum class CheckScope { All, RangesOnly, WithPublished };
std::vector<Finding> checkRun(const Global_Var& g, Road road, CheckScope scope);
// What each finding holds: every text, or only what names it (id, severity,
// case and value; the texts empty, and the accuracy note without its band,
// which is not worked out).  The same findings in the same order either way,
// but for model_published, which only the texts give.
enum class FindingTexts { All, IdsOnly };
std::vector<Finding> checkRun(const Global_Var& g, Road road, CheckScope scope,
                              FindingTexts texts);
// The same into `findings`, whose elements and texts are written over (a
// caller that checks run after run keeps their room).
void checkRun(const Global_Var& g, Road road, CheckScope scope, FindingTexts texts,
              std::vector<Finding>& findings);
// The same with the engineer's plant inputs (PlantFigures.h), of which the
// check reads the suspended solids: with them it also checks the
// air-to-solids ratio of each case.  The overloads without take the
// defaults, which give no suspended solids: no A/S check.  The bubble volume
// concentration is checked either way (it rests on the run alone).
std::vector<Finding> checkRun(const Global_Var& g, Road road, CheckScope scope, FindingTexts texts,
                              const PlantInputs& plant);
void checkRun(const Global_Var& g, Road road, CheckScope scope, FindingTexts texts,
              std::vector<Finding>& findings, const PlantInputs& plant);

// The check's table of ranges, in the order of the checks, as the help's
// tables show them: the help reads its ranges from here.  The Henry's-law
// check has no fixed range: it compares the solubility at saturator
// conditions with the published figure (henryDeviation()).
struct CheckRange {
    std::string_view id;
    Severity severity;
    std::string_view quantity;
    std::string_view range;
    std::string_view source;
};
std::vector<CheckRange> checkRanges();

// The air solubility at saturator conditions by the program's Henry fits
// (fits, mg/L, as the run record holds it in Cseq) against the published
// relations at the same temperature TC [°C], atmospheric pressure Pa,
// absolute saturator pressure Psabs [kPa] and oxygen saturation fr of the
// recycle: deviation = fits / published − 1 (not a number where either is
// not a positive number).
struct HenryDeviation {
    double published = 0, fits = 0, deviation = 0;
};
HenryDeviation henryDeviation(double TC, double Pa, double Psabs, double fr, double fits);
// The same, with the fits worked out at TC, Pa, the gauge pressure Psg and fr.
HenryDeviation henryDeviationAt(double TC, double Pa, double Psg, double fr);
// The temperatures, to 0.1 °C, between 0 and 40 °C within which the
// deviation stays inside the check's 5 % at these pressures: where it holds
// over one interval around the middle of that span; none where it never
// holds there.
std::optional<std::pair<double, double>> henryWithin(double Pa, double Psg, double fr);

// A finding's text as shown where it wraps (the check window, the report's
// page of the check): a number and its per cent sign joined by a no-break
// space, so that "±30 %" never parts across lines.  The findings themselves
// keep plain spaces.
std::string keptTogether(std::string text);

} // namespace korvan
