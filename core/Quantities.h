// Every quantity the engineer types, once: its run-record field (or the three
// case fields of a case family), the unit it is shown in, the factor between
// the shown and the stored value, the formats it is shown in, the range each
// road accepts with the message of a refusal, its key in case files, and
// which analysis methods and design paths take it.  The screens, the case
// files and the command line all take these facts from here.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "DesignChains.h"
#include "GlobalVar.h"
#include "RunType.h"

namespace korvan {

enum class QuantityId {
    TC, Pa, Psg, fr, fQ, Q, Rec, areq, ns, NSat, qs, D, z, a, dp, sigc, Vp, DOm, L, DSat,
};

// Str(value × factor : width : decimals).
struct Format {
    int width = 0, decimals = 0;
};

// The largest magnitude a typed value may have, and the ends of a range that
// has none of its own: a larger number, finite (1.5e308) or not (1e999), is
// refused as too large to hold, never tested against a range.
inline constexpr double largestTyped = 1e308;

// The range a check accepts; the ends are the shown (typed) values.
struct Range {
    double low = -largestTyped, high = largestTyped;
    bool lowIncluded = true, highIncluded = true;
    bool accepts(double shown) const;
};
constexpr Range above(double low) { return {low, largestTyped, false, true}; }
constexpr Range between(double low, bool lowIn, double high, bool highIn)
{
    return {low, high, lowIn, highIn};
}

// How one road tests a typed value.  The message is what a refusal says;
// null where the road's screen refuses without a word.  A message of
// several lines (shown in as many labels) has them separated by '\n'.  A
// test that depends on the record (recordTest) is made after the value is
// stored, on the record, in place of the range.
struct Check {
    bool typed = false;  // the road takes the quantity from the engineer
    Range range = {};
    const char* message = nullptr;
    bool (*recordTest)(const Global_Var& g) = nullptr;
};

struct QuantityDef {
    QuantityId id;
    const char* name;  // the record's name: "TC"; "L" and "DSat" for the case families
    const char* key;   // in case files
    // The field, or for a case family the three case fields and the texts
    // that hold each case as typed.
    RealField field = nullptr;
    const RealField* caseFields = nullptr;
    const TextField* caseTexts = nullptr;
    const char* unit = "";  // as the screens write it: "oC", "kPa", "%", "m3/h"
    double factor = 1;      // shown = stored × factor; typed values are stored / factor
    Format typed;           // in its edit, and in the report as shown back
    Format result;          // where the program computes it (a design result)
    Check analysis, design;
    // Own storing and showing, where the factor cannot say it (the volume is
    // read moist and stored dry); both may throw FloatFault.
    void (*store)(Global_Var&, double typed) = nullptr;
    double (*shown)(const Global_Var&) = nullptr;
    // A value derived from the one stored, worked out as it is stored.
    void (*afterStore)(Global_Var&) = nullptr;
    // Its name as an axis or a list of inputs shows it: "Temperature".
    const char* title = "";
    // The report cells where each road's report prints the value as typed:
    // one, or the three cases' of a case family; none where the road's
    // report does not print it as typed (the measured readings).
    std::array<const char*, 3> analysisCells = {}, designCells = {};

    bool isCaseFamily() const { return caseFields != nullptr; }
    const Check& check(Road road) const { return road == Road::Analysis ? analysis : design; }
    // The field of case 0..2 (the one field of a quantity that is no family).
    RealField fieldOf(int caseIndex = 0) const;
    // The cell of case 0..2 where the road's report prints the value as
    // typed; on the design road the value that stands for all three cases
    // names the first case's cell.  Null for none.
    const char* reportCell(Road road, int caseIndex = 0) const;
};

// Every typed quantity, in the order the screens ask for them.
std::span<const QuantityDef> quantities();
const QuantityDef& quantity(QuantityId id);
// By case-file key; the saturator diameter is D on the analysis road and the
// three DSat on the design road.  Null for an unknown key or a key the road
// does not take.
const QuantityDef* quantityByKey(std::string_view key, Road road);
// By record field, a case field included (DSat2 is DSat).  Null for a field
// nobody types.
const QuantityDef* quantityOfField(RealField field);

// What a run needs from the engineer, in the order the screens ask for it.
// An analysis: the conditions, the recycle ratio and raw water saturation,
// then the method's own inputs.  A design: the conditions and the raw water,
// the recycle ratio or the air requirement, the efficiency or the depth,
// the number of saturators, the three loadings or diameters, the packing.
std::vector<QuantityId> analysisInputs(AnalysisMethod method);
std::vector<QuantityId> designInputs(const DesignChoice& choice);

// The value a quantity shows: stored × factor in extended precision, or the
// quantity's own showing.  May throw FloatFault.
long double shownValue(const Global_Var& g, const QuantityDef& q, int caseIndex = 0);
// Str of the shown value in the quantity's typed format.
std::string shownText(const Global_Var& g, const QuantityDef& q, int caseIndex = 0);

// A computed quantity that several places show alike (results, report),
// with its unit as the screens write it ("mg/L"; empty for none).
struct ResultFormat {
    RealField field;
    double factor;
    Format format;
    const char* unit = "";
};
namespace results {
// The conditions and solubilities both roads show alike.
inline constexpr ResultFormat TK = {&Global_Var::TK, 1, {6, 2}, "K"};
inline constexpr ResultFormat Psabs = {&Global_Var::Psabs, 1, {5, 1}, "kPa"};
inline constexpr ResultFormat HO = {&Global_Var::HO, 1, {4, 1}, ""};
inline constexpr ResultFormat HN = {&Global_Var::HN, 1, {4, 1}, ""};
inline constexpr ResultFormat CaOeq = {&Global_Var::CaOeq, 1, {4, 1}, "mg/L"};
inline constexpr ResultFormat CaNeq = {&Global_Var::CaNeq, 1, {4, 1}, "mg/L"};
inline constexpr ResultFormat Caeq = {&Global_Var::Caeq, 1, {4, 1}, "mg/L"};
inline constexpr ResultFormat CaO = {&Global_Var::CaO, 1, {4, 1}, "mg/L"};
// The actual nitrogen solubility: the water is taken as saturated with
// nitrogen.
inline constexpr ResultFormat CaN = CaNeq;
inline constexpr ResultFormat Ca = {&Global_Var::Ca, 1, {4, 1}, "mg/L"};
inline constexpr ResultFormat ysO = {&Global_Var::ysO, 100, {4, 1}, "%"};
inline constexpr ResultFormat ysN = {&Global_Var::ysN, 100, {4, 1}, "%"};
inline constexpr ResultFormat CsOeq = {&Global_Var::CsOeq, 1, {5, 1}, "mg/L"};
inline constexpr ResultFormat CsNeq = {&Global_Var::CsNeq, 1, {5, 1}, "mg/L"};
inline constexpr ResultFormat Cseq = {&Global_Var::Cseq, 1, {5, 1}, "mg/L"};
// The leaving concentrations, the efficiency and the air.
inline constexpr ResultFormat CsO = {&Global_Var::CsO, 1, {5, 1}, "mg/L"};
inline constexpr ResultFormat CsN = {&Global_Var::CsN, 1, {5, 1}, "mg/L"};
inline constexpr ResultFormat Cs = {&Global_Var::Cs, 1, {5, 1}, "mg/L"};
inline constexpr ResultFormat ns = {&Global_Var::ns, 100, {5, 1}, "%"};
inline constexpr ResultFormat asup = {&Global_Var::asup, 1, {4, 1}, "mg/L"};
inline constexpr ResultFormat Rec = {&Global_Var::Rec, 100, {4, 1}, "%"};
inline constexpr ResultFormat Vreq = {&Global_Var::Vreq, 1, {4, 1}, "mL/L"};
} // namespace results
// The same format for another field (a case field of the quantity).
constexpr ResultFormat withField(const ResultFormat& r, RealField field)
{
    return {field, r.factor, r.format, r.unit};
}
std::string resultText(const Global_Var& g, const ResultFormat& r);
std::string resultText(const Global_Var& g, RealField field, double factor, Format format);

} // namespace korvan
