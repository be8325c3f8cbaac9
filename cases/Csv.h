// Comma-separated tables (RFC 4180) on libcsv: fields in double quotes may
// hold commas, line breaks and doubled quotes; records end in CRLF or LF.
// Fields are bytes: nothing is decoded, trimmed or lost, so a table read and
// written again is the same table.
//
// A table is read record by record: the parser is fed any number of bytes
// at a time and hands each complete record to a sink, with the line it starts
// on.  A malformed record (a quote inside a field that does not start with
// one, text after a closing quote, a quote that is never closed) is reported
// to the sink with its line and a message, and reading goes on at the next
// line, so one broken record costs only itself.
#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QIODevice;

namespace korvan::csv {

// One record: its fields (the bytes between the separators, quotes taken off
// and doubled quotes made single) and the line it starts on, counted from 1.
class Record {
public:
    std::size_t size() const { return m_ends.size(); }
    bool empty() const { return m_ends.empty(); }
    std::string_view operator[](std::size_t i) const
    {
        const std::size_t begin = i == 0 ? 0 : m_ends[i - 1];
        return std::string_view(m_bytes).substr(begin, m_ends[i] - begin);
    }
    std::int64_t line() const { return m_line; }

    void clear()
    {
        m_bytes.clear();
        m_ends.clear();
    }
    void append(std::string_view field)
    {
        m_bytes.append(field);
        m_ends.push_back(m_bytes.size());
    }
    void setLine(std::int64_t line) { m_line = line; }

private:
    std::string m_bytes;
    std::vector<std::size_t> m_ends;
    std::int64_t m_line = 0;
};

class Sink {
public:
    virtual ~Sink() = default;
    virtual void record(const Record& record) = 0;
    // A record that could not be read; message names the line.
    virtual void malformed(std::int64_t line, const QString& message) = 0;
};

class Parser {
public:
    // firstLine: the line number of the first byte fed (a part of a table
    // cut at a record end starts on a later line).  Only a table's start,
    // line 1, may begin with a byte order mark.
    explicit Parser(std::int64_t firstLine = 1);
    ~Parser();
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    void feed(std::string_view bytes, Sink& sink);
    // The end of the table: hands over the last record (one without a line
    // break after it) or reports a quote that was never closed.
    void finish(Sink& sink);

    // The line the next byte fed lies on.
    std::int64_t line() const { return m_line; }

private:
    void reset();
    void feedLines(std::string_view bytes, Sink& sink);
    void feedLine(std::string_view bytes, Sink& sink);
    void failed(Sink& sink);

    struct Impl;
    std::unique_ptr<Impl> m_impl;
    Record m_record;
    std::int64_t m_line;
    bool m_atStart;
    std::string m_start; // the first bytes, until they are known not to be a byte order mark
    bool m_skipToLineEnd = false;
};

// Finds where records end in a table read block by block, without parsing
// its fields: a line break ends a record unless it lies inside a quoted
// field.  It follows the parser's reading of malformed records (which goes
// on at the next line), so a table cut at these points is read the same in
// parts as in one.
class Splitter {
public:
    // atTableStart: the first bytes given are the start of the table (where
    // a byte order mark may stand), not a later part of it.
    explicit Splitter(bool atTableStart = true) : m_atStart(atTableStart) {}

    // The offset just past the last record end in bytes (0 if none), bytes
    // being the continuation of everything given before; the state is
    // carried on to the next call from the end of bytes.
    std::size_t lastRecordEnd(std::string_view bytes) { return scan(bytes, false); }
    // The offset just past the first record end in bytes (0 if none); the
    // state is carried on from there.
    std::size_t firstRecordEnd(std::string_view bytes) { return scan(bytes, true); }

private:
    std::size_t scan(std::string_view bytes, bool first);

    enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted, Broken };
    State m_state = State::FieldStart;
    bool m_atStart;
    int m_markBytes = 0;
};

// Reads a table from a device, record by record.
class Reader {
public:
    explicit Reader(QIODevice& device);
    ~Reader();

    enum class Status { Record, Malformed, End, Unreadable };
    // The next record, a malformed record (message() says why and where),
    // the end of the table, or a device that could not be read (message()).
    Status next(Record& record);
    const QString& message() const { return m_message; }

private:
    struct Queue;
    QIODevice& m_device;
    Parser m_parser;
    std::unique_ptr<Queue> m_queue;
    std::string m_block;
    QString m_message;
    bool m_finished = false;
};

// Appends one field, in quotes where it holds a separator, a quote, a line
// break or blanks at either end, starts with a byte order mark, or is the one
// empty field of its record.
void appendField(std::string& out, std::string_view field, bool onlyField = false);
// Appends the record's line end (CRLF).
inline void endRecord(std::string& out) { out.append("\r\n"); }
void appendRecord(std::string& out, const std::vector<std::string_view>& fields);
void appendRecord(std::string& out, const Record& record);

} // namespace korvan::csv
