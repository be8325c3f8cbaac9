#include "RunState.h"

#include <cstring>

#include "Checked.h"
#include "PathTable.h"
#include "Quantities.h"

namespace korvan {

namespace {

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The events a run keeps as they are before it folds all but the last.
constexpr std::size_t latestEvents = 16;

} // namespace

RunState::RunState(Road road, Global_Var& record) : m_road(road), m_record(&record) {}

RunType RunState::type() const
{
    const Global_Var& g = record();
    if (m_road == Road::Analysis)
        return RunType::analysis(g.nsMethod >= 1 && g.nsMethod <= 3
                                     ? static_cast<AnalysisMethod>(g.nsMethod)
                                     : AnalysisMethod::Assumed);
    return RunType::design(pathByCode(g.DesPath) ? static_cast<PathCode>(g.DesPath) : PathCode::RecnsL);
}

RunState::Kept* RunState::find(QuantityId id, int caseIndex)
{
    for (Kept& k : m_texts)
        if (k.id == id && k.caseIndex == caseIndex)
            return &k;
    return nullptr;
}

void RunState::keepValue(const QuantityDef& q, int caseIndex, std::string_view text, double value)
{
    if (Kept* k = find(q.id, caseIndex)) {
        k->text = text;
        k->value = value;
    } else {
        m_texts.push_back({q.id, caseIndex, std::string(text), value});
    }
}

InputOutcome RunState::enter(const QuantityDef& q, std::string_view text, int caseIndex)
{
    const InputOutcome o = enterInput(record(), q, m_road, text, caseIndex);
    if (!o.tooLarge) {
        keepValue(q, caseIndex, text, record().*q.fieldOf(caseIndex));
        note({.kind = RunEvent::Kind::Entered, .id = q.id, .caseIndex = caseIndex,
              .text = std::string(text)});
    }
    return o;
}

void RunState::keep(const QuantityDef& q, std::string_view text, int caseIndex)
{
    // What the text would store, in a copy: the record keeps what it holds.
    Global_Var probe = record();
    enterInput(probe, q, m_road, text, caseIndex);
    keepValue(q, caseIndex, text, probe.*q.fieldOf(caseIndex));
    note({.kind = RunEvent::Kind::Taken, .id = q.id, .caseIndex = caseIndex,
          .text = std::string(text)});
}

void RunState::note(RunEvent e)
{
    using K = RunEvent::Kind;
    switch (e.kind) {
    case K::Entered:
    case K::Taken:
        // The same value entered again, keystroke by keystroke, writes over
        // what it wrote before.
        if (!m_events.empty()) {
            RunEvent& last = m_events.back();
            if (last.kind == e.kind && last.id == e.id && last.caseIndex == e.caseIndex) {
                last.text = std::move(e.text);
                return;
            }
        }
        break;
    case K::MethodUsed:
    case K::PathChosen:
        break;
    default:
        e.record = record();
        break;
    }
    m_events.push_back(std::move(e));
    if (m_events.size() > latestEvents && !m_keepsAll)
        fold();
}

// Folds every event but the last, which the next keystroke may still write
// over.  Where an event's texts cannot be worked out (a value no text can
// show), the run keeps its events as they are from then on: its report fails
// as it opens, as it would have.
void RunState::fold()
{
    const std::span<const RunEvent> older(m_events.data(), m_events.size() - 1);
    try {
        m_folded = walkOn(m_road, m_folded, older);
    } catch (...) {
        m_keepsAll = true;
        return;
    }
    m_events.erase(m_events.begin(), m_events.end() - 1);
}

WalkReport RunState::report() const
{
    return walkReport(m_road, m_folded, m_events, head ? &*head : nullptr);
}

const std::string* RunState::text(QuantityId id, int caseIndex) const
{
    for (const Kept& k : m_texts)
        if (k.id == id && k.caseIndex == caseIndex)
            return &k.text;
    return nullptr;
}

std::vector<TypedValue> RunState::typed() const
{
    std::vector<TypedValue> all;
    all.reserve(m_texts.size());
    for (const Kept& k : m_texts)
        all.push_back({k.id, k.caseIndex, k.text});
    return all;
}

void RunState::startAfresh()
{
    m_texts.clear();
    m_folded = {};
    m_events.clear();
    m_keepsAll = false;
    head.reset();
    file.clear();
}

void RunState::forgetCase()
{
    calibration.reset();
    model = PropertyModel::Classic;
    file.clear();
}

void RunState::start(const Case& c, const QString& from)
{
    startAfresh();
    const Road r = c.road;
    for (const QString& key : caseInputKeys(c)) {
        const QuantityDef* q = quantityByKey(key.toStdString(), r);
        const CaseEntry* e = c.find(key);
        if (!q || !e)
            continue;
        // Refused values too, as an edit keeps them.
        for (std::size_t i = 0; i < e->values.size(); ++i) {
            const CaseValue& v = e->values[i];
            if (v.isNumber)
                enterNumber(record(), *q, r, v.number, int(i));
            else
                enterInput(record(), *q, r, v.text.toStdString(), int(i));
            keepValue(*q, int(i), v.typedText().toStdString(), record().*q->fieldOf(int(i)));
        }
    }
    head = ReportHead{c.projectName.toStdString(), c.projectNumber.toStdString(),
                      c.projectDesigner.toStdString()};
    calibration = c.calibration;
    model = c.model;
    file = from;
}

const RunState::Kept* RunState::standing(const QuantityDef& q, int caseIndex) const
{
    // A value the report does not print as typed (the measured readings) is
    // kept as the record shows it.
    if (!q.reportCell(m_road, caseIndex))
        return nullptr;
    for (const Kept& k : m_texts)
        if (k.id == q.id && k.caseIndex == caseIndex)
            return readsAsNumber(QString::fromStdString(k.text)) &&
                           sameBits(k.value, record().*q.fieldOf(caseIndex))
                       ? &k
                       : nullptr;
    return nullptr;
}

Case RunState::toCase() const
{
    Case c;
    static_cast<RunType&>(c) = type();
    const Global_Var& g = record();
    for (const QString& key : caseInputKeys(c)) {
        const QuantityDef* q = quantityByKey(key.toStdString(), m_road);
        if (!q)
            continue;
        CaseEntry e{key, {}};
        for (int i = 0; i < (q->isCaseFamily() ? 3 : 1); ++i) {
            if (const Kept* k = standing(*q, i)) {
                e.values.push_back(CaseValue::fromText(QString::fromStdString(k->text)));
                continue;
            }
            try {
                e.values.push_back(CaseValue::fromNumber(toDouble(Ext(shownValue(g, *q, i)))));
            } catch (const FloatFault&) {
                e.values.push_back(CaseValue::fromNumber(0));
            }
        }
        c.inputs.push_back(std::move(e));
    }
    if (head) {
        c.projectName = QString::fromStdString(head->name);
        c.projectNumber = QString::fromStdString(head->number);
        c.projectDesigner = QString::fromStdString(head->designer);
    }
    c.calibration = calibration;
    return c;
}

RunState& runState(Road road)
{
    static RunState analysis(Road::Analysis, globalVar());
    static RunState design(Road::Design, globalVar());
    return road == Road::Analysis ? analysis : design;
}

} // namespace korvan
