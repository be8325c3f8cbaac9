#include "DesignCheck.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <span>

#include "Checked.h"
#include "Onda.h"
#include "PathTable.h"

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
std::string shortNumber(double v)
{
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 3);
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

struct Range {
    double low, high; // inclusive
    bool holds(double v) const { return v >= low && v <= high; }
};

struct Check {
    const char* id;
    Severity severity;
    const char* quantity;
    Range range;
    const char* rangeText;
    const char* explanation;
    const char* source;
};

constexpr const char* kOndaSource =
    "Onda, Takeuchi, Okumoto 1968 (J. Chem. Eng. Japan 1:56), ranges as quoted in later reviews";

const Check kReynolds = {
    "onda_reynolds", Severity::OutsideModel, "Liquid Reynolds number L/(a\u00b7\u03bc)",
    {0.04, 500}, "0.04\u2013500",
    "The wetted area and film coefficients are extrapolated beyond the flows Onda fitted; "
    "the predicted efficiency or depth may be far off.",
    kOndaSource};
const Check kWeber = {
    "onda_weber", Severity::OutsideModel, "Liquid Weber number L\u00b2/(\u03c1\u00b7\u03c3\u00b7a)",
    {1.2e-8, 0.27}, "1.2e-8\u20130.27",
    "The wetted area is extrapolated beyond the loadings Onda fitted; "
    "the predicted efficiency or depth may be far off.",
    kOndaSource};
const Check kFroude = {
    "onda_froude", Severity::OutsideModel, "Liquid Froude number L\u00b2\u00b7a/(\u03c1\u00b2\u00b7g)",
    {2.5e-9, 1.8e-2}, "2.5e-9\u20131.8e-2",
    "The wetted area is extrapolated beyond the loadings Onda fitted (a high value means a "
    "heavily loaded bed); the predicted efficiency or depth may be far off.",
    kOndaSource};
const Check kWettability = {
    "onda_wettability", Severity::OutsideModel, "Packing wettability \u03c3c/\u03c3",
    {0.3, 2}, "0.3\u20132",
    "The packing material wets differently from the packings Onda fitted; "
    "the wetted area may be far off.",
    kOndaSource};
const Check kBedDepth = {
    "onda_bed_depth", Severity::OutsideModel, "Packing depth z",
    {0, 1.0}, "up to 1.0 m",
    "Onda's predicted heights agree within \u00b130 % only for beds up to 1 m; a deeper bed may "
    "transfer less than predicted (the liquid gathers into channels).",
    "Onda 1968, p. 60"};
const Check kWaterTemperature = {
    "water_properties_temperature", Severity::OutsideModel, "Water temperature TC",
    {0, 40}, "0\u201340 \u00b0C (viscosity within 2 % of IAPWS)",
    "The viscosity fit leaves the published values outside this range (\u221217 % at 50 \u00b0C), "
    "so the wetted area, film coefficients and diffusivities are off.",
    "IAPWS 2008 viscosity vs the program's cubic"};
const Check kHenryTemperature = {
    "henry_temperature", Severity::OutsideModel, "Water temperature TC",
    {5, 25}, "5\u201325 \u00b0C (Henry fits within about 5 % of Benson & Krause 1984 / Weiss 1970)",
    "The Henry's-law fits drift outside this range, so the solubilities and every result "
    "built on them are less certain.",
    "Benson & Krause 1984 / Weiss 1970 vs the program's Henry fits"};
const Check kPressure = {
    "practice_saturator_pressure", Severity::OutsidePractice, "Saturator pressure Psg",
    {400, 620}, "400\u2013620 kPa gauge",
    "Outside the usual saturator pressures (a rule of thumb): check the air demand and the "
    "ratings of the pump and the vessel.",
    "DAF practice (e.g. Edzwald 2010; pilot optimum 440 kPa)"};
const Check kRecycle = {
    "practice_recycle", Severity::OutsidePractice, "Recycle ratio",
    {5, 15}, "5\u201315 %",
    "Outside the usual recycle ratios (a rule of thumb): a low ratio may bring too little air, "
    "a high one dilutes the flow and loads the saturator.",
    "DAF practice"};
const Check kEfficiency = {
    "practice_efficiency", Severity::OutsidePractice, "Saturator efficiency",
    {80, 95}, "80\u201395 %",
    "Outside what packed saturators usually reach (a rule of thumb): check the packing, "
    "its depth and the loading.",
    "DAF practice"};
const Check kLoading = {
    "practice_loading", Severity::OutsidePractice, "Hydraulic loading L",
    {10, 22.2}, "10\u201322.2 kg/m2s (36\u201380 m/h)",
    "Outside the usual loadings of packed saturators (a rule of thumb): a light loading wets "
    "the packing poorly, a heavy one brings the bed near flooding.",
    "DAF practice"};

const char* const kAccuracySource = "Onda 1968, pp. 56\u201357";

class Checker {
public:
    Checker(const Global_Var& g, RunRoad road, CheckScope scope, FindingTexts texts,
            std::vector<Finding>& findings)
        : m_g(g), m_road(road), m_scope(scope), m_texts(texts == FindingTexts::All),
          m_findings(findings)
    {
    }

    void run();

private:
    // valueText(value) gives the value as shown; it is called only for a
    // finding that keeps its texts.
    template<class ValueText>
    void test(const Check& c, int caseNumber, double value, ValueText valueText);
    void accuracyNote();
    void accuracyIds();

    const Global_Var& m_g;
    RunRoad m_road;
    CheckScope m_scope;
    bool m_texts;
    std::vector<Finding>& m_findings;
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
    static void setTexts(Finding& f, const char* quantity, std::string valueText, const char* range,
                         const char* explanation, const char* source)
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

template<class ValueText>
void Checker::test(const Check& c, int caseNumber, double value, ValueText valueText)
{
    // A value that is not a number never came from a finished run: nothing to check.
    if (!std::isfinite(value) || c.range.holds(value))
        return;
    Finding& f = next(c.id, c.severity, caseNumber, value);
    if (m_texts)
        setTexts(f, c.quantity, valueText(value), c.rangeText, c.explanation, c.source);
    else
        noTexts(f);
}

void Checker::run()
{
    const Global_Var& g = m_g;
    const bool design = m_road == RunRoad::Design;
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

    for (const Loading& l : loadings) {
        const double Re = l.L / (g.a * g.vis);
        test(kReynolds, l.caseNumber, Re, shortNumber);
    }
    for (const Loading& l : loadings) {
        const double We = l.L * l.L / (g.rho * g.sig * g.a);
        test(kWeber, l.caseNumber, We, shortNumber);
    }
    for (const Loading& l : loadings) {
        const double Fr = l.L * l.L * g.a / (g.rho * g.rho * kGravity);
        test(kFroude, l.caseNumber, Fr, shortNumber);
    }
    if (onda) {
        const double w = g.sigc / g.sig;
        test(kWettability, 0, w, shortNumber);
    }

    // The depth: typed for an analysis and the fixed-depth paths, a result
    // of each case on the fixed-efficiency paths.
    auto depth = [&](int caseNumber, double z) {
        test(kBedDepth, caseNumber, z, [](double v) { return fixed(v, 3) + " m"; });
    };
    if (predicted || (path.known && path.fixedDepth))
        depth(0, g.z);
    else if (path.known)
        for (int i = 0; i < 3; ++i)
            depth(i + 1, g.*cases::z[i]);

    // The water properties enter only the Onda model; the solubilities every run.
    auto celsius = [](double v) { return fixed(v, 1) + " \u00b0C"; };
    if (onda)
        test(kWaterTemperature, 0, g.TC, celsius);
    test(kHenryTemperature, 0, g.TC, celsius);
    test(kPressure, 0, g.Psg, [](double v) { return fixed(v, 0) + " kPa"; });

    // The value tested is the percentage itself.
    auto percent = [](double pct) { return fixed(pct, 1) + " %"; };
    // The recycle ratio: typed on an analysis and on the fixed-ratio paths,
    // one ratio for the air requirement with a fixed efficiency, one per case
    // for the air requirement with a fixed depth.
    if (analysed || (path.known && !(path.fixedAir && path.fixedDepth)))
        test(kRecycle, 0, g.Rec * 100, percent);
    else if (path.known)
        for (int i = 0; i < 3; ++i)
            test(kRecycle, i + 1, g.*cases::r[i] * 100, percent);

    // The efficiency: one for an analysis and the fixed-efficiency paths, one
    // per case at a fixed depth.
    if (analysed || (path.known && !path.fixedDepth))
        test(kEfficiency, 0, g.ns * 100, percent);
    else if (path.known)
        for (int i = 0; i < 3; ++i)
            test(kEfficiency, i + 1, g.*cases::ns[i] * 100, percent);

    for (const Loading& l : loadings)
        test(kLoading, l.caseNumber, l.L, [](double v) { return fixed(v, 1) + " kg/m2s"; });

    if (onda && m_scope == CheckScope::All) {
        if (m_texts)
            accuracyNote();
        else
            accuracyIds();
    }
    m_findings.resize(m_count);
}

// The result with the transfer rate kL·aw of the Onda model taken 20 % low
// and 20 % high, recomputed with the model's own steps on a copy of the
// record.  Both gases' film coefficients are scaled; the depth-form leaving
// concentrations and the depth both depend on kL only through kL·aw.
void Checker::accuracyNote()
{
    const Global_Var& g = m_g;
    constexpr double kLow = 0.8, kHigh = 1.2;
    const char* const band = " for kL, aw \u00b120 %)";
    const char* const explanation =
        "Onda's film coefficients and wetted area are each good to about \u00b120 %, so the "
        "result may lie anywhere in this band; a result near a limit has little margin.";

    auto note = [&](int caseNumber, const char* what, double value, std::string valueText,
                    std::string range) {
        Finding& f = next("model_accuracy", Severity::Note, caseNumber, value);
        f.quantity.assign(what);
        f.valueText = std::move(valueText);
        f.range = std::move(range);
        f.explanation.assign(explanation);
        f.source.assign(kAccuracySource);
    };
    auto efficiencyText = [&](double ns) { return "efficiency " + fixed(ns * 100, 1) + " %"; };
    auto efficiencyBand = [&](double lo, double hi) {
        return "(" + fixed(lo * 100, 0) + "\u2013" + fixed(hi * 100, 0) + " %" + band;
    };
    auto depthText = [&](double z) { return "depth " + fixed(z, 2) + " m"; };
    auto depthBand = [&](double lo, double hi) {
        return "(" + fixed(lo, 2) + "\u2013" + fixed(hi, 2) + " m" + band;
    };
    const std::string noBand = "(no band: the model cannot be recomputed for this record)";

    if (m_road == RunRoad::Analysis) {
        std::optional<double> low, high;
        try {
            for (double f : {kLow, kHigh}) {
                Global_Var c = g;
                c.kLO *= f;
                c.kLN *= f;
                calcCsFromDepth(c);
                calcnsFromCs(c);
                (f == kLow ? low : high) = c.ns;
            }
        } catch (const FloatFault&) {
            low.reset();
        }
        note(0, "Saturator efficiency", g.ns * 100, efficiencyText(g.ns),
             low ? efficiencyBand(*low, *high) : noBand);
        return;
    }

    const bool fixedDepth = pathTraits(g.DesPath).fixedDepth;
    Global_Var c[2] = {g, g};
    bool computed = true;
    try {
        for (int k = 0; k < 2; ++k) {
            const double f = k == 0 ? kLow : kHigh;
            for (int i = 0; i < 3; ++i) {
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
                 computed ? efficiencyBand(c[0].*cases::ns[i], c[1].*cases::ns[i]) : noBand);
        } else {
            // A smaller transfer rate needs a deeper bed.
            const double z = g.*cases::z[i];
            note(i + 1, "Packing depth", z, depthText(z),
                 computed ? depthBand(c[1].*cases::z[i], c[0].*cases::z[i]) : noBand);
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
    if (m_road == RunRoad::Analysis) {
        note(0, g.ns * 100);
        return;
    }
    const bool fixedDepth = pathTraits(g.DesPath).fixedDepth;
    for (int i = 0; i < 3; ++i)
        note(i + 1, fixedDepth ? g.*cases::ns[i] * 100 : g.*cases::z[i]);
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

std::vector<Finding> checkRun(const Global_Var& g, RunRoad road)
{
    return checkRun(g, road, CheckScope::All, FindingTexts::All);
}

std::vector<Finding> checkRun(const Global_Var& g, RunRoad road, CheckScope scope)
{
    return checkRun(g, road, scope, FindingTexts::All);
}

std::vector<Finding> checkRun(const Global_Var& g, RunRoad road, CheckScope scope,
                              FindingTexts texts)
{
    std::vector<Finding> findings;
    checkRun(g, road, scope, texts, findings);
    return findings;
}

void checkRun(const Global_Var& g, RunRoad road, CheckScope scope, FindingTexts texts,
              std::vector<Finding>& findings)
{
    Checker(g, road, scope, texts, findings).run();
}

} // namespace korvan
