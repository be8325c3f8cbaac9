#include "TableRun.h"

#include <QCoreApplication>
#include <QIODevice>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace korvan::cli {

namespace {

QString tr(const char* text) { return QCoreApplication::translate("korvan::cli", text); }

// Some five hundred rows of a table of cases: enough to keep the threads'
// hand-over rare, few enough that the threads end close together (the last
// part of a thread is all that the others may wait for).
constexpr std::size_t kPart = 64 * 1024;

// Reads up to n more bytes onto the end of text; the count, 0 at the end,
// -1 when the device cannot be read.
qint64 readMore(QIODevice& in, std::string& text, std::size_t n)
{
    const std::size_t at = text.size();
    text.resize(at + n);
    const qint64 got = in.read(text.data() + at, qint64(n));
    text.resize(at + std::size_t(std::max<qint64>(got, 0)));
    return got;
}

struct Part {
    std::string in;
    std::size_t inSize = 0;
    std::int64_t firstLine = 1;
    std::string out;
    TableCounts counts;
    bool done = false;
};

struct PartSink : csv::Sink {
    RowWorker& worker;
    Part& part;
    PartSink(RowWorker& w, Part& p) : worker(w), part(p) {}
    void record(const csv::Record& record) override
    {
        ++part.counts.rows;
        if (!worker.run(record, part.out))
            ++part.counts.notRun;
    }
    void malformed(std::int64_t line, const QString& message) override
    {
        ++part.counts.rows;
        ++part.counts.notRun;
        worker.malformed(line, message, part.out);
    }
};

} // namespace

bool readHeader(QIODevice& in, csv::Record& header, std::string& rest, std::int64_t& nextLine,
                QString* error)
{
    struct First : csv::Sink {
        csv::Record* header;
        QString problem;
        bool found = false;
        void record(const csv::Record& r) override
        {
            if (!found && problem.isEmpty()) {
                *header = r;
                found = true;
            }
        }
        void malformed(std::int64_t, const QString& message) override
        {
            if (!found && problem.isEmpty())
                problem = message;
        }
    } first;
    first.header = &header;

    csv::Splitter splitter;
    csv::Parser parser;
    rest.clear();
    std::size_t scanned = 0;
    bool atEnd = false;
    while (!first.found && first.problem.isEmpty()) {
        if (scanned == rest.size() && !atEnd) {
            const qint64 got = readMore(in, rest, 64 * 1024);
            if (got < 0) {
                *error = tr("cannot be read: %1").arg(in.errorString());
                return false;
            }
            atEnd = got == 0;
        }
        const std::size_t end = splitter.firstRecordEnd(std::string_view(rest).substr(scanned));
        if (end) {
            // A record, or a blank line, ends here.
            const std::size_t cut = scanned + end;
            parser.feed(std::string_view(rest).substr(0, cut), first);
            rest.erase(0, cut);
            scanned = 0;
        } else if (atEnd) {
            parser.feed(rest, first);
            parser.finish(first);
            rest.clear();
            if (!first.found && first.problem.isEmpty()) {
                *error = tr("holds no table: its first line names the columns");
                return false;
            }
        } else {
            scanned = rest.size();
        }
    }
    if (!first.problem.isEmpty()) {
        *error = tr("its first line, the column names, cannot be read: %1").arg(first.problem);
        return false;
    }
    nextLine = parser.line();
    return true;
}

bool runTable(QIODevice& in, std::string rest, std::int64_t nextLine, const Write& write, int jobs,
              RowJob& job, Progress progress, TableCounts& counts, QString* error)
{
    jobs = std::max(1, jobs);
    const qint64 total = in.size() > 0 ? in.size() : 0;
    qint64 consumed = in.pos() - qint64(rest.size()); // the header
    // What may be read ahead of the part being written: some three parts a
    // worker.  Counted in bytes, as the last parts are smaller.
    const std::size_t window = (std::size_t(jobs) * 3 + 2) * kPart;

    // Three kinds of thread: this one writes the parts' outputs in order,
    // a reader cuts the table into parts, and the workers run them.  A
    // reader of its own keeps the workers fed while a gigabyte of results
    // goes out here.
    std::mutex mutex;
    std::condition_variable workToDo, partReady, roomInWindow;
    std::deque<Part*> queue;                   // parts no worker has taken yet
    std::deque<std::unique_ptr<Part>> inFlight; // every part read and not yet written, in order
    std::size_t inFlightBytes = 0;              // the input bytes of those
    bool closing = false;                       // no more parts will be read
    bool stopping = false;                      // the writing failed: read no more
    QString readError;

    // The reader first: the workers' first parts are on their way while
    // the workers start.
    std::thread reader([&, text = std::move(rest)]() mutable {
        csv::Splitter splitter(false);
        std::size_t scanned = 0;
        qint64 readSoFar = consumed + qint64(text.size());
        auto submit = [&](std::string bytes) {
            auto part = std::make_unique<Part>();
            part->firstLine = nextLine;
            nextLine += std::count(bytes.begin(), bytes.end(), '\n');
            part->inSize = bytes.size();
            part->in = std::move(bytes);
            {
                std::lock_guard lock(mutex);
                queue.push_back(part.get());
                inFlightBytes += part->inSize;
                inFlight.push_back(std::move(part));
            }
            workToDo.notify_one();
            partReady.notify_all();
        };
        for (;;) {
            {
                std::unique_lock lock(mutex);
                roomInWindow.wait(lock, [&] { return stopping || inFlightBytes < window; });
                if (stopping)
                    break;
            }
            // Toward the end of a table of known size the parts grow
            // smaller, so that the workers end close together.
            std::size_t n = kPart;
            if (total > 0)
                n = std::clamp(std::size_t(std::max<qint64>(total - readSoFar, 0)) / (std::size_t(jobs) * 4),
                               kPart / 16, kPart);
            const qint64 got = readMore(in, text, n);
            if (got < 0) {
                std::lock_guard lock(mutex);
                readError = tr("cannot be read: %1").arg(in.errorString());
                break;
            }
            readSoFar += got;
            if (got == 0) {
                if (!text.empty())
                    submit(std::move(text));
                break;
            }
            const std::size_t end = splitter.lastRecordEnd(std::string_view(text).substr(scanned));
            if (end == 0) {
                scanned = text.size();
                continue;
            }
            const std::size_t cut = scanned + end;
            std::string tail = text.substr(cut);
            text.resize(cut);
            submit(std::move(text));
            text = std::move(tail);
            scanned = text.size();
        }
        {
            std::lock_guard lock(mutex);
            closing = true;
        }
        workToDo.notify_all();
        partReady.notify_all();
    });

    std::vector<std::thread> threads;
    threads.reserve(std::size_t(jobs));
    for (int i = 0; i < jobs; ++i) {
        threads.emplace_back([&] {
            const std::unique_ptr<RowWorker> worker = job.makeWorker();
            for (;;) {
                Part* part;
                {
                    std::unique_lock lock(mutex);
                    workToDo.wait(lock, [&] { return closing || !queue.empty(); });
                    if (queue.empty())
                        return;
                    part = queue.front();
                    queue.pop_front();
                }
                // A row of results is some ten times its row of cases:
                // room for them at once, rather than copies as it grows.
                part->out.reserve(part->inSize * 12);
                PartSink sink(*worker, *part);
                csv::Parser parser(part->firstLine);
                parser.feed(part->in, sink);
                parser.finish(sink);
                part->in = std::string();
                {
                    std::lock_guard lock(mutex);
                    part->done = true;
                }
                partReady.notify_all();
            }
        });
    }

    // Write the oldest part once it is done, until every part is written.
    bool ok = true;
    for (;;) {
        std::unique_ptr<Part> oldest;
        {
            std::unique_lock lock(mutex);
            partReady.wait(lock, [&] {
                return !readError.isEmpty() || (!inFlight.empty() && inFlight.front()->done)
                    || (closing && inFlight.empty());
            });
            if (!readError.isEmpty()) {
                *error = readError;
                ok = false;
                break;
            }
            if (inFlight.empty())
                break;
            oldest = std::move(inFlight.front());
            inFlight.pop_front();
            inFlightBytes -= oldest->inSize;
        }
        roomInWindow.notify_one();
        if (!write(oldest->out)) {
            ok = false;
            break;
        }
        counts.rows += oldest->counts.rows;
        counts.notRun += oldest->counts.notRun;
        consumed += qint64(oldest->inSize);
        if (progress && total > 0)
            progress(double(consumed) / double(total));
    }

    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    roomInWindow.notify_all();
    reader.join();
    {
        // The reader is gone: no part is read any more.  Parts no worker
        // has taken are dropped; the workers end their own.
        std::lock_guard lock(mutex);
        closing = true;
        queue.clear();
    }
    workToDo.notify_all();
    for (std::thread& t : threads)
        t.join();
    return ok;
}

} // namespace korvan::cli
