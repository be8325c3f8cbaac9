// Fuzzes the reader of tables of cases (comma-separated text).
//
// Properties, besides no crash and no sanitizer report:
//   - every input is read: each record is either read or reported as
//     malformed with a message naming its line, the lines never going back;
//   - the input read in two pieces (cut where its first byte says), and cut
//     into parts at the record ends the batch cuts at, reads the same;
//   - the records read, written out and read again are the same records,
//     with nothing malformed.
#include "Csv.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Seen : korvan::csv::Sink {
    std::vector<std::vector<std::string>> records;
    std::vector<std::int64_t> lines;
    std::vector<bool> malformedAt;
    void record(const korvan::csv::Record& r) override
    {
        records.emplace_back();
        for (std::size_t i = 0; i < r.size(); ++i)
            records.back().emplace_back(r[i]);
        lines.push_back(r.line());
        malformedAt.push_back(false);
    }
    void malformed(std::int64_t line, const QString& message) override
    {
        if (!message.startsWith(QStringLiteral("line %1: ").arg(line)))
            broken("a malformed record's message does not name its line");
        records.emplace_back();
        lines.push_back(line);
        malformedAt.push_back(true);
    }
    bool operator==(const Seen& o) const
    {
        return records == o.records && lines == o.lines && malformedAt == o.malformedAt;
    }
    [[noreturn]] static void broken(const char* what)
    {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
};

Seen readWhole(std::string_view text)
{
    Seen s;
    korvan::csv::Parser p;
    p.feed(text, s);
    p.finish(s);
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Seen whole = readWhole(text);
    for (std::size_t i = 1; i < whole.lines.size(); ++i)
        if (whole.lines[i] < whole.lines[i - 1] || whole.lines[i] < 1)
            Seen::broken("record lines go back");

    if (size > 0) {
        Seen pieces;
        korvan::csv::Parser p;
        const std::size_t cut = data[0] % (size + 1);
        p.feed(text.substr(0, cut), pieces);
        p.feed(text.substr(cut), pieces);
        p.finish(pieces);
        if (!(pieces == whole))
            Seen::broken("the input read in two pieces reads differently");
    }

    {
        Seen parts;
        korvan::csv::Splitter splitter;
        std::int64_t line = 1;
        std::size_t from = 0;
        auto readPart = [&](std::string_view part) {
            korvan::csv::Parser p(line);
            p.feed(part, parts);
            p.finish(parts);
            for (char c : part)
                line += c == '\n';
        };
        const std::size_t block = 1 + (size ? data[size - 1] % 16 : 0);
        for (std::size_t at = 0; at < size; at += block) {
            const std::string_view piece = text.substr(at, block);
            const std::size_t end = splitter.lastRecordEnd(piece);
            if (end) {
                readPart(text.substr(from, at + end - from));
                from = at + end;
            }
        }
        readPart(text.substr(from));
        if (!(parts == whole))
            Seen::broken("the input cut at record ends reads differently");
    }

    std::string written;
    for (std::size_t i = 0; i < whole.records.size(); ++i) {
        if (whole.malformedAt[i])
            continue;
        std::vector<std::string_view> fields(whole.records[i].begin(), whole.records[i].end());
        korvan::csv::appendRecord(written, fields);
    }
    const Seen again = readWhole(written);
    std::vector<std::vector<std::string>> kept;
    for (std::size_t i = 0; i < whole.records.size(); ++i)
        if (!whole.malformedAt[i])
            kept.push_back(whole.records[i]);
    if (again.records != kept)
        Seen::broken("records written and read back differ");
    for (bool m : again.malformedAt)
        if (m)
            Seen::broken("records written read back as malformed");
    return 0;
}
