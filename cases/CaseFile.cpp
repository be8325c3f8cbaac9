// The case: its values and keys, the names of its road, method and path,
// and the texts messages show.  Its JSON is CaseJson.cpp (the strict scan
// before it JsonScan.h), its table cells CaseCells.cpp, its typical values
// CaseTemplates.cpp.
#include "CaseFile.h"

#include <algorithm>
#include <array>

#include "NumText.h"
#include "PathTable.h"
#include "Quantities.h"

namespace korvan {

namespace {

const char* const methodNames[] = {"assumed", "predicted", "measured"};

const QuantityDef* quantityOfKey(Road road, QStringView key)
{
    const QByteArray latin = key.toUtf8();
    return quantityByKey(std::string_view(latin.constData(), std::size_t(latin.size())),
                         road);
}

std::vector<QuantityId> inputsOf(RunType type)
{
    return type.isAnalysis() ? analysisInputs(type.method) : designInputs(pathOf(type.path).choice);
}


} // namespace

CaseValue CaseValue::fromNumber(double v)
{
    CaseValue c;
    c.isNumber = true;
    c.number = v;
    return c;
}

CaseValue CaseValue::fromText(const QString& t)
{
    CaseValue c;
    c.text = t;
    return c;
}

QString CaseValue::typedText() const { return isNumber ? shortestNumber(number) : text; }

const CaseEntry* Case::find(QStringView key) const
{
    for (const CaseEntry& e : inputs)
        if (e.key == key)
            return &e;
    return nullptr;
}

void Case::set(const QString& key, const CaseValue& value)
{
    const int n = isThreeCaseKey(road, key) ? 3 : 1;
    for (CaseEntry& e : inputs)
        if (e.key == key) {
            e.values.assign(std::size_t(n), value);
            return;
        }
    inputs.push_back({key, std::vector<CaseValue>(std::size_t(n), value)});
}

void Case::setCase(const QString& key, int caseIndex, const CaseValue& value)
{
    if (caseIndex < 0 || caseIndex > 2)
        return;
    for (CaseEntry& e : inputs)
        if (e.key == key) {
            if (e.values.size() < 3)
                e.values.resize(3);
            e.values[std::size_t(caseIndex)] = value;
            return;
        }
    CaseEntry e{key, std::vector<CaseValue>(3)};
    e.values[std::size_t(caseIndex)] = value;
    inputs.push_back(std::move(e));
}

QString roadName(Road road)
{
    return road == Road::Analysis ? QStringLiteral("analysis") : QStringLiteral("design");
}

QString methodName(AnalysisMethod method)
{
    return QLatin1String(methodNames[int(method) - 1]);
}

QString pathName(PathCode path) { return QLatin1String(pathOf(path).name); }

std::optional<AnalysisMethod> methodNamed(QStringView name)
{
    for (int i = 0; i < 3; ++i)
        if (name == QLatin1String(methodNames[i]))
            return static_cast<AnalysisMethod>(i + 1);
    return std::nullopt;
}

std::optional<PathCode> pathNamed(QStringView name)
{
    for (const PathInfo& p : pathTable())
        if (name == QLatin1String(p.name))
            return p.code;
    return std::nullopt;
}

QStringList caseInputKeys(RunType type)
{
    // Said once per run type: tables of cases ask for every row.
    static const auto lists = [] {
        std::array<QStringList, runTypes.size()> all;
        for (const RunType t : runTypes)
            for (QuantityId id : inputsOf(t))
                all[runTypeIndex(t)] << QLatin1String(quantity(id).key);
        return all;
    }();
    return lists[runTypeIndex(type)];
}

QStringList allCaseInputKeys()
{
    static const QStringList keys = [] {
        QStringList all;
        for (const QuantityDef& q : quantities())
            if (!all.contains(QLatin1String(q.key)))
                all << QLatin1String(q.key);
        return all;
    }();
    return keys;
}

bool isThreeCaseKey(Road road, QStringView key)
{
    const QuantityDef* q = quantityOfKey(road, key);
    return q && q->isCaseFamily();
}

bool readsAsNumber(QStringView text)
{
    // The edits' rule; a character beyond ASCII is none of a number's.
    if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x80; }))
        return false;
    const QByteArray ascii = text.toLatin1();
    return isWholeNumber(std::string_view(ascii.constData(), std::size_t(ascii.size())));
}

QString escapedText(QStringView text)
{
    const auto hidden = [](char16_t u) {
        return u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0xFEFF || u == 0x2028 || u == 0x2029;
    };
    if (std::none_of(text.begin(), text.end(), [&](QChar c) { return hidden(c.unicode()); }))
        return text.toString();
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!hidden(u)) {
            out += c;
            continue;
        }
        switch (u) {
        case u'\n': out += QLatin1String("\\n"); break;
        case u'\r': out += QLatin1String("\\r"); break;
        case u'\t': out += QLatin1String("\\t"); break;
        default: out += QStringLiteral("\\u%1").arg(unsigned(u), 4, 16, QLatin1Char('0'));
        }
    }
    return out;
}

QString quotedText(QStringView text) { return u'"' + escapedText(text) + u'"'; }

QString shortestNumber(double v)
{
    char buf[kShortestRoom];
    return QString::fromLatin1(buf, writeShortest(buf, v) - buf);
}

} // namespace korvan
