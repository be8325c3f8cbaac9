#include "CaseRun.h"

#include <QJsonArray>
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>

#include "InputStep.h"
#include "NumText.h"
#include "PathTable.h"
#include "Quantities.h"
#include "RecordFields.h"
#include "ReportTexts.h"
#include "Runs.h"

namespace korvan {

namespace {

// What the screens say when a run ends without a result: the measured
// readings screen in its three lines, the packing screen of the diameter
// iteration.
constexpr const char* noAgreementMessage =
    "No saturator efficiency agrees with these readings: check the air volume and the DO "
    "reading.";
constexpr const char* notSettledMessage =
    "The hydraulic loadings did not settle for these saturator diameters, so no results can be "
    "shown. Try other saturator diameters, another packing depth or other packing data.";
// The volume screen refuses a volume not above 0 without a word.
constexpr const char* volumeMessage = "The precipitated air volume must be greater than 0";

// The first screen's inputs: the conditions, which the second screen's
// steps need before the other inputs are entered and tested (the dissolved
// oxygen is tested against the solubility, the air requirement turned into
// a volume).
bool onConditionsScreen(QuantityId id)
{
    switch (id) {
    case QuantityId::TC:
    case QuantityId::Pa:
    case QuantityId::Psg:
    case QuantityId::fr:
    case QuantityId::Q:
    case QuantityId::fQ:
        return true;
    default:
        return false;
    }
}

// On the analysis road the raw water saturation is typed after the
// conditions have been worked out, with the recycle ratio.
bool beforeConditions(Road road, QuantityId id)
{
    return onConditionsScreen(id) && !(road == Road::Analysis && id == QuantityId::fQ);
}

QString oneLine(const std::string& message)
{
    QString m = QString::fromStdString(message);
    m.replace(u'\n', u' ');
    return m;
}

struct Entered {
    std::vector<InputRefusal> refusals;
    bool faulted = false;
    QString faultMessage;
};

// The text of a value given as a text, without a text of its own where it
// is plain ASCII (every text a table of plain numbers holds).
class TypedText {
public:
    explicit TypedText(const CaseValue& v)
    {
        if (v.text.size() <= qsizetype(sizeof m_buffer)) {
            const QChar* from = v.text.constData();
            const qsizetype n = v.text.size();
            bool ascii = true;
            for (qsizetype i = 0; i < n && ascii; ++i) {
                const char16_t u = from[i].unicode();
                ascii = u < 0x80;
                m_buffer[i] = char(u);
            }
            if (ascii) {
                m_view = std::string_view(m_buffer, std::size_t(n));
                return;
            }
        }
        m_own = v.text.toStdString();
        m_view = m_own;
    }
    std::string_view view() const { return m_view; }

private:
    char m_buffer[64];
    std::string m_own;
    std::string_view m_view;
};

// Enters one value of the case as its edit would: text, scale, check; a
// number that is not finite is refused as such.
void enter(Global_Var& g, Road road, const QuantityDef& q, const CaseEntry& e, Entered& out)
{
    for (std::size_t i = 0; i < e.values.size() && !out.faulted; ++i) {
        const CaseValue& v = e.values[i];
        const InputOutcome o = v.isNumber ? enterNumber(g, q, road, v.number, int(i))
                                          : enterInput(g, q, road, TypedText(v).view(), int(i));
        if (o.verdict == InputVerdict::Fault) {
            out.faulted = true;
            out.faultMessage = QString::fromStdString(o.message);
        } else if (o.verdict == InputVerdict::Refused) {
            QString message = oneLine(o.message);
            if (message.isEmpty() && q.id == QuantityId::Vp)
                message = QLatin1String(volumeMessage);
            out.refusals.push_back(
                {e.key, q.isCaseFamily() ? int(i) + 1 : 0, message});
        }
    }
}

// The keys a road takes with its method or path, in the order of the
// screens, each with its quantity: worked out once, read by every run (on
// any thread: nothing here is written after it is made, and no use count of
// a shared text is touched by reading it).
struct InputKey {
    QString key;
    const QuantityDef* q;
};

// Whether two keys are the same text: a loop over a few characters, where a
// call of the string library took longer than the comparison.
bool sameKey(const QString& a, const QString& b)
{
    const qsizetype n = a.size();
    if (n != b.size())
        return false;
    const QChar* x = a.constData();
    const QChar* y = b.constData();
    for (qsizetype i = 0; i < n; ++i)
        if (x[i] != y[i])
            return false;
    return true;
}

const std::vector<InputKey>& inputKeys(RunType type)
{
    static const auto plans = [] {
        std::array<std::vector<InputKey>, runTypes.size()> all;
        for (const RunType t : runTypes)
            for (const QString& key : caseInputKeys(t))
                all[runTypeIndex(t)].push_back(
                    {QString(key.constData(), key.size()), quantityByKey(key.toStdString(), t.road)});
        return all;
    }();
    return plans[runTypeIndex(type)];
}

// The value of a field that a run leaves alone.  A record starts with every
// number at negative zero, which every step reads as zero; a field that
// still holds it afterwards was not stored (a stored zero is positive).
bool untouched(double v) { return v == 0 && std::signbit(v); }

const Global_Var& markedRecord()
{
    static const Global_Var marked = [] {
        Global_Var g;
        for (const RecordField& f : recordFields())
            if (f.real)
                g.*f.real = -0.0;
        return g;
    }();
    return marked;
}

// The record fields' names with their lengths, measured once.
const std::vector<std::string_view>& recordFieldViews()
{
    static const auto views = [] {
        std::vector<std::string_view> all;
        for (const RecordField& f : recordFields())
            all.emplace_back(f.name);
        return all;
    }();
    return views;
}

// The fields the run stored, written over `values` where it is given; the
// fields it left alone hold zero afterwards either way.
void storedValues(Global_Var& g, std::vector<RecordValue>* values)
{
    const std::span<const RecordField> fields = recordFields();
    const std::vector<std::string_view>& names = recordFieldViews();
    std::size_t count = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const RecordField& f = fields[i];
        if (f.real) {
            if (untouched(g.*f.real)) {
                g.*f.real = 0;
                continue;
            }
        } else if (g.*f.code == 0) {
            continue;
        }
        if (!values)
            continue;
        if (count == values->size())
            values->emplace_back();
        RecordValue& v = (*values)[count++];
        v.name = names[i];
        v.value = f.value(g);
        v.field = int(i);
    }
    if (values)
        values->resize(count);
}

std::vector<TypedValue> typedValues(const Case& c)
{
    std::vector<TypedValue> typed;
    for (const CaseEntry& e : c.inputs)
        if (const QuantityDef* q = quantityByKey(e.key.toStdString(), c.road))
            for (std::size_t i = 0; i < e.values.size(); ++i)
                typed.push_back({q->id, int(i), e.values[i].typedText().toStdString()});
    return typed;
}

CaseStatus statusOf(RunStatus s)
{
    switch (s) {
    case RunStatus::Ok: return CaseStatus::Ok;
    case RunStatus::Fault: return CaseStatus::Fault;
    case RunStatus::NoAgreement: return CaseStatus::NoAgreement;
    case RunStatus::NotSettled: return CaseStatus::NotSettled;
    case RunStatus::OutsideModel: return CaseStatus::Refused;
    }
    return CaseStatus::Fault;
}

QJsonValue caseNumber(int n) { return n ? QJsonValue(n) : QJsonValue(QJsonValue::Null); }

QJsonArray threeOf(const Global_Var& g, const RealField* fields, double factor)
{
    QJsonArray a;
    for (int i = 0; i < 3; ++i)
        a.append(g.*fields[i] * factor);
    return a;
}

QJsonArray sameThree(double v) { return QJsonArray{v, v, v}; }

QJsonObject gases(const Global_Var& g, RealField oxygen, RealField nitrogen, RealField air,
                  double factor = 1)
{
    QJsonObject o;
    o.insert(QStringLiteral("oxygen"), g.*oxygen * factor);
    o.insert(QStringLiteral("nitrogen"), g.*nitrogen * factor);
    if (air)
        o.insert(QStringLiteral("air"), g.*air * factor);
    return o;
}

} // namespace

QString statusName(CaseStatus status)
{
    switch (status) {
    case CaseStatus::Ok: return QStringLiteral("ok");
    case CaseStatus::Refused: return QStringLiteral("refused");
    case CaseStatus::Fault: return QStringLiteral("fault");
    case CaseStatus::NoAgreement: return QStringLiteral("no_agreement");
    case CaseStatus::NotSettled: return QStringLiteral("not_settled");
    }
    return {};
}

QStringList recordFieldNames()
{
    QStringList names;
    for (const RecordField& f : recordFields())
        names << QLatin1String(f.name);
    return names;
}

CaseResult runCase(const Case& c) { return runCase(c, CaseRunParts{}); }

CaseResult runCase(const Case& c, int maxLoadingPasses)
{
    CaseRunParts parts;
    parts.maxLoadingPasses = maxLoadingPasses;
    return runCase(c, parts);
}

CaseResult runCase(const Case& c, const CaseRunParts& parts)
{
    CaseResult r;
    runCase(c, parts, r);
    return r;
}

void runCase(const Case& c, const CaseRunParts& parts, CaseResult& r)
{
    const int maxLoadingPasses = parts.maxLoadingPasses > 0 ? parts.maxLoadingPasses : kMaxLoadingPasses;
    r.status = CaseStatus::Ok;
    r.message.clear();
    r.refusals.clear();
    r.report.clear();
    // The stored fields and the findings are written over where they are
    // worked out.
    Global_Var g = markedRecord();
    const PathInfo* path = c.road == Road::Design ? &pathOf(c.path) : nullptr;

    // The values in the order of the screens, the conditions worked out
    // after the first screen, as its Next does.  A case read from a file or
    // a table holds its keys in that order: each is looked for where it
    // should stand first.
    Entered entered;
    const std::vector<InputKey>& keys = inputKeys(c);
    const CaseEntry* entriesHere[32];
    std::vector<const CaseEntry*> entriesElsewhere;
    const CaseEntry** entries = entriesHere;
    if (keys.size() > std::size(entriesHere)) {
        entriesElsewhere.resize(keys.size());
        entries = entriesElsewhere.data();
    }
    bool inOrder = true; // every key so far where it should stand (the keys are distinct)
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const QString& key = keys[k].key;
        inOrder = inOrder && k < c.inputs.size() && sameKey(c.inputs[k].key, key);
        entries[k] = inOrder ? &c.inputs[k] : c.find(key);
        if (!entries[k])
            entered.refusals.push_back({key, 0, QStringLiteral("missing")});
    }
    auto enterWhere = [&](bool first) {
        for (std::size_t k = 0; k < keys.size(); ++k) {
            const QuantityDef* q = keys[k].q;
            if (!entries[k] || !q || beforeConditions(c.road, q->id) != first)
                continue;
            enter(g, c.road, *q, *entries[k], entered);
            if (entered.faulted)
                return;
        }
    };
    enterWhere(true);
    // A model that does not hold at the temperature refuses the run as the
    // temperature's own check would.
    bool modelRefused = false;
    if (!entered.faulted && c.model != PropertyModel::Classic) {
        const std::string why = modelRefusal(c.model, g.TC);
        modelRefused = !why.empty();
        const QString temperature = QStringLiteral("temperature_C");
        const bool refusedAlready = std::any_of(entered.refusals.begin(), entered.refusals.end(),
                                                [&](const InputRefusal& f) { return f.key == temperature; });
        if (!why.empty() && !refusedAlready)
            entered.refusals.push_back({temperature, 0, oneLine(why)});
    }
    // The first screen's Next works the conditions out from what is stored,
    // refused or not; the later checks (the dissolved oxygen against the
    // solubility) test against them.
    RunOutcome conditions;
    if (!entered.faulted) {
        // The later checks test against the classic conditions where the
        // model refused the temperature (the run is refused either way).
        const PropertyModel conditionsModel = modelRefused ? PropertyModel::Classic : c.model;
        if (c.road == Road::Analysis) {
            conditions = runAnalysisConditions(g, conditionsModel);
        } else {
            try {
                runDesignConditions(g, conditionsModel);
            } catch (const FloatFault& f) {
                conditions.status = RunStatus::Fault;
                conditions.message = f.what();
            }
        }
        enterWhere(false);
    }

    if (entered.faulted) {
        r.status = CaseStatus::Fault;
        r.message = entered.faultMessage;
    } else if (!entered.refusals.empty()) {
        r.status = CaseStatus::Refused;
        r.refusals = entered.refusals;
        QStringList lines;
        for (const InputRefusal& f : r.refusals)
            lines << (f.caseNumber ? QStringLiteral("%1 (case %2): %3").arg(f.key).arg(f.caseNumber).arg(f.message)
                                   : QStringLiteral("%1: %2").arg(f.key, f.message));
        r.message = lines.join(u'\n');
    } else if (!conditions.ok()) {
        // The first screen's Next met the fault: the run ends there.
        r.status = statusOf(conditions.status);
        r.message = QString::fromStdString(conditions.message);
    } else {
        const RunOutcome out = c.road == Road::Analysis
                                   ? runAnalysis(g, c.method, c.model)
                                   : runDesign(g, *path, maxLoadingPasses,
                                               parts.report ? DerivedTexts::Write : DerivedTexts::Skip,
                                               c.model);
        r.status = statusOf(out.status);
        if (out.status == RunStatus::Fault || out.status == RunStatus::OutsideModel)
            r.message = QString::fromStdString(out.message);
        else if (out.status == RunStatus::NoAgreement)
            r.message = QLatin1String(noAgreementMessage);
        else if (out.status == RunStatus::NotSettled)
            r.message = QLatin1String(notSettledMessage);
    }

    if (modelRefused && !entered.faulted) {
        // The record of a run its model refused holds the values entered
        // and nothing the classic conditions gave their checks.
        g = markedRecord();
        Entered again;
        for (std::size_t k = 0; k < keys.size(); ++k)
            if (entries[k] && keys[k].q)
                enter(g, c.road, *keys[k].q, *entries[k], again);
    }
    storedValues(g, parts.storedFields ? &r.recordValues : nullptr);
    if (!parts.storedFields)
        r.recordValues.clear();
    r.record = g;
    if (r.ok() && parts.report) {
        const ReportHead head{c.projectName.toStdString(), c.projectNumber.toStdString(),
                              c.projectDesigner.toStdString()};
        r.report = c.road == Road::Analysis
                       ? analysisReportTexts(g, c.method,
                                             typedValues(c), head)
                       : designReportTexts(g, *path, typedValues(c), head);
    }
    if (r.ok() && parts.findings)
        checkRun(g, c.road,
                 parts.check == CheckScope::WithPublished && c.model != PropertyModel::Classic
                     ? CheckScope::All
                     : parts.check,
                 parts.findingTexts, r.findings, c.plant.value_or(PlantInputs{}));
    else
        r.findings.clear();
}

QJsonObject caseResultsJson(const Case& c, const CaseResult& r)
{
    QJsonObject o;
    if (!r.ok())
        return o;
    using G = Global_Var;
    const G& g = r.record;
    o.insert(QStringLiteral("temperature_K"), g.TK);
    o.insert(QStringLiteral("saturator_pressure_absolute_kPa"), g.Psabs);
    o.insert(QStringLiteral("henry_constant"), gases(g, &G::HO, &G::HN, nullptr));
    o.insert(QStringLiteral("max_solubility_atmospheric_mg_L"),
             gases(g, &G::CaOeq, &G::CaNeq, &G::Caeq));
    o.insert(QStringLiteral("actual_solubility_atmospheric_mg_L"),
             gases(g, &G::CaO, &G::CaNeq, &G::Ca));
    o.insert(QStringLiteral("saturator_air_composition_pct"),
             gases(g, &G::ysO, &G::ysN, nullptr, 100));
    o.insert(QStringLiteral("max_solubility_saturator_mg_L"),
             gases(g, &G::CsOeq, &G::CsNeq, &G::Cseq));
    if (c.road == Road::Analysis) {
        o.insert(QStringLiteral("actual_solubility_saturator_mg_L"),
                 gases(g, &G::CsO, &G::CsN, &G::Cs));
        o.insert(QStringLiteral("efficiency_pct"), g.ns * 100);
        o.insert(QStringLiteral("excess_air_supplied_mg_L"), g.asup);
        return o;
    }
    const PathInfo* path = &pathOf(c.path);
    // Per design case, in the units of the screens.
    const bool perCase = path->fixedDepth();
    o.insert(QStringLiteral("flow_per_saturator_m3_h"),
             perCase && path->fixedAir() ? threeOf(g, cases::qs, 3600) : sameThree(g.qs * 3600));
    o.insert(QStringLiteral("hydraulic_loading_kg_m2s"), threeOf(g, cases::L, 1));
    o.insert(QStringLiteral("saturator_diameter_m"), threeOf(g, cases::DSat, 1));
    o.insert(QStringLiteral("packing_depth_mm"),
             perCase ? sameThree(g.z * 1000) : threeOf(g, cases::z, 1000));
    o.insert(QStringLiteral("efficiency_pct"),
             perCase ? threeOf(g, cases::ns, 100) : sameThree(g.ns * 100));
    QJsonObject leaving;
    if (perCase) {
        leaving.insert(QStringLiteral("oxygen"), threeOf(g, cases::CsO, 1));
        leaving.insert(QStringLiteral("nitrogen"), threeOf(g, cases::CsN, 1));
        leaving.insert(QStringLiteral("air"), threeOf(g, cases::Cs, 1));
    } else {
        leaving.insert(QStringLiteral("oxygen"), sameThree(g.CsO));
        leaving.insert(QStringLiteral("nitrogen"), sameThree(g.CsN));
        leaving.insert(QStringLiteral("air"), sameThree(g.Cs));
    }
    o.insert(QStringLiteral("actual_solubility_saturator_mg_L"), leaving);
    if (path->fixedAir()) {
        o.insert(QStringLiteral("air_requirement_mL_L"), g.Vreq);
        o.insert(QStringLiteral("recycle_ratio_pct"),
                 perCase ? threeOf(g, cases::r, 100) : sameThree(g.Rec * 100));
        o.insert(QStringLiteral("excess_air_supplied_mg_L"), sameThree(g.areq));
    } else {
        o.insert(QStringLiteral("recycle_ratio_pct"), sameThree(g.Rec * 100));
        o.insert(QStringLiteral("excess_air_supplied_mg_L"),
                 perCase ? threeOf(g, cases::asup, 1) : sameThree(g.asup));
    }
    return o;
}

namespace {

// 100 (classic - published) / published, null where it is not a number.
QJsonValue differencePct(const QJsonValue& classic, const QJsonValue& published)
{
    if (classic.isArray() && published.isArray()) {
        QJsonArray out;
        const QJsonArray a = classic.toArray(), b = published.toArray();
        for (qsizetype i = 0; i < a.size() && i < b.size(); ++i)
            out.append(differencePct(a[i], b[i]));
        return out;
    }
    const double p = published.toDouble(), q = classic.toDouble();
    const double d = 100 * (q - p) / p;
    if (!classic.isDouble() || !published.isDouble() || !std::isfinite(d))
        return QJsonValue(QJsonValue::Null);
    return d;
}

QJsonObject recordJson(const CaseResult& r)
{
    QJsonObject record;
    for (const RecordValue& v : r.recordValues)
        record.insert(QLatin1StringView(v.name.data(), qsizetype(v.name.size())), v.value);
    return record;
}

} // namespace

QJsonObject runOutputJson(const Case& c, const CaseResult& r, const CaseResult& published)
{
    QJsonObject o = runOutputJson(c, r);
    QJsonObject pub;
    pub.insert(QStringLiteral("status"), statusName(published.status));
    if (!published.ok())
        pub.insert(QStringLiteral("message"), published.message);
    pub.insert(QStringLiteral("record"), recordJson(published));
    const QJsonObject results = caseResultsJson(c, published);
    pub.insert(QStringLiteral("results"), results);
    QJsonObject difference;
    if (r.ok() && published.ok()) {
        const QJsonObject classic = caseResultsJson(c, r);
        const QString solubility = QStringLiteral("max_solubility_saturator_mg_L");
        difference.insert(solubility, differencePct(classic[solubility].toObject()[QStringLiteral("air")],
                                                    results[solubility].toObject()[QStringLiteral("air")]));
        const bool depthWorkedOut = c.road == Road::Design && !pathOf(c.path).fixedDepth();
        for (const QString& key : {QStringLiteral("excess_air_supplied_mg_L"),
                                   depthWorkedOut ? QStringLiteral("packing_depth_mm")
                                                  : QStringLiteral("efficiency_pct")})
            difference.insert(key, differencePct(classic[key], results[key]));
    }
    pub.insert(QStringLiteral("difference_pct"), difference);
    o.insert(QStringLiteral("published"), pub);
    return o;
}

std::optional<ModelChoice> ModelChoice::named(QStringView name)
{
    if (name == u"both")
        return ModelChoice{std::nullopt, true};
    if (const std::optional<PropertyModel> m = modelByName(name.toString().toStdString()))
        return ModelChoice{*m, false};
    return std::nullopt;
}

Case ModelChoice::applied(const Case& c) const
{
    Case out = c;
    if (both)
        out.model = PropertyModel::Classic;
    else if (model)
        out.model = *model;
    return out;
}

QJsonObject runOutputJson(const Case& c, const CaseResult& r)
{
    QJsonObject o;
    o.insert(QStringLiteral("status"), statusName(r.status));
    if (!r.ok())
        o.insert(QStringLiteral("message"), r.message);
    if (r.status == CaseStatus::Refused) {
        QJsonArray refused;
        for (const InputRefusal& f : r.refusals)
            refused.append(QJsonObject{{QStringLiteral("key"), f.key},
                                       {QStringLiteral("case"), caseNumber(f.caseNumber)},
                                       {QStringLiteral("message"), f.message}});
        o.insert(QStringLiteral("refused"), refused);
    }
    o.insert(QStringLiteral("road"), roadName(c.road));
    if (c.road == Road::Analysis)
        o.insert(QStringLiteral("method"), methodName(c.method));
    else
        o.insert(QStringLiteral("path"), pathName(c.path));
    o.insert(QStringLiteral("record"), recordJson(r));
    QJsonObject report;
    for (const ReportValue& v : r.report)
        report.insert(QString::fromStdString(v.label), QString::fromStdString(v.text));
    o.insert(QStringLiteral("report"), report);
    o.insert(QStringLiteral("results"), caseResultsJson(c, r));
    QJsonArray findings;
    for (const Finding& f : r.findings)
        findings.append(QJsonObject{
            {QStringLiteral("id"), QString::fromStdString(f.id)},
            {QStringLiteral("severity"), QString::fromUtf8(severityId(f.severity).data(),
                                                           qsizetype(severityId(f.severity).size()))},
            {QStringLiteral("quantity"), QString::fromStdString(f.quantity)},
            {QStringLiteral("case"), caseNumber(f.caseNumber)},
            {QStringLiteral("value"), f.value},
            {QStringLiteral("value_text"), QString::fromStdString(f.valueText)},
            {QStringLiteral("range"), QString::fromStdString(f.range)},
            {QStringLiteral("explanation"), QString::fromStdString(f.explanation)},
            {QStringLiteral("source"), QString::fromStdString(f.source)},
        });
    o.insert(QStringLiteral("findings"), findings);
    return o;
}

} // namespace korvan
