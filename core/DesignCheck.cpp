#include "DesignCheck.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <span>

#include "AirSolubility.h"
#include "Checked.h"
#include "Onda.h"
#include "PathTable.h"
#include "PlantFigures.h"
#include "PropertyModel.h"
#include "PublishedSolubility.h"
#include "Runs.h"

namespace korvan {

namespace {

constexpr double kGravity = 9.81;

// How a design path reached its result, from the path table: no path
// where DesPath holds no path's code (the design road has not reached its
// results).
struct PathTraits {
    bool known = false;
    bool fixedAir = false;
    bool fixedDepth = false;
};

PathTraits pathTraits(std::int32_t desPath)
{
    const PathInfo* path = pathByCode(desPath);
    if (!path)
        return {};
    return {.known = true, .fixedAir = path->fixedAir(), .fixedDepth = path->fixedDepth()};
}

// A short number in plain notation where it reads well and in exponent form
// ("2.5e-9") where it does not; "." always.
std::string shortNumber(double v, int digits = 3)
{
    char buf[48];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, digits);
    std::string s(buf, r.ptr);
    // "e-09" reads "e-9", "e+03" reads "e3".
    if (const auto e = s.find('e'); e != std::string::npos) {
        std::string mantissa = s.substr(0, e), exponent = s.substr(e + 1);
        const bool negative = exponent[0] == '-';
        exponent.erase(0, 1);
        while (exponent.size() > 1 && exponent[0] == '0')
            exponent.erase(0, 1);
        s = mantissa + "e" + (negative ? "-" : "") + exponent;
    }
    return s;
}

// v with that many decimals, "." always (std::to_chars follows no locale);
// a value that rounds to zero is written without a sign.
std::string fixed(double v, int decimals)
{
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    std::string s(buf, r.ptr);
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos)
        s.erase(0, 1);
    return s;
}

bool readsZero(const std::string& s) { return s.find_first_not_of("-0.") == std::string::npos; }

// How a checked value is written: in plain notation with a number of
// decimals, or as shortNumber() writes it with a number of significant
// digits; then its unit.
struct Format {
    bool significant; // digits are significant digits, else decimals
    int digits;
    const char* unit; // " m", or "" for a pure number
};

std::string inFormat(double v, bool significant, int digits)
{
    return significant ? shortNumber(v, digits) : fixed(v, digits);
}

// The value in its format, with as many more digits as it takes to read
// differently from the bound it leaves (a value rounded to its bound would
// read as inside) and, where it is not zero, to read as not zero.  Rounding
// keeps the order of two numbers, so a text that differs from the bound's
// lies on the value's side of it.
std::string beyondBound(double v, double bound, const Format& f)
{
    constexpr int kMost = 17;
    for (int d = f.digits; d <= kMost; ++d) {
        const std::string s = inFormat(v, f.significant, d);
        if (s != inFormat(bound, f.significant, d) && !(v != 0 && readsZero(s)))
            return s + f.unit;
    }
    // A value too small for plain notation.
    return shortNumber(v) + f.unit;
}

struct Range {
    double low, high; // inclusive
    bool holds(double v) const { return v >= low && v <= high; }
    double boundLeft(double v) const { return v < low ? low : high; }
};

struct RangeCheck {
    const char* id;
    Severity severity;
    const char* quantity;
    Range range;
    const char* rangeText;
    const char* explanation;
    const char* source;
    Format format;
};

constexpr Format kNumber{true, 3, ""};
constexpr Format kCelsius{false, 1, " \u00b0C"};
constexpr Format kPercent{false, 1, " %"};

constexpr const char* kOndaSource =
    "Onda, Takeuchi, Okumoto 1968 (J. Chem. Eng. Japan 1:56), ranges as quoted in later reviews";
constexpr const char* kHendricks =
    "Hendricks 2011, Fundamentals of Water Treatment Unit Processes, Table 8.4 (packed saturators)";
constexpr const char* kNoSource = "a rule of thumb; no published source found";

const RangeCheck kReynolds = {
    "onda_reynolds", Severity::OutsideModel, "Liquid Reynolds number L/(a\u00b7\u03bc)",
    {0.04, 500}, "0.04\u2013500",
    "The wetted area and film coefficients are extrapolated beyond the flows Onda fitted; "
    "the predicted efficiency or depth may be far off.",
    kOndaSource, kNumber};
const RangeCheck kWeber = {
    "onda_weber", Severity::OutsideModel, "Liquid Weber number L\u00b2/(\u03c1\u00b7\u03c3\u00b7a)",
    {1.2e-8, 0.27}, "1.2e-8\u20130.27",
    "The wetted area is extrapolated beyond the loadings Onda fitted; "
    "the predicted efficiency or depth may be far off.",
    kOndaSource, kNumber};
const RangeCheck kFroude = {
    "onda_froude", Severity::OutsideModel, "Liquid Froude number L\u00b2\u00b7a/(\u03c1\u00b2\u00b7g)",
    {2.5e-9, 1.8e-2}, "2.5e-9\u20131.8e-2",
    "The wetted area is extrapolated beyond the loadings Onda fitted (a high value means a "
    "heavily loaded bed); the predicted efficiency or depth may be far off.",
    kOndaSource, kNumber};
const RangeCheck kWettability = {
    "onda_wettability", Severity::OutsideModel, "Packing wettability \u03c3c/\u03c3",
    {0.3, 2}, "0.3\u20132",
    "The packing material wets differently from the packings Onda fitted; "
    "the wetted area may be far off.",
    kOndaSource, kNumber};
// Onda compared his predicted heights with columns of at most 1.0 m: an
// accuracy remark about that comparison, with no direction.
constexpr double kOndaColumns = 1.0; // m
const RangeCheck kBedDepth = {
    "onda_bed_depth", Severity::Note, "Packing depth z",
    {0, kOndaColumns}, "(Onda's comparison columns: up to 1.0 m)",
    "Onda's comparison columns were at most 1.0 m high; beyond that his predicted heights "
    "agreed less well than \u00b130 % (the accuracy note widens its band to match).",
    "Onda 1968, p. 60", {false, 3, " m"}};
const RangeCheck kWaterTemperature = {
    "water_properties_temperature", Severity::OutsideModel, "Water temperature TC",
    {0, 40}, "0\u201340 \u00b0C (viscosity within 2 % of IAPWS)",
    "The viscosity fit leaves the published values outside this range (\u221217 % at 50 \u00b0C), "
    "so the wetted area, film coefficients and diffusivities are off.",
    "IAPWS 2008 viscosity vs the program's cubic", kCelsius};
const RangeCheck kPressure = {
    "practice_saturator_pressure", Severity::OutsidePractice, "Saturator pressure Psg",
    {350, 620}, "350\u2013620 kPa gauge (typically 485)",
    "Outside the pressures packed saturators are run at: check the air demand and the "
    "ratings of the pump and the vessel.",
    kHendricks, {false, 0, " kPa"}};
const RangeCheck kRecycle = {
    "practice_recycle", Severity::OutsidePractice, "Recycle ratio",
    {6, 30}, "6\u201330 % (typically 6\u201312 %)",
    "Outside the recycle ratios of packed-saturator plants: a low ratio may bring too little "
    "air, a high one dilutes the flow and loads the saturator.",
    kHendricks, kPercent};
const RangeCheck kEfficiency = {
    "practice_efficiency", Severity::OutsidePractice, "Saturator efficiency",
    {80, 95}, "80\u201395 % (a rule of thumb)",
    "Outside what packed saturators usually reach: check the packing, its depth and the loading.",
    kNoSource, kPercent};
const RangeCheck kLoading = {
    "practice_loading", Severity::OutsidePractice, "Hydraulic loading L",
    {10, 22.2}, "10\u201322.2 kg/m2s (36\u201380 m/h, a rule of thumb)",
    "Outside the usual loadings of packed saturators: a light loading wets the packing poorly, "
    "a heavy one brings the bed near flooding.",
    kNoSource, {false, 1, " kg/m2s"}};

// What the saturator delivers to the flotation tank (PlantFigures.h): the
// bubbles' volume in the contact zone, and the air per mass of solids where
// the engineer gives the raw water's suspended solids.
const RangeCheck kBubbleVolume = {
    "practice_bubble_volume", Severity::OutsidePractice, "Bubble volume concentration \u03c6b",
    {5000, 10000}, "5000\u201310000 ppm (a rule of thumb)",
    "Outside the bubble volumes DAF contact zones are usually run at: fewer bubbles may leave "
    "flocs unfloated, many more cost recycle flow and energy for little gain.",
    kNoSource, {false, 0, " ppm"}};
const RangeCheck kAirToSolids = {
    "practice_air_to_solids", Severity::OutsidePractice, "Air-to-solids ratio A/S",
    {0.009, largestTyped}, "at least 0.009",
    "Less air than the solids need for a reliable flotation: raise the air supplied (recycle "
    "ratio or pressure), or check the suspended solids given.",
    "Water Sci. Technol. 36(12):223 (1997), bench flotation of waste activated sludge: a "
    "minimum A/S of 0.009 for reliable operation",
    kNumber};

// The Henry's-law check: the air the program's fits dissolve at saturator
// conditions against the published relations.
constexpr double kHenryTolerance = 0.05;
constexpr const char* kHenryId = "henry_temperature";
constexpr const char* kHenryQuantity = "Water temperature TC";
constexpr const char* kHenryRange = "saturator solubility within 5 % of published data";
constexpr const char* kHenrySource = "Benson & Krause 1984 (O2), Hamme & Emerson 2004 (N2)";

const char* const kAccuracySource = "Onda 1968, pp. 56\u201357";
const char* const kDeepAccuracySource = "Onda 1968, pp. 56\u201357 and p. 60";

const RangeCheck* const kRangeTable[] = {&kReynolds,  &kWeber,    &kFroude,   &kWettability,
                                    &kBedDepth,  &kWaterTemperature,
                                    &kPressure,  &kRecycle,  &kEfficiency, &kLoading,
                                    &kBubbleVolume, &kAirToSolids};

// The fits' air solubility at saturator conditions, by the program's own
// steps; not a number where they fault.
double fitsSolubility(double TC, double Pa, double Psg, double fr)
{
    Global_Var g;
    g.TC = TC, g.Pa = Pa, g.Psg = Psg, g.fr = fr;
    try {
        runAirSolubility(g);
    } catch (const FloatFault&) {
        return std::nan("");
    }
    return g.Cseq;
}

class Checker {
public:
    Checker(const Global_Var& g, Road road, CheckScope scope, FindingTexts texts,
            std::vector<Finding>& findings, const PlantInputs& plant)
        : m_g(g), m_road(road), m_scope(scope), m_texts(texts == FindingTexts::All),
          m_findings(findings), m_plant(plant)
    {
    }

    void run();

private:
    void test(const RangeCheck& c, int caseNumber, double value);
    void henry();
    void accuracyNote();
    void accuracyIds();
    void publishedNote();
    void plantRanges();

    const Global_Var& m_g;
    Road m_road;
    CheckScope m_scope;
    bool m_texts;
    std::vector<Finding>& m_findings;
    const PlantInputs& m_plant;
    std::size_t m_count = 0;

    // The next finding, written over an earlier one where there is one.
    Finding& next(const char* id, Severity severity, int caseNumber, double value)
    {
        if (m_count == m_findings.size())
            m_findings.emplace_back();
        Finding& f = m_findings[m_count++];
        f.id.assign(id);
        f.severity = severity;
        f.caseNumber = caseNumber;
        f.value = value;
        return f;
    }
    static void setTexts(Finding& f, const char* quantity, std::string valueText, std::string_view range,
                         std::string_view explanation, const char* source)
    {
        f.quantity.assign(quantity);
        f.valueText = std::move(valueText);
        f.range.assign(range);
        f.explanation.assign(explanation);
        f.source.assign(source);
    }
    static void noTexts(Finding& f)
    {
        f.quantity.clear();
        f.valueText.clear();
        f.range.clear();
        f.explanation.clear();
        f.source.clear();
    }
};

void Checker::test(const RangeCheck& c, int caseNumber, double value)
{
    // A value that is not a number never came from a finished run: nothing to check.
    if (!std::isfinite(value) || c.range.holds(value))
        return;
    Finding& f = next(c.id, c.severity, caseNumber, value);
    if (m_texts)
        setTexts(f, c.quantity, beyondBound(value, c.range.boundLeft(value), c.format), c.rangeText,
                 c.explanation, c.source);
    else
        noTexts(f);
}

// The run's air solubility at saturator conditions against the published
// figure at its temperature, pressures and recycle saturation.
void Checker::henry()
{
    const Global_Var& g = m_g;
    const HenryDeviation d = henryDeviation(g.TC, g.Pa, g.Psabs, g.fr, g.Cseq);
    if (!std::isfinite(d.deviation) || std::fabs(d.deviation) <= kHenryTolerance)
        return;
    Finding& f = next(kHenryId, Severity::OutsideModel, 0, g.TC);
    if (!m_texts) {
        noTexts(f);
        return;
    }
    const Format mgL{false, 1, " mg/L"};
    const std::string off = beyondBound(std::fabs(d.deviation) * 100, kHenryTolerance * 100, kPercent);
    std::string range = kHenryRange;
    // The temperature reads on its side of the edge the range names (just
    // past an edge of 24.0 °C it reads 24.01 °C, not 24.0 °C).
    std::string temperature = fixed(g.TC, 1) + " \u00b0C";
    if (const auto within = henryWithin(g.Pa, g.Psg, g.fr)) {
        range += " (here " + fixed(within->first, 1) + "\u2013" + fixed(within->second, 1) + " \u00b0C)";
        temperature = beyondBound(g.TC, g.TC < within->first ? within->first : within->second, kCelsius);
    }
    const std::string explanation =
        "Henry fits: " + beyondBound(d.fits, d.published, mgL) + " of air at saturator "
        + "conditions, " + off + (d.deviation < 0 ? " below" : " above") + " the published "
        + inFormat(d.published, false, 1) + " mg/L at " + temperature
        + "; results built on it are off as much.";
    setTexts(f, kHenryQuantity, temperature, range, explanation, kHenrySource);
}

void Checker::run()
{
    const Global_Var& g = m_g;
    const bool design = m_road == Road::Design;
    const PathTraits path = design ? pathTraits(g.DesPath) : PathTraits{};
    const bool analysed = !design && g.nsMethod >= 1 && g.nsMethod <= 3;
    const bool predicted = !design && g.nsMethod == 2;
    const bool onda = predicted || path.known;

    // The loadings the Onda model ran on: one, or one per case.
    struct Loading {
        int caseNumber;
        double L;
    };
    Loading loadingList[3];
    std::size_t loadingCount = 0;
    if (predicted)
        loadingList[loadingCount++] = {0, g.L};
    else if (path.known)
        for (int i = 0; i < 3; ++i)
            loadingList[loadingCount++] = {i + 1, g.*cases::L[i]};
    const std::span<const Loading> loadings(loadingList, loadingCount);

    for (const Loading& l : loadings)
        test(kReynolds, l.caseNumber, l.L / (g.a * g.vis));
    for (const Loading& l : loadings)
        test(kWeber, l.caseNumber, l.L * l.L / (g.rho * g.sig * g.a));
    for (const Loading& l : loadings)
        test(kFroude, l.caseNumber, l.L * l.L * g.a / (g.rho * g.rho * kGravity));
    if (onda)
        test(kWettability, 0, g.sigc / g.sig);

    // The depth: typed for an analysis and the fixed-depth paths, a result
    // of each case on the fixed-efficiency paths.
    if (predicted || (path.known && path.fixedDepth))
        test(kBedDepth, 0, g.z);
    else if (path.known)
        for (int i = 0; i < 3; ++i)
            test(kBedDepth, i + 1, g.*cases::z[i]);

    // The water properties enter only the Onda model; the solubilities every run.
    if (onda)
        test(kWaterTemperature, 0, g.TC);
    henry();
    test(kPressure, 0, g.Psg);

    // The value tested is the percentage itself.
    // The recycle ratio: typed on an analysis and on the fixed-ratio paths,
    // one ratio for the air requirement with a fixed efficiency, one per case
    // for the air requirement with a fixed depth.
    if (analysed || (path.known && !(path.fixedAir && path.fixedDepth)))
        test(kRecycle, 0, g.Rec * 100);
    else if (path.known)
        for (int i = 0; i < 3; ++i)
            test(kRecycle, i + 1, g.*cases::r[i] * 100);

    // The efficiency: one for an analysis and the fixed-efficiency paths, one
    // per case at a fixed depth.
    if (analysed || (path.known && !path.fixedDepth))
        test(kEfficiency, 0, g.ns * 100);
    else if (path.known)
        for (int i = 0; i < 3; ++i)
            test(kEfficiency, i + 1, g.*cases::ns[i] * 100);

    for (const Loading& l : loadings)
        test(kLoading, l.caseNumber, l.L);
    plantRanges();

    if (onda && m_scope != CheckScope::RangesOnly) {
        if (m_texts)
            accuracyNote();
        else
            accuracyIds();
    }
    // The published model's figures are worked out only where the texts
    // are written: a caller that takes ids alone runs no second model.
    if (m_texts && m_scope == CheckScope::WithPublished && (analysed || path.known))
        publishedNote();
    m_findings.resize(m_count);
}

// The bubble volume concentration and the air-to-solids ratio of each case
// (one for the run where every case supplies the same air: all but the
// fixed-depth paths of a fixed recycle ratio).  The A/S only where the
// suspended solids are given.
void Checker::plantRanges()
{
    const Global_Var& g = m_g;
    std::optional<RunType> kind;
    if (m_road == Road::Design) {
        if (const PathInfo* p = pathByCode(g.DesPath))
            kind = RunType::design(p->code);
    } else if (g.nsMethod >= 1 && g.nsMethod <= 3) {
        kind = RunType::analysis(static_cast<AnalysisMethod>(g.nsMethod));
    }
    if (!kind)
        return;
    const bool perCase = !kind->isAnalysis() && pathOf(kind->path).fixedDepth() && !pathOf(kind->path).fixedAir();
    const std::optional<double> tss = m_plant.suspendedSolids_mg_L;
    const bool solids = tss && std::isfinite(*tss) && *tss > 0 && *tss <= largestTyped;
    double asup[3];
    const std::size_t count = suppliedAir(g, *kind, asup);
    const std::size_t n = perCase ? count : 1;
    try {
        for (std::size_t i = 0; i < n; ++i)
            test(kBubbleVolume, perCase ? int(i) + 1 : 0,
                 toDouble(plant::bubbleVolume_mL_L(asup[i], g.TK, g.Pa) * 1000));
        for (std::size_t i = 0; solids && i < n; ++i)
            test(kAirToSolids, perCase ? int(i) + 1 : 0, toDouble(plant::airToSolids(asup[i], *tss)));
    } catch (const FloatFault&) {
        // A run whose figures fault has none to check.
    }
}

// How far the Onda model's kL·aw may lie from the truth for a bed of depth z:
// ±20 %, and ±30 % for a bed deeper than Onda's comparison columns.
double accuracySpread(double z) { return z > kOndaColumns ? 0.3 : 0.2; }

// The result with the transfer rate kL·aw of the Onda model taken its spread
// low and high, recomputed with the model's own steps on a copy of the
// record.  Both gases' film coefficients are scaled; the depth-form leaving
// concentrations and the depth both depend on kL only through kL·aw.
void Checker::accuracyNote()
{
    const Global_Var& g = m_g;
    auto band = [](double spread) {
        return std::string(" for kL\u00b7aw \u00b1") + fixed(spread * 100, 0) + " %)";
    };
    auto note = [&](int caseNumber, const char* what, double value, std::string valueText,
                    std::string range, double spread) {
        Finding& f = next("model_accuracy", Severity::Note, caseNumber, value);
        f.quantity.assign(what);
        f.valueText = std::move(valueText);
        f.range = std::move(range);
        if (spread > 0.2) {
            f.explanation.assign(
                "Onda gives kL\u00b7aw as good to about \u00b120 %, but his predictions agreed less "
                "well than \u00b130 % for columns over 1.0 m: for this bed the band is \u00b130 %.");
            f.source.assign(kDeepAccuracySource);
        } else {
            f.explanation.assign(
                "Onda gives kL\u00b7aw, his film coefficient with the wetted area it was fitted with, "
                "as good to about \u00b120 %: the result may lie anywhere in this band.");
            f.source.assign(kAccuracySource);
        }
    };
    auto efficiencyText = [&](double ns) { return "efficiency " + fixed(ns * 100, 1) + " %"; };
    auto efficiencyBand = [&](double lo, double hi, double spread) {
        return "(" + fixed(lo * 100, 0) + "\u2013" + fixed(hi * 100, 0) + " %" + band(spread);
    };
    auto depthText = [&](double z) { return "depth " + fixed(z, 2) + " m"; };
    auto depthBand = [&](double lo, double hi, double spread) {
        return "(" + fixed(lo, 2) + "\u2013" + fixed(hi, 2) + " m" + band(spread);
    };
    const std::string noBand = "(no band: the model cannot be recomputed for this record)";

    if (m_road == Road::Analysis) {
        const double spread = accuracySpread(g.z);
        std::optional<double> low, high;
        try {
            for (double f : {1 - spread, 1 + spread}) {
                Global_Var c = g;
                c.kLO *= f;
                c.kLN *= f;
                calcCsFromDepth(c);
                calcnsFromCs(c);
                (f < 1 ? low : high) = c.ns;
            }
        } catch (const FloatFault&) {
            low.reset();
        }
        note(0, "Saturator efficiency", g.ns * 100, efficiencyText(g.ns),
             low ? efficiencyBand(*low, *high, spread) : noBand, spread);
        return;
    }

    const bool fixedDepth = pathTraits(g.DesPath).fixedDepth;
    double spread[3];
    for (int i = 0; i < 3; ++i)
        spread[i] = accuracySpread(fixedDepth ? g.z : g.*cases::z[i]);
    Global_Var c[2] = {g, g};
    bool computed = true;
    try {
        for (int k = 0; k < 2; ++k) {
            for (int i = 0; i < 3; ++i) {
                const double f = k == 0 ? 1 - spread[i] : 1 + spread[i];
                c[k].*cases::kLO[i] *= f;
                c[k].*cases::kLN[i] *= f;
            }
            if (fixedDepth) {
                calcCsFromDepthCases(c[k]);
                calcnsFromCsCases(c[k]);
            } else {
                calcz(c[k]);
            }
        }
    } catch (const FloatFault&) {
        computed = false;
    }
    for (int i = 0; i < 3; ++i) {
        if (fixedDepth) {
            const double ns = g.*cases::ns[i];
            note(i + 1, "Saturator efficiency", ns * 100, efficiencyText(ns),
                 computed ? efficiencyBand(c[0].*cases::ns[i], c[1].*cases::ns[i], spread[i]) : noBand,
                 spread[i]);
        } else {
            // A smaller transfer rate needs a deeper bed.
            const double z = g.*cases::z[i];
            note(i + 1, "Packing depth", z, depthText(z),
                 computed ? depthBand(c[1].*cases::z[i], c[0].*cases::z[i], spread[i]) : noBand,
                 spread[i]);
        }
    }
}

// The accuracy notes as accuracyNote() gives them, without their texts and
// bands.
void Checker::accuracyIds()
{
    const Global_Var& g = m_g;
    auto note = [&](int caseNumber, double value) {
        noTexts(next("model_accuracy", Severity::Note, caseNumber, value));
    };
    if (m_road == Road::Analysis) {
        note(0, g.ns * 100);
        return;
    }
    const bool fixedDepth = pathTraits(g.DesPath).fixedDepth;
    for (int i = 0; i < 3; ++i)
        note(i + 1, fixedDepth ? g.*cases::ns[i] * 100 : g.*cases::z[i]);
}

constexpr const char* kPublishedId = "model_published";
constexpr const char* kPublishedSource =
    "Benson & Krause 1984 (O2), Hamme & Emerson 2004 (N2), Wagner & Pruss 1993 (vapour pressure), "
    "Tanaka et al. 2001 (density), IAPWS R12-08 (viscosity), IAPWS R1-76 (surface tension)";

// "5.5 % more air supplied (7.09 against 6.70 mg/L)": the published figure
// against the classic one.  The share is the deviation of the classic figure
// from the published one (1 - classic / published), as the comparisons
// against published data state it: 5.5 % more means the classic figure lies
// 5.5 % below the published one.
std::string comparison(const char* what, double published, double classic, int decimals,
                       const char* unit)
{
    const double share = (1 - classic / published) * 100;
    const std::string amount = fixed(std::fabs(share), 1);
    const std::string side = readsZero(amount) ? " % more " : share < 0 ? " % less " : " % more ";
    return amount + side + what + " (" + fixed(published, decimals) + " against "
           + fixed(classic, decimals) + unit + ")";
}

// The run again in the published model, on a copy of the record, and its
// headline results beside the record's: the air dissolved at saturator
// conditions, and the air supplied of an analysis or each case's depth or
// efficiency of a design.  The run itself is not touched.
void Checker::publishedNote()
{
    const Global_Var& g = m_g;
    const bool design = m_road == Road::Design;
    auto missing = [&](std::string valueText, std::string range, std::string why, double value) {
        Finding& f = next(kPublishedId, Severity::Note, 0, value);
        setTexts(f, "Published property model", std::move(valueText), range,
                 "No published figure for this run: " + why, kPublishedSource);
    };
    if (!modelRefusal(PropertyModel::Published, g.TC).empty()) {
        const double bound = g.TC < kPublishedLowestTC ? kPublishedLowestTC : kPublishedHighestTC;
        missing("water temperature " + beyondBound(g.TC, bound, kCelsius),
                "published model: " + publishedRangeText(),
                "the published model holds for " + publishedRangeText()
                    + " only (the range of Hamme & Emerson's nitrogen measurements, the narrowest "
                      "of its sources).",
                g.TC);
        return;
    }
    Global_Var p = g;
    const PathInfo* path = design ? pathByCode(g.DesPath) : nullptr;
    const RunOutcome out =
        design ? runDesign(p, *path, kMaxLoadingPasses, DerivedTexts::Skip, PropertyModel::Published)
               : runAnalysis(p, static_cast<AnalysisMethod>(g.nsMethod), PropertyModel::Published);
    if (!out.ok()) {
        missing("none", "", "the published run did not finish"
                    + (out.message.empty() ? std::string(".") : ": " + out.message), 0);
        return;
    }
    const std::string solubility =
        comparison("air dissolved at saturator conditions", p.Cseq, g.Cseq, 1, " mg/L");
    // One headline result: published against classic, in its unit.
    auto headline = [&](int caseNumber, const char* quantity, const char* what, double pub,
                        double classic, int decimals, const char* unit) {
        Finding& f = next(kPublishedId, Severity::Note, caseNumber, pub);
        setTexts(f, quantity, fixed(pub, decimals) + unit, "(classic " + fixed(classic, decimals) + unit + ")",
                 "Published data give " + comparison(what, pub, classic, decimals, unit) + " and " + solubility
                     + "; the run's results stay those of the program's own model.",
                 kPublishedSource);
    };
    if (!design) {
        headline(0, "Excess air supplied (published model)", "air supplied", p.asup, g.asup, 2, " mg/L");
        return;
    }
    for (int i = 0; i < 3; ++i) {
        if (path->fixedDepth())
            headline(i + 1, "Saturator efficiency (published model)", "efficiency", p.*cases::ns[i] * 100,
                     g.*cases::ns[i] * 100, 2, " %");
        else
            headline(i + 1, "Packing depth (published model)", "depth", p.*cases::z[i], g.*cases::z[i], 3,
                     " m");
    }
}

} // namespace

std::string_view severityId(Severity s)
{
    switch (s) {
    case Severity::OutsideModel:
        return "outside_model";
    case Severity::OutsidePractice:
        return "outside_practice";
    case Severity::Note:
        break;
    }
    return "note";
}

std::vector<CheckRange> checkRanges()
{
    std::vector<CheckRange> rows;
    for (const RangeCheck* c : kRangeTable) {
        if (c == &kPressure)
            rows.push_back({kHenryId, Severity::OutsideModel, kHenryQuantity, kHenryRange, kHenrySource});
        rows.push_back({c->id, c->severity, c->quantity, c->rangeText, c->source});
    }
    return rows;
}

HenryDeviation henryDeviation(double TC, double Pa, double Psabs, double fr, double fits)
{
    HenryDeviation d;
    d.fits = fits;
    d.published = published::saturatorSolubility(TC, Pa, Psabs, fr).air;
    d.deviation = d.published > 0 && fits > 0 ? fits / d.published - 1 : std::nan("");
    return d;
}

HenryDeviation henryDeviationAt(double TC, double Pa, double Psg, double fr)
{
    return henryDeviation(TC, Pa, Pa + Psg, fr, fitsSolubility(TC, Pa, Psg, fr));
}

std::optional<std::pair<double, double>> henryWithin(double Pa, double Psg, double fr)
{
    // In tenths of a degree over 0..40 °C.  The deviation is a smooth arch
    // over the span (the fits bend away from the published curve on both
    // sides of a middle temperature): a scan every 2 °C finds its best
    // point, and halving finds each edge to the tenth.
    constexpr int kLast = 400, kStep = 20;
    auto off = [&](int tenths) { return std::fabs(henryDeviationAt(tenths / 10.0, Pa, Psg, fr).deviation); };
    auto inside = [&](int tenths) {
        const double d = off(tenths);
        return std::isfinite(d) && d <= kHenryTolerance;
    };
    int best = -1;
    double bestOff = 0;
    for (int t = 0; t <= kLast; t += kStep)
        if (const double d = off(t); std::isfinite(d) && (best < 0 || d < bestOff))
            best = t, bestOff = d;
    if (best < 0 || !inside(best))
        return std::nullopt;
    // From a tenth inside towards the end of the span (direction ±1): the
    // last tenth inside.
    auto edge = [&](int in, int direction) {
        const int end = direction < 0 ? 0 : kLast;
        while (in != end && inside(std::clamp(in + direction * kStep, 0, kLast)))
            in = std::clamp(in + direction * kStep, 0, kLast);
        if (in == end)
            return in;
        int out = std::clamp(in + direction * kStep, 0, kLast);
        while (std::abs(out - in) > 1) {
            const int mid = (in + out) / 2;
            (inside(mid) ? in : out) = mid;
        }
        return in;
    };
    return std::pair{edge(best, -1) / 10.0, edge(best, 1) / 10.0};
}

std::vector<Finding> checkRun(const Global_Var& g, Road road)
{
    return checkRun(g, road, CheckScope::All, FindingTexts::All);
}

std::vector<Finding> checkRun(const Global_Var& g, Road road, CheckScope scope)
{
    return checkRun(g, road, scope, FindingTexts::All);
}

std::vector<Finding> checkRun(const Global_Var& g, Road road, CheckScope scope,
                              FindingTexts texts)
{
    std::vector<Finding> findings;
    checkRun(g, road, scope, texts, findings);
    return findings;
}

void checkRun(const Global_Var& g, Road road, CheckScope scope, FindingTexts texts,
              std::vector<Finding>& findings)
{
    checkRun(g, road, scope, texts, findings, PlantInputs{});
}

std::vector<Finding> checkRun(const Global_Var& g, Road road, CheckScope scope, FindingTexts texts,
                              const PlantInputs& plant)
{
    std::vector<Finding> findings;
    checkRun(g, road, scope, texts, findings, plant);
    return findings;
}

void checkRun(const Global_Var& g, Road road, CheckScope scope, FindingTexts texts,
              std::vector<Finding>& findings, const PlantInputs& plant)
{
    Checker(g, road, scope, texts, findings, plant).run();
}

std::string keptTogether(std::string text)
{
    static constexpr std::string_view noBreak = "\u00a0";
    for (std::size_t at = text.find(" %"); at != std::string::npos; at = text.find(" %", at + 1))
        if (at > 0 && text[at - 1] >= '0' && text[at - 1] <= '9') {
            text.replace(at, 1, noBreak);
            at += noBreak.size() - 1;
        }
    return text;
}

} // namespace korvan
