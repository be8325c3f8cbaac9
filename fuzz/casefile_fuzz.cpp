// Fuzzes the reader of case files with any bytes.
//
// Properties, besides no crash and no sanitizer report:
//   - every input is read or refused, and a refusal has one message that
//     names the file;
//   - a case read is written in a form that reads back as the same case,
//     and writing that again gives the same bytes;
//   - a case read runs to an end (any status) with the report of a finished
//     run only.
#include <QByteArray>
#include <QString>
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
        return 0;
    }
    const QByteArray written = writeCase(*r.value);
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
    return 0;
}
