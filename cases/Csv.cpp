#include "Csv.h"

#include <QCoreApplication>
#include <QIODevice>

#include <csv.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <deque>

namespace korvan::csv {

namespace {

// Every byte belongs to its field: blanks around a field are kept.
int noBlanks(unsigned char) { return 0; }

constexpr unsigned char kOptions = CSV_STRICT | CSV_STRICT_FINI;

QString tr(const char* text) { return QCoreApplication::translate("korvan::csv", text); }

// The parser grows its field buffer by a fixed step, each step a realloc: a
// long field (a line of many megabytes) would be copied over and over.  Its
// buffer grows here by doubling instead, its size kept in front of it, so
// that most of the parser's steps find the room already there.
constexpr std::size_t kHead = alignof(std::max_align_t);

void* growField(void* block, std::size_t size)
{
    char* base = block ? static_cast<char*>(block) - kHead : nullptr;
    const std::size_t room = base ? *reinterpret_cast<std::size_t*>(base) : 0;
    if (size <= room)
        return block;
    const std::size_t want = std::max(size, room * 2);
    if (want > std::numeric_limits<std::size_t>::max() - kHead)
        return nullptr;
    void* grown = std::realloc(base, want + kHead);
    if (!grown)
        return nullptr;
    *static_cast<std::size_t*>(grown) = want;
    return static_cast<char*>(grown) + kHead;
}

void freeField(void* block)
{
    if (block)
        std::free(static_cast<char*>(block) - kHead);
}

void setUp(csv_parser& parser)
{
    csv_init(&parser, kOptions);
    csv_set_space_func(&parser, noBlanks);
    csv_set_realloc_func(&parser, growField);
    csv_set_free_func(&parser, freeField);
}

} // namespace

struct Parser::Impl {
    csv_parser parser;
    Record* record = nullptr;
    Sink* sink = nullptr;
    Parser* owner = nullptr;

    static void field(void* bytes, std::size_t size, void* data)
    {
        auto* self = static_cast<Impl*>(data);
        self->record->append(bytes ? std::string_view(static_cast<const char*>(bytes), size)
                                   : std::string_view());
    }
    static void recordEnd(int, void* data)
    {
        auto* self = static_cast<Impl*>(data);
        self->sink->record(*self->record);
        self->record->clear();
        self->record->setLine(self->owner->m_line);
    }
};

Parser::Parser(std::int64_t firstLine)
    : m_impl(std::make_unique<Impl>()), m_line(firstLine), m_atStart(firstLine == 1)
{
    m_impl->owner = this;
    m_impl->record = &m_record;
    setUp(m_impl->parser);
    m_record.setLine(m_line);
}

Parser::~Parser() { csv_free(&m_impl->parser); }

void Parser::reset()
{
    csv_free(&m_impl->parser);
    setUp(m_impl->parser);
    m_record.clear();
}

void Parser::failed(Sink& sink)
{
    const int error = csv_error(&m_impl->parser);
    QString why;
    if (error == CSV_ENOMEM || error == CSV_ETOOBIG)
        why = tr("line %1: a field too large to hold in memory");
    else if (m_impl->parser.quoted)
        why = tr("line %1: text after the closing quote of a field (a quote inside a quoted "
                 "field is written twice)");
    else
        why = tr("line %1: a quote inside a field that does not start with one (a field "
                 "holding quotes is written in quotes, each quote twice)");
    sink.malformed(m_line, why.arg(m_line));
    reset();
}

void Parser::feedLine(std::string_view bytes, Sink& sink)
{
    // The parser's state 0 is "no record begun": the next record starts on
    // this line.
    if (m_impl->parser.pstate == 0 && m_record.empty())
        m_record.setLine(m_line);
    m_impl->sink = &sink;
    const std::size_t used =
        csv_parse(&m_impl->parser, bytes.data(), bytes.size(), Impl::field, Impl::recordEnd, m_impl.get());
    if (used != bytes.size() || csv_error(&m_impl->parser) != CSV_SUCCESS) {
        failed(sink);
        // Reading goes on at the next line.
        m_skipToLineEnd = bytes.back() != '\n';
    }
}

void Parser::feed(std::string_view bytes, Sink& sink)
{
    if (m_atStart) {
        // A byte order mark, as spreadsheets write one, is not part of the
        // first field; its bytes may come in more than one piece.
        static constexpr std::string_view kMark = "\xEF\xBB\xBF";
        const std::size_t take = std::min(bytes.size(), kMark.size() - m_start.size());
        m_start.append(bytes.substr(0, take));
        bytes.remove_prefix(take);
        if (m_start.size() < kMark.size() && kMark.substr(0, m_start.size()) == m_start)
            return;
        m_atStart = false;
        if (m_start != kMark)
            feedLines(m_start, sink);
        m_start.clear();
    }
    feedLines(bytes, sink);
}

void Parser::feedLines(std::string_view bytes, Sink& sink)
{
    while (!bytes.empty()) {
        const void* nl = std::memchr(bytes.data(), '\n', bytes.size());
        const std::size_t size =
            nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - bytes.data()) + 1 : bytes.size();
        if (!m_skipToLineEnd)
            feedLine(bytes.substr(0, size), sink);
        else if (nl)
            m_skipToLineEnd = false;
        if (nl)
            ++m_line;
        bytes.remove_prefix(size);
    }
}

void Parser::finish(Sink& sink)
{
    if (m_atStart) {
        m_atStart = false;
        feedLines(m_start, sink);
        m_start.clear();
    }
    m_impl->sink = &sink;
    m_skipToLineEnd = false;
    if (csv_fini(&m_impl->parser, Impl::field, Impl::recordEnd, m_impl.get()) != 0) {
        const std::int64_t line = m_record.line();
        sink.malformed(line, tr("line %1: a quoted field of the record starting here is never "
                                "closed")
                                 .arg(line));
    }
    reset();
}

std::size_t Splitter::scan(std::string_view bytes, bool first)
{
    std::size_t end = 0;
    State s = m_state;
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    // A byte order mark at the start is skipped, as the parser skips it;
    // the start of one that is not is text of the first field.
    for (; m_atStart && i < n; ++i) {
        if (bytes[i] != "\xEF\xBB\xBF"[m_markBytes]) {
            m_atStart = false;
            if (m_markBytes > 0)
                s = State::Unquoted;
            break;
        }
        if (++m_markBytes == 3)
            m_atStart = false;
    }
    for (; i < n; ++i) {
        const char c = bytes[i];
        switch (s) {
        case State::FieldStart:
        case State::Unquoted: {
            // Outside quotes only a line end and a quote count, and each
            // other byte sets the state by itself: look for the next quote,
            // and for the line ends before it, a run of bytes at a time.
            const char* base = bytes.data();
            const void* qp = std::memchr(base + i, '"', n - i);
            const std::size_t q = qp ? std::size_t(static_cast<const char*>(qp) - base) : n;
            if (q > i) {
                if (first) {
                    if (const void* nl = std::memchr(base + i, '\n', q - i)) {
                        m_state = State::FieldStart;
                        return std::size_t(static_cast<const char*>(nl) - base) + 1;
                    }
                } else if (const void* nl = memrchr(base + i, '\n', q - i)) {
                    end = std::size_t(static_cast<const char*>(nl) - base) + 1;
                }
                const char last = base[q - 1];
                s = last == '\n' || last == ',' || last == '\r' ? State::FieldStart : State::Unquoted;
            }
            if (q == n) {
                i = n;
                break;
            }
            i = q;
            s = s == State::FieldStart ? State::Quoted : State::Broken;
            break;
        }
        case State::Quoted: {
            // Most of a quoted field is neither quote: skip to the next one.
            const void* q = std::memchr(bytes.data() + i, '"', n - i);
            if (!q) {
                i = n;
                break;
            }
            i = static_cast<std::size_t>(static_cast<const char*>(q) - bytes.data());
            s = State::QuoteInQuoted;
            break;
        }
        case State::QuoteInQuoted:
            if (c == '"')
                s = State::Quoted;
            else if (c == '\n') {
                s = State::FieldStart;
                end = i + 1;
                if (first) {
                    m_state = s;
                    return end;
                }
            } else if (c == ',' || c == '\r')
                s = State::FieldStart;
            else
                s = State::Broken;
            break;
        case State::Broken: {
            // Nothing counts but the line end that ends the record.
            const void* nl = std::memchr(bytes.data() + i, '\n', n - i);
            if (!nl) {
                i = n;
                break;
            }
            i = std::size_t(static_cast<const char*>(nl) - bytes.data());
            s = State::FieldStart;
            end = i + 1;
            if (first) {
                m_state = s;
                return end;
            }
            break;
        }
        }
    }
    m_state = s;
    return end;
}

struct Reader::Queue : Sink {
    struct Item {
        Record record;
        QString message;
        bool malformed = false;
    };
    std::deque<Item> items;

    void record(const Record& r) override { items.push_back({r, {}, false}); }
    void malformed(std::int64_t line, const QString& message) override
    {
        Item item;
        item.record.setLine(line);
        item.message = message;
        item.malformed = true;
        items.push_back(std::move(item));
    }
};

Reader::Reader(QIODevice& device) : m_device(device), m_queue(std::make_unique<Queue>()) {}

Reader::~Reader() = default;

Reader::Status Reader::next(Record& record)
{
    constexpr qint64 kBlock = 1 << 20;
    while (m_queue->items.empty()) {
        if (m_finished)
            return Status::End;
        m_block.resize(kBlock);
        const qint64 got = m_device.read(m_block.data(), kBlock);
        if (got < 0) {
            m_message = tr("cannot be read: %1").arg(m_device.errorString());
            m_finished = true;
            return Status::Unreadable;
        }
        if (got == 0) {
            m_parser.finish(*m_queue);
            m_finished = true;
            continue;
        }
        m_parser.feed(std::string_view(m_block.data(), static_cast<std::size_t>(got)), *m_queue);
    }
    Queue::Item& item = m_queue->items.front();
    const bool malformed = item.malformed;
    record = std::move(item.record);
    m_message = std::move(item.message);
    m_queue->items.pop_front();
    return malformed ? Status::Malformed : Status::Record;
}

namespace {

// Whether a field holds a separator, a quote or a line end.  A plain loop:
// find_first_of looks up every byte of the field in the set through memchr.
bool needsQuotes(std::string_view field)
{
    for (const char c : field)
        if (c == ',' || c == '"' || c == '\r' || c == '\n')
            return true;
    return false;
}

} // namespace

void appendField(std::string& out, std::string_view field, bool onlyField)
{
    // A field starting with a byte order mark is quoted too, so that at the
    // start of a table it is not taken for one.
    const bool quote = (field.empty() && onlyField)
        || needsQuotes(field)
        || field.substr(0, 3) == "\xEF\xBB\xBF"
        || (!field.empty()
            && (field.front() == ' ' || field.front() == '\t' || field.back() == ' '
                || field.back() == '\t'));
    if (!quote) {
        out.append(field);
        return;
    }
    const std::size_t at = out.size();
    const std::size_t need = csv_write(nullptr, 0, field.data(), field.size());
    out.resize(at + need);
    csv_write(out.data() + at, need, field.data(), field.size());
}

void appendRecord(std::string& out, const std::vector<std::string_view>& fields)
{
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i)
            out.push_back(',');
        appendField(out, fields[i], fields.size() == 1);
    }
    endRecord(out);
}

void appendRecord(std::string& out, const Record& record)
{
    for (std::size_t i = 0; i < record.size(); ++i) {
        if (i)
            out.push_back(',');
        appendField(out, record[i], record.size() == 1);
    }
    endRecord(out);
}

} // namespace korvan::csv
