#include "ReportTexts.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>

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
    explicit Sheet(std::vector<ReportValue> values = {}) : m_values(std::move(values)) {}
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
    // The label back to its caption at start.
    void reset(std::string_view label)
    {
        std::erase_if(m_values, [label](const ReportValue& v) { return v.label == label; });
    }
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

// The report of a walk, event by event.
class Walk {
public:
    Walk(Road road, const G* record, WalkState from = {})
        : m_road(road), m_record(record), m_sheet(std::move(from.texts)),
          m_predictionAtStart(from.predictionAtStart), m_path(from.path)
    {
    }

    void apply(const RunEvent& e)
    {
        using K = RunEvent::Kind;
        switch (e.kind) {
        case K::Entered: entered(e.id, e.caseIndex, e.text); break;
        case K::Taken: m_sheet.write(quantity(e.id).reportCell(m_road), e.text); break;
        case K::SolubilityShown:
            for (const Shown& r : solubilities)
                m_sheet.write(r.label, resultText(recordOf(e), r.format));
            break;
        case K::EfficiencyStep: efficiencyStep(e); break;
        case K::AirSupplied: m_sheet.write("asupOut", resultText(recordOf(e), results::asup)); break;
        case K::MethodUsed: m_predictionAtStart = e.method != AnalysisMethod::Predicted; break;
        case K::PathChosen: pathOpened(e.path); break;
        case K::ResultsShown: resultsShown(pathOf(static_cast<PathCode>(e.path)), recordOf(e)); break;
        case K::AirSupplyShown: airSupplyShown(e.path, recordOf(e)); break;
        }
    }

    WalkReport take() { return {m_sheet.take(), m_predictionAtStart}; }
    WalkState state() { return {m_sheet.take(), m_predictionAtStart, m_path}; }
    Sheet& sheet() { return m_sheet; }

private:
    void entered(Q id, int caseIndex, const std::string& text)
    {
        // The conditions reach the report by the first screen's Next.
        if (id == Q::TC || id == Q::Pa || id == Q::Psg)
            return;
        const char* cell = quantity(id).reportCell(m_road, caseIndex);
        if (!cell)
            return;
        if (m_road == Road::Design) {
            // A value that stands for all three cases goes into the three
            // case cells.
            const std::optional<CaseRow> row = id == Q::Rec    ? std::optional(CaseRow::Rec)
                                               : id == Q::areq ? std::optional(CaseRow::asup)
                                               : id == Q::ns   ? std::optional(CaseRow::ns)
                                               : id == Q::z    ? std::optional(CaseRow::z)
                                                               : std::nullopt;
            if (row)
                for (const char* c : caseRowCells(*row).cells)
                    m_sheet.write(c, text);
            else
                m_sheet.write(cell, text);
            return;
        }
        m_sheet.write(cell, text);
        if (id == Q::ns) {
            // The efficiency is the designer's; the inputs of a prediction
            // are not.
            m_sheet.write("Checkns", "x");
            clearPredictionMarks(m_sheet);
        } else if (std::find(std::begin(predictionCells), std::end(predictionCells),
                             std::string_view(cell)) != std::end(predictionCells)) {
            // The mark of a prediction row: "Check" and the cell's stem.
            const std::string stem(cell, std::strlen(cell) - 3);
            m_sheet.write("Check" + stem, "x");
        }
    }

    void efficiencyStep(const RunEvent& e)
    {
        const G& g = recordOf(e);
        if (e.method == AnalysisMethod::Measured && e.reached >= RunStage::Efficiency) {
            m_sheet.write("Checkns", "");
            clearPredictionMarks(m_sheet);
        }
        if (e.reached >= RunStage::LeavingConcentrations)
            writeLeaving(m_sheet, g);
        if (e.reached >= RunStage::Efficiency)
            m_sheet.write("nsOut", resultText(g, results::ns));
        if (e.reached >= RunStage::AirSupplied)
            m_sheet.write("asupOut", resultText(g, results::asup));
        // The efficiency is the program's on this road, not the designer's.
        if (e.method == AnalysisMethod::Predicted && e.status != RunStatus::Fault)
            m_sheet.write("Checkns", "");
    }

    // Where the path differs from the one opened before, the case rows the
    // two fill differently go back to their start, and so do the case marks.
    void pathOpened(int code)
    {
        const PathInfo& path = pathOf(static_cast<PathCode>(code));
        if (m_path != 0 && m_path != code) {
            const PathInfo& left = pathOf(static_cast<PathCode>(m_path));
            for (const CaseRowCells& family : reportCaseRows())
                if (rowEntered(left, family.row) != rowEntered(path, family.row))
                    for (const char* c : family.cells)
                        m_sheet.reset(c);
            for (const char* mark : pathMarkNames)
                m_sheet.reset(mark);
        }
        m_path = code;
    }

    void caseRow(const char* stem, const G& g, const RealField* fields, double factor,
                 Format format)
    {
        for (int i = 0; i < 3; ++i)
            m_sheet.write(caseLabel(stem, i), resultText(g, fields[i], factor, format));
    }

    void sameInAll(const char* stem, const std::string& text)
    {
        for (int i = 0; i < 3; ++i)
            m_sheet.write(caseLabel(stem, i), text);
    }

    // The results screen's rows: the flow (one for all cases, or per case
    // with a fixed air requirement and depth), the size not given, the depth
    // or the efficiency of each case, the leaving concentrations, the marks.
    void resultsShown(const PathInfo& path, const G& g)
    {
        const QuantityDef& qs = quantity(Q::qs);
        if (path.fixedDepth() && path.fixedAir())
            caseRow("qs", g, cases::qs, qs.factor, qs.result);
        else
            sameInAll("qs", result(g, Q::qs));
        const QuantityDef& derived = quantity(path.givenLoadings() ? Q::DSat : Q::L);
        caseRow(path.givenLoadings() ? "DSat" : "L", g, derived.caseFields, derived.factor,
                derived.result);
        if (path.fixedDepth()) {
            const QuantityDef& ns = quantity(Q::ns);
            caseRow("ns", g, cases::ns, ns.factor, ns.result);
            caseRow("CsO", g, cases::CsO, results::CsO.factor, results::CsO.format);
            caseRow("CsN", g, cases::CsN, results::CsN.factor, results::CsN.format);
            caseRow("Cs", g, cases::Cs, results::Cs.factor, results::Cs.format);
        } else {
            const QuantityDef& z = quantity(Q::z);
            caseRow("z", g, cases::z, z.factor, z.result);
            sameInAll("CsO", resultText(g, results::CsO));
            sameInAll("CsN", resultText(g, results::CsN));
            sameInAll("Cs", resultText(g, results::Cs));
        }
        for (int m = 0; m < 7; ++m)
            m_sheet.write(pathMarkNames[m], markEntered(path, m) ? "x" : "");
    }

    // The recycle ratio a fixed air requirement needs, or the air a fixed
    // recycle ratio supplies: one result for all cases on the first screen,
    // one per case on the second.
    void airSupplyShown(int screen, const G& g)
    {
        const PathInfo* path = pathByCode(g.DesPath);
        const bool recycle = path && path->fixedAir();
        const CaseRowCells& cells = caseRowCells(recycle ? CaseRow::Rec : CaseRow::asup);
        const ResultFormat& shown = recycle ? results::Rec : results::asup;
        for (int i = 0; i < 3; ++i)
            m_sheet.write(cells.cells[i],
                          screen == 1 ? resultText(g, shown)
                                      : resultText(g, withField(shown, recycle ? cases::r[i]
                                                                              : cases::asup[i])));
    }

    // The record an event keeps, else the one of the whole walk.
    const G& recordOf(const RunEvent& e) const { return e.record ? *e.record : *m_record; }

    Road m_road;
    const G* m_record;
    Sheet m_sheet;
    bool m_predictionAtStart = false;
    int m_path = 0;
};

} // namespace

const char* const predictionCells[6] = {"qsOut", "DOut", "zOut", "aOut", "dpOut", "sigcOut"};

WalkReport walkReport(Road road, std::span<const RunEvent> events, const ReportHead* head,
                      const Global_Var* record)
{
    return walkReport(road, WalkState{}, events, head, record);
}

WalkState walkOn(Road road, WalkState from, std::span<const RunEvent> events,
                 const Global_Var* record)
{
    Walk walk(road, record, std::move(from));
    for (const RunEvent& e : events)
        walk.apply(e);
    return walk.state();
}

WalkReport walkReport(Road road, const WalkState& from, std::span<const RunEvent> events,
                      const ReportHead* head, const Global_Var* record)
{
    Walk walk(road, record, {{}, from.predictionAtStart, from.path});
    // The head first.  No event writes a label of the head, nor takes one
    // back to its start, so the walk's labels so far follow it as they
    // stand.
    if (head)
        writeHead(walk.sheet(), *head);
    for (const ReportValue& v : from.texts)
        walk.sheet().write(v.label, v.text);
    for (const RunEvent& e : events)
        walk.apply(e);
    return walk.take();
}

namespace {

// The events of a walk of a finished run, screen by screen, each with the
// texts as typed; the record is the run's.
class Finished {
public:
    explicit Finished(const std::vector<TypedValue>& typed) : m_typed(typed) {}

    void entered(Q id, int caseIndex = 0)
    {
        m_events.push_back({.kind = RunEvent::Kind::Entered, .id = id, .caseIndex = caseIndex,
                            .text = m_typed(id, caseIndex)});
    }
    void add(RunEvent e) { m_events.push_back(std::move(e)); }

    // The conditions screen, its Next and the solubility screen; the design
    // road also has the raw water on the first.
    void conditions(bool design)
    {
        entered(Q::fr);
        if (design) {
            entered(Q::Q);
            entered(Q::fQ);
        }
        for (Q id : {Q::TC, Q::Psg, Q::Pa})
            add({.kind = RunEvent::Kind::Taken, .id = id, .text = m_typed(id)});
        add({.kind = RunEvent::Kind::SolubilityShown});
    }

    std::vector<ReportValue> report(Road road, const G& g, const ReportHead& head) const
    {
        return walkReport(road, m_events, &head, &g).texts;
    }

private:
    Typed m_typed;
    std::vector<RunEvent> m_events;
};

} // namespace

std::vector<ReportValue> analysisReportTexts(const Global_Var& g, AnalysisMethod method,
                                             const std::vector<TypedValue>& typed,
                                             const ReportHead& head)
{
    using K = RunEvent::Kind;
    Finished walk(typed);
    walk.conditions(false);
    walk.entered(Q::Rec);
    walk.entered(Q::fQ);
    switch (method) {
    case AnalysisMethod::Assumed:
        walk.entered(Q::ns);
        walk.add({.kind = K::EfficiencyStep, .method = method,
                  .reached = RunStage::LeavingConcentrations});
        walk.add({.kind = K::AirSupplied});
        break;
    case AnalysisMethod::Predicted:
        for (Q id : {Q::qs, Q::D, Q::z, Q::a, Q::dp, Q::sigc})
            walk.entered(id);
        [[fallthrough]];
    case AnalysisMethod::Measured:
        walk.add({.kind = K::EfficiencyStep, .method = method, .reached = RunStage::AirSupplied});
        break;
    }
    walk.add({.kind = K::MethodUsed, .method = method});
    return walk.report(Road::Analysis, g, head);
}

std::vector<ReportValue> designReportTexts(const Global_Var& g, const PathInfo& path,
                                           const std::vector<TypedValue>& typed,
                                           const ReportHead& head)
{
    using K = RunEvent::Kind;
    Finished walk(typed);
    walk.conditions(true);
    walk.add({.kind = K::PathChosen, .path = path.desPath()});
    // The inputs screen, the packing screen, the results and the air supply.
    walk.entered(path.fixedAir() ? Q::areq : Q::Rec);
    walk.entered(path.fixedDepth() ? Q::z : Q::ns);
    walk.entered(Q::NSat);
    for (int i = 0; i < 3; ++i)
        walk.entered(path.givenLoadings() ? Q::L : Q::DSat, i);
    for (Q id : {Q::a, Q::dp, Q::sigc})
        walk.entered(id);
    walk.add({.kind = K::ResultsShown, .path = path.desPath()});
    walk.add({.kind = K::AirSupplyShown, .path = path.fixedDepth() ? 2 : 1});
    return walk.report(Road::Design, g, head);
}

} // namespace korvan
