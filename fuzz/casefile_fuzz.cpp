// Fuzzes the reader of case files with any bytes.
//
// Properties, besides no crash and no sanitizer report:
//   - every input is read or refused, and a refusal has one message that
//     names the file, on one line without a control character;
//   - a case read holds numbers that are finite and either 0 or of a
//     double's full precision, and texts an edit holds whole;
//   - a case read is written in a form that reads back as the same case,
//     and writing that again gives the same bytes, or its written form is
//     larger than a case file may be and the save refuses it, writing
//     nothing;
//   - a case read runs to an end (any status) with the report of a finished
//     run only, and with a value that is no number in place of its first
//     input it is refused.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "CaseFile.h"
#include "CaseRun.h"

namespace {

[[noreturn]] void broken(const char* what, const QByteArray& detail)
{
    std::fprintf(stderr, "property broken: %s\n%s\n", what, detail.constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace korvan;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString name = QStringLiteral("fuzz.json");
    const CaseReading r = readCase(bytes, name);
    if (!r.ok()) {
        if (r.reason.isEmpty() || !r.message.startsWith(name + QStringLiteral(": ")))
            broken("a refusal without its message", r.message.toUtf8());
        for (const QChar c : r.message)
            if (c.unicode() < 0x20 || c.unicode() == 0x7F)
                broken("a refusal's message holds a control character", r.message.toUtf8());
        return 0;
    }
    const Case& c = *r.value;
    for (const QString* t : {&c.projectName, &c.projectNumber, &c.projectDesigner})
        if (t->size() > caseTextLength)
            broken("a text longer than an edit holds", t->left(80).toUtf8());
    for (const CaseEntry& e : c.inputs)
        for (const CaseValue& v : e.values) {
            if (v.isNumber && (!std::isfinite(v.number) || (v.number != 0 && std::fabs(v.number) < DBL_MIN)))
                broken("a number that is not finite or not of full precision", e.key.toUtf8());
            if (!v.isNumber && v.text.size() > caseTextLength)
                broken("a value's text longer than an edit holds", e.key.toUtf8());
        }
    const QByteArray written = writeCase(*r.value);
    if (written.size() > 4 * 1024 * 1024) {
        // Indented, a compact file may outgrow what a case file may be.
        const QString path = QDir::tempPath() + QStringLiteral("/casefile_fuzz.json");
        QFile::remove(path);
        if (saveCaseFile(*r.value, path).isEmpty() || QFile::exists(path))
            broken("a case too large to read back was saved", written.left(200));
        return 0;
    }
    const CaseReading again = readCase(written, name);
    if (!again.ok())
        broken("a case written does not read back", again.message.toUtf8() + "\n" + written);
    if (!(*again.value == *r.value))
        broken("a case written reads back as another case", written);
    if (writeCase(*again.value) != written)
        broken("writing a case read back gives other bytes", written);

    const CaseResult result = runCase(*r.value);
    if (result.ok() == result.report.empty())
        broken("a report without a finished run, or none with one", written);
    if (!result.ok() && result.message.isEmpty())
        broken("a run without a result says nothing", written);

    if (!c.inputs.empty()) {
        Case nan = c;
        nan.set(c.inputs.front().key, CaseValue::fromNumber(std::nan("")));
        const CaseResult n = runCase(nan);
        const bool named = std::any_of(n.refusals.begin(), n.refusals.end(), [&](const InputRefusal& f) {
            return f.key == c.inputs.front().key;
        });
        if (n.ok() || (n.status == CaseStatus::Refused && !named))
            broken("a value that is no number is not refused", written);
    }
    return 0;
}
