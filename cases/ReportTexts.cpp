#include "ReportTexts.h"

#include "NumText.h"

namespace korvan {

namespace {

using G = Global_Var;
using Q = QuantityId;

// The solubility results both roads show and copy to their sheets alike.
struct Shown {
    const char* label;
    ResultFormat format;
};
const Shown solubilities[] = {
    {"TKOut", results::TK},       {"psabsOut", results::Psabs}, {"CaOeqOut", results::CaOeq},
    {"CaNeqOut", results::CaNeq}, {"CaeqOut", results::Caeq},   {"CaOOut", results::CaO},
    {"CaNOut", results::CaN},     {"CaOut", results::Ca},       {"ysOOut", results::ysO},
    {"ysNOut", results::ysN},     {"CsOeqOut", results::CsOeq}, {"CsNeqOut", results::CsNeq},
    {"CseqOut", results::Cseq},
};

// The sheet as it is written: a label written again keeps its first place
// and takes the new text.
class Sheet {
public:
    void write(const std::string& label, const std::string& text)
    {
        for (ReportValue& v : m_values)
            if (v.label == label) {
                v.text = text;
                return;
            }
        m_values.push_back({label, text});
    }
    void write(const char* label, const std::string& text) { write(std::string(label), text); }
    std::vector<ReportValue> take() { return std::move(m_values); }

private:
    std::vector<ReportValue> m_values;
};

class Typed {
public:
    explicit Typed(const std::vector<TypedValue>& values) : m_values(values) {}
    std::string operator()(Q id, int caseIndex = 0) const
    {
        for (const TypedValue& v : m_values)
            if (v.id == id && v.caseIndex == caseIndex)
                return v.text;
        return {};
    }

private:
    const std::vector<TypedValue>& m_values;
};

std::string result(const G& g, Q id, int caseIndex = 0)
{
    const QuantityDef& q = quantity(id);
    return resultText(g, q.fieldOf(caseIndex), q.factor, q.result);
}

std::string caseLabel(const char* stem, int caseIndex)
{
    return std::string(stem) + std::to_string(caseIndex + 1) + "Out";
}

void writeHead(Sheet& s, const ReportHead& head)
{
    s.write("Projname", head.name);
    s.write("ProjNo", head.number);
    s.write("Designer", head.designer);
}

// The conditions screen and the solubility screen; the design road also
// has the raw water on the first.
void writeConditions(Sheet& s, const G& g, const Typed& typed, bool design)
{
    s.write("frOut", typed(Q::fr));
    if (design) {
        s.write("QOut", typed(Q::Q));
        s.write("fQOut", typed(Q::fQ));
    }
    s.write("TCOut", typed(Q::TC));
    s.write("psgOut", typed(Q::Psg));
    s.write("paOut", typed(Q::Pa));
    for (const Shown& r : solubilities)
        s.write(r.label, resultText(g, r.format));
}

void writeLeaving(Sheet& s, const G& g)
{
    s.write("CsOOut", resultText(g, results::CsO));
    s.write("CsNOut", resultText(g, results::CsN));
    s.write("CsOut", resultText(g, results::Cs));
}

constexpr const char* predictionMarks[] = {"Checkqs", "CheckD", "Checkz",
                                           "Checka",  "Checkdp", "Checksigc"};

void clearPredictionMarks(Sheet& s)
{
    for (const char* mark : predictionMarks)
        s.write(mark, "");
}

} // namespace

std::vector<ReportValue> analysisReportTexts(const Global_Var& g, AnalysisMethod method,
                                             const std::vector<TypedValue>& typedValues,
                                             const ReportHead& head)
{
    const Typed typed(typedValues);
    Sheet s;
    writeHead(s, head);
    writeConditions(s, g, typed, false);
    s.write("RecOut", typed(Q::Rec));
    s.write("fQOut", typed(Q::fQ));
    switch (method) {
    case AnalysisMethod::Assumed:
        s.write("nsOut", typed(Q::ns));
        s.write("Checkns", "x");
        clearPredictionMarks(s);
        writeLeaving(s, g);
        break;
    case AnalysisMethod::Predicted: {
        const struct {
            Q id;
            const char* cell;
            const char* mark;
        } rows[] = {{Q::qs, "qsOut", "Checkqs"}, {Q::D, "DOut", "CheckD"},
                    {Q::z, "zOut", "Checkz"},    {Q::a, "aOut", "Checka"},
                    {Q::dp, "dpOut", "Checkdp"}, {Q::sigc, "sigcOut", "Checksigc"}};
        for (const auto& row : rows) {
            s.write(row.cell, typed(row.id));
            s.write(row.mark, "x");
        }
        writeLeaving(s, g);
        s.write("nsOut", resultText(g, results::ns));
        break;
    }
    case AnalysisMethod::Measured:
        writeLeaving(s, g);
        s.write("nsOut", resultText(g, results::ns));
        s.write("Checkns", "");
        clearPredictionMarks(s);
        break;
    }
    s.write("asupOut", resultText(g, results::asup));
    if (method == AnalysisMethod::Predicted)
        s.write("Checkns", "");
    return s.take();
}

std::vector<ReportValue> designReportTexts(const Global_Var& g, const PathInfo& path,
                                           const std::vector<TypedValue>& typedValues,
                                           const ReportHead& head)
{
    const Typed typed(typedValues);
    Sheet s;
    writeHead(s, head);
    writeConditions(s, g, typed, true);

    // The inputs screen: what stands for all three cases goes into the
    // three case cells as typed.
    for (int i = 0; i < 3; ++i)
        s.write(caseLabel(path.fixedAir() ? "asup" : "Rec", i),
                typed(path.fixedAir() ? Q::areq : Q::Rec));
    for (int i = 0; i < 3; ++i)
        s.write(caseLabel(path.fixedDepth() ? "z" : "ns", i),
                typed(path.fixedDepth() ? Q::z : Q::ns));
    s.write("NSatOut", typed(Q::NSat));
    const Q given = path.givenLoadings() ? Q::L : Q::DSat;
    const Q derived = path.givenLoadings() ? Q::DSat : Q::L;
    for (int i = 0; i < 3; ++i)
        s.write(caseLabel(given == Q::L ? "L" : "DSat", i), typed(given, i));
    // The packing screen.
    s.write("aOut", typed(Q::a));
    s.write("dpOut", typed(Q::dp));
    s.write("sigcOut", typed(Q::sigc));

    // The results screen: the flow (one for all cases, or per case with a
    // fixed air requirement and depth), the size not given, the depth or
    // the efficiency of each case, the leaving concentrations, the marks.
    const bool flowPerCase = path.fixedDepth() && path.fixedAir();
    for (int i = 0; i < 3; ++i)
        s.write(caseLabel("qs", i),
                flowPerCase ? resultText(g, cases::qs[i], quantity(Q::qs).factor,
                                         quantity(Q::qs).result)
                            : result(g, Q::qs));
    for (int i = 0; i < 3; ++i)
        s.write(caseLabel(derived == Q::L ? "L" : "DSat", i), result(g, derived, i));
    if (path.fixedDepth()) {
        for (int i = 0; i < 3; ++i)
            s.write(caseLabel("ns", i), resultText(g, cases::ns[i], results::ns.factor,
                                                   results::ns.format));
        for (int i = 0; i < 3; ++i)
            s.write(caseLabel("CsO", i), resultText(g, cases::CsO[i], 1, results::CsO.format));
        for (int i = 0; i < 3; ++i)
            s.write(caseLabel("CsN", i), resultText(g, cases::CsN[i], 1, results::CsN.format));
        for (int i = 0; i < 3; ++i)
            s.write(caseLabel("Cs", i), resultText(g, cases::Cs[i], 1, results::Cs.format));
    } else {
        for (int i = 0; i < 3; ++i)
            s.write(caseLabel("z", i), resultText(g, cases::z[i], quantity(Q::z).factor,
                                                  quantity(Q::z).result));
        for (int i = 0; i < 3; ++i)
            s.write(caseLabel("CsO", i), resultText(g, results::CsO));
        for (int i = 0; i < 3; ++i)
            s.write(caseLabel("CsN", i), resultText(g, results::CsN));
        for (int i = 0; i < 3; ++i)
            s.write(caseLabel("Cs", i), resultText(g, results::Cs));
    }
    for (int m = 0; m < 7; ++m)
        s.write(pathMarkNames[m], markEntered(path, m) ? "x" : "");

    // The air supply screen: the recycle ratio a fixed air requirement
    // needs, or the air a fixed recycle ratio supplies; per case on the
    // fixed depth paths.
    for (int i = 0; i < 3; ++i) {
        std::string text;
        if (path.fixedAir())
            text = path.fixedDepth() ? resultText(g, cases::r[i], results::Rec.factor,
                                                  results::Rec.format)
                                     : resultText(g, results::Rec);
        else
            text = path.fixedDepth() ? resultText(g, cases::asup[i], 1, results::asup.format)
                                     : resultText(g, results::asup);
        s.write(caseLabel(path.fixedAir() ? "Rec" : "asup", i), text);
    }
    return s.take();
}

} // namespace korvan
