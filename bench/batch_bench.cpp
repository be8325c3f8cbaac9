// A design batch through `korvan batch` against the bare chains of the same
// rows on the same threads, measured side by side in one run, and how
// `korvan batch --jobs N` scales with N.
//
//   batch_bench [--korvan PATH] [--rows N] [--scaling-rows M] [--rounds R] [--jobs J]
//               [--dir DIR] [--keep]
//
// --jobs J runs the batch with --jobs J, and the bare chains and the case
// runs on J threads, in place of the batch's default; --keep leaves the
// tables and the last results in DIR.
//
// The rows cycle through the eight design paths with typical values varied
// from row to row.  The bare chains take each row's values straight into a
// fresh record (the stored value of each typed one) and run the path's whole
// run (runDesign) as the batch runs it, without the texts of the derived
// case row, which only a report reads; nothing is read, checked, formatted
// or written.  The batch reads the table from a file, checks and stores
// every cell as the screens would, runs the same chains, the design check,
// and writes every result to a file.  The batch runs on its default number
// of workers (no --jobs), the bare chains and the case runs on as many
// threads.  Each figure is the median of R rounds, the batch and the bare
// chains one right after the other in each round.
//
// It also times the case runs on their own (runCase() of each row's case,
// built in memory, on the same threads, without report texts and with the
// findings by their ids alone, as the batch
// runs them): the input step of every value, the chains, the record's stored
// fields and the design check.  The batch against them is what reading the
// table and writing the results cost.
#include "CaseRun.h"
#include "Commands.h"
#include "GlobalVar.h"
#include "PathTable.h"
#include "Quantities.h"
#include "Runs.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace korvan;

namespace {

struct Row {
    const PathInfo* path;
    // Typed values by quantity, in the units the screens show; three for the
    // case families.
    double value[int(QuantityId::DSat) + 1][3];
};

std::vector<Row> makeRows(std::size_t n)
{
    std::mt19937_64 random(20000728);
    auto around = [&](double typical, double spread, double step) {
        std::uniform_real_distribution<double> d(typical - spread, typical + spread);
        return std::round(d(random) / step) * step;
    };
    std::vector<Row> rows(n);
    const auto paths = pathTable();
    for (std::size_t i = 0; i < n; ++i) {
        Row& r = rows[i];
        r.path = &paths[i % paths.size()];
        auto set = [&](QuantityId id, double v) { r.value[int(id)][0] = v; };
        set(QuantityId::TC, around(20, 8, 0.1));
        set(QuantityId::Pa, around(101.3, 2, 0.1));
        set(QuantityId::Psg, around(500, 100, 1));
        set(QuantityId::fr, around(90, 5, 0.1));
        set(QuantityId::fQ, around(90, 5, 1));
        set(QuantityId::Q, around(1000, 400, 1));
        set(QuantityId::Rec, around(10, 2, 0.01));
        set(QuantityId::areq, around(8, 1.5, 0.1));
        set(QuantityId::ns, around(80, 8, 0.1));
        set(QuantityId::NSat, 2);
        set(QuantityId::z, around(1500, 300, 1));
        set(QuantityId::a, around(100, 10, 1));
        set(QuantityId::dp, 25);
        set(QuantityId::sigc, 0.033);
        for (int c = 0; c < 3; ++c) {
            r.value[int(QuantityId::L)][c] = around(10.0 * (c + 1), 2, 0.1);
            r.value[int(QuantityId::DSat)][c] = around(1.0 + 0.5 * c, 0.1, 0.01);
        }
    }
    return rows;
}

void appendNumber(std::string& out, double v)
{
    char buffer[32];
    out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, v).ptr);
}

// The design keys of the table, the case families with _1.._3.
struct Column {
    const QuantityDef* q;
    int caseIndex;
};

std::vector<Column> designColumns()
{
    std::vector<Column> columns;
    for (const QuantityDef& q : quantities()) {
        if (!q.design.typed)
            continue;
        for (int c = 0; c < (q.isCaseFamily() ? 3 : 1); ++c)
            columns.push_back({&q, c});
    }
    return columns;
}

void writeTable(const std::string& file, const std::vector<Row>& rows, std::size_t n)
{
    const std::vector<Column> columns = designColumns();
    std::string text = "road,path";
    for (const Column& c : columns) {
        text += ',';
        text += c.q->key;
        if (c.q->isCaseFamily()) {
            text += '_';
            text += char('1' + c.caseIndex);
        }
    }
    text += "\r\n";
    std::ofstream out(file, std::ios::binary);
    for (std::size_t i = 0; i < n; ++i) {
        const Row& r = rows[i];
        const std::vector<QuantityId> inputs = designInputs(r.path->choice);
        text += "design,";
        text += r.path->name;
        for (const Column& c : columns) {
            text += ',';
            if (std::find(inputs.begin(), inputs.end(), c.q->id) != inputs.end())
                appendNumber(text, r.value[int(c.q->id)][c.caseIndex]);
        }
        text += "\r\n";
        if (text.size() > (1 << 20)) {
            out << text;
            text.clear();
        }
    }
    out << text;
}

std::atomic<long> sink{0};

// Runs the first n rows on `threads` threads, shared out in blocks of 512;
// seconds.  Each thread makes its own runner with makeRunner(), a function
// of a row's index that returns whether the row ran to the end.
template <class MakeRunner>
double onThreads(std::size_t n, int threads, const MakeRunner& makeRunner)
{
    const auto start = std::chrono::steady_clock::now();
    std::atomic<std::size_t> next{0};
    constexpr std::size_t kBlock = 512;
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
        pool.emplace_back([&] {
            auto run = makeRunner();
            long ok = 0;
            for (;;) {
                const std::size_t from = next.fetch_add(kBlock);
                if (from >= n)
                    break;
                for (std::size_t i = from; i < std::min(n, from + kBlock); ++i)
                    ok += run(i);
            }
            sink += ok;
        });
    }
    for (std::thread& t : pool)
        t.join();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The bare chains of the first n rows on `threads` threads; seconds.
double bareChains(const std::vector<Row>& rows, std::size_t n, int threads)
{
    // What each path takes, worked out before the clock starts.
    std::vector<std::vector<std::pair<const QuantityDef*, int>>> inputs(pathTable().size() + 1);
    for (const PathInfo& p : pathTable())
        for (QuantityId id : designInputs(p.choice))
            inputs[std::size_t(p.desPath())].push_back({&quantity(id), quantity(id).isCaseFamily() ? 3 : 1});
    return onThreads(n, threads, [&] {
        return [&](std::size_t i) {
            const Row& r = rows[i];
            Global_Var g;
            for (const auto& [q, cases] : inputs[std::size_t(r.path->desPath())])
                for (int c = 0; c < cases; ++c)
                    g.*q->fieldOf(c) = r.value[int(q->id)][c] / q->factor;
            return runDesign(g, *r.path, kMaxLoadingPasses, DerivedTexts::Skip).ok();
        };
    });
}

// runCase() of the first n rows' cases on `threads` threads; seconds.
double caseRuns(const std::vector<Row>& rows, std::size_t n, int threads)
{
    return onThreads(n, threads, [&] {
        // Keys of this thread's own.
        std::vector<std::vector<std::pair<QString, const QuantityDef*>>> keys(pathTable().size() + 1);
        for (const PathInfo& p : pathTable())
            for (QuantityId id : designInputs(p.choice))
                keys[std::size_t(p.desPath())].push_back({QString::fromLatin1(quantity(id).key), &quantity(id)});
        CaseRunParts parts;
        parts.report = false;
        parts.findingTexts = FindingTexts::IdsOnly;
        return [&rows, keys = std::move(keys), parts](std::size_t i) {
            const Row& r = rows[i];
            Case c;
            c.road = Road::Design;
            c.path = r.path->code;
            for (const auto& [key, q] : keys[std::size_t(r.path->desPath())]) {
                CaseEntry& e = c.inputs.emplace_back();
                e.key = key;
                for (int k = 0; k < (q->isCaseFamily() ? 3 : 1); ++k)
                    e.values.push_back(CaseValue::fromNumber(r.value[int(q->id)][k]));
            }
            return runCase(c, parts).ok();
        };
    });
}

// `korvan batch` of a table on `threads` workers (0: its default); seconds.
double batch(const std::string& korvan, const std::string& table, const std::string& results,
             int threads)
{
    const std::string jobs = threads > 0 ? " --jobs " + std::to_string(threads) : std::string();
    const std::string command = "'" + korvan + "' batch '" + table + "' -o '" + results + "'" + jobs
        + " > /dev/null 2>&1";
    // The results of the round before go first: freeing a file of a gigabyte
    // is no work of this batch (a batch into a new file never meets it).
    std::remove(results.c_str());
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // 1: some row did not run to status ok, which a varied table may hold.
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) {
        std::fprintf(stderr, "batch_bench: %s failed\n", command.c_str());
        std::exit(1);
    }
    return seconds;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string korvan = KORVAN_CLI;
    std::size_t rows = 1'000'000, scalingRows = 250'000;
    int rounds = 3, jobs = 0;
    bool keep = false;
    std::string dir = "/tmp";
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool valued = i + 1 < argc;
        if (option == "--keep")
            keep = true;
        else if (option == "--korvan" && valued)
            korvan = argv[++i];
        else if (option == "--rows" && valued)
            rows = std::stoul(argv[++i]);
        else if (option == "--scaling-rows" && valued)
            scalingRows = std::stoul(argv[++i]);
        else if (option == "--rounds" && valued)
            rounds = std::stoi(argv[++i]);
        else if (option == "--jobs" && valued)
            jobs = std::max(1, std::stoi(argv[++i]));
        else if (option == "--dir" && valued)
            dir = argv[++i];
        else {
            std::fprintf(stderr, "usage: %s [--korvan PATH] [--rows N] [--scaling-rows M] "
                                 "[--rounds R] [--jobs J] [--dir DIR] [--keep]\n", argv[0]);
            return 2;
        }
    }
    scalingRows = std::min(scalingRows, rows);
    const std::string table = dir + "/korvan_batch_bench.csv";
    const std::string scalingTable = dir + "/korvan_batch_bench_scaling.csv";
    const std::string results = dir + "/korvan_batch_bench_results.csv";

    const std::vector<Row> data = makeRows(rows);
    writeTable(table, data, rows);
    writeTable(scalingTable, data, scalingRows);
    // The batch's own default, which leaves room for its reader and writer.
    const int all = jobs > 0 ? jobs : cli::defaultJobs();

    std::printf("design batch of %zu rows (the eight paths in turn), %d workers (%s), "
                "median of %d rounds\n", rows, all, jobs > 0 ? "--jobs" : "the default", rounds);
    std::vector<double> tb, tc, tr;
    for (int r = 0; r < rounds; ++r) {
        tb.push_back(batch(korvan, table, results, jobs));
        tc.push_back(bareChains(data, rows, all));
        tr.push_back(caseRuns(data, rows, all));
    }
    const double b = median(tb), c = median(tc), runs = median(tr);
    std::printf("  korvan batch   %8.3f s  (%.2f us a row and thread)\n", b, b / double(rows) * 1e6 * all);
    std::printf("  case runs      %8.3f s  (%.2f us a row and thread)\n", runs, runs / double(rows) * 1e6 * all);
    std::printf("  bare chains    %8.3f s  (%.2f us a row and thread)\n", c, c / double(rows) * 1e6 * all);
    std::printf("  batch / bare chains %8.3f  (target <= 2.5)\n", b / c);
    std::printf("  batch / case runs   %8.3f  (reading the table and writing the results)\n", b / runs);
    std::printf("  case runs / chains  %8.3f  (input step, stored fields, design check)\n", runs / c);

    std::printf("\nscaling, %zu rows: --jobs N against --jobs 1 (target >= 0.7 N)\n", scalingRows);
    std::printf("  %4s %10s %8s %8s %12s %8s\n", "N", "batch s", "speedup", "/ N", "bare s", "speedup");
    double b1 = 0, c1 = 0;
    for (int n : {1, 2, 4, 8}) {
        if (n > all)
            break;
        std::vector<double> sb, sc;
        for (int r = 0; r < rounds; ++r) {
            sb.push_back(batch(korvan, scalingTable, results, n));
            sc.push_back(bareChains(data, scalingRows, n));
        }
        const double bn = median(sb), cn = median(sc);
        if (n == 1) {
            b1 = bn;
            c1 = cn;
        }
        std::printf("  %4d %10.3f %8.2f %8.2f %12.3f %8.2f\n", n, bn, b1 / bn, b1 / bn / n, cn, c1 / cn);
    }
    if (!keep) {
        std::remove(table.c_str());
        std::remove(scalingTable.c_str());
        std::remove(results.c_str());
    }
    return sink.load() >= 0 ? 0 : 1;
}
