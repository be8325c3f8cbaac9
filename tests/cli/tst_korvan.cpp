// korvan, the command-line program, as a user runs it: its exit status, what
// it says on standard error, and what it writes.
#include "CaseFile.h"
#include "CaseRun.h"
#include "Csv.h"
#include "Units.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <charconv>
#include <cstring>
#include <map>
#include <sys/resource.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <signal.h>
#include <unistd.h>

using namespace korvan;

namespace {

struct Ran {
    int status = -1;
    QByteArray out, err;
};

// Runs korvan; fileSizeLimit (bytes, 0 = none) makes every write beyond it
// fail, as on a full disk.
Ran runKorvan(const QStringList& args, rlim_t fileSizeLimit = 0)
{
    QProcess p;
    if (fileSizeLimit) {
        p.setChildProcessModifier([fileSizeLimit] {
            signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{fileSizeLimit, fileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
    }
    p.start(QStringLiteral(KORVAN_CLI), args);
    if (!p.waitForFinished(300'000))
        qFatal("korvan did not end");
    Ran r;
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

// Runs korvan with the bytes of `input` as its standard input.
Ran runKorvanOn(const QStringList& args, const QByteArray& input)
{
    QProcess p;
    p.start(QStringLiteral(KORVAN_CLI), args);
    p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(300'000))
        qFatal("korvan did not end");
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

// How standard output fails: a pipe whose reader has gone (with SIGPIPE
// ignored, so that the write itself fails), or a descriptor opened for
// reading only.
enum class BrokenOutput { ClosedPipe, ReadOnly };

Ran runKorvanIntoBrokenOutput(const QStringList& args, BrokenOutput how, const QString& readOnlyFile)
{
    QProcess p;
    const QByteArray file = QFile::encodeName(readOnlyFile);
    p.setChildProcessModifier([how, file] {
        int fd = -1;
        if (how == BrokenOutput::ClosedPipe) {
            int ends[2];
            if (::pipe(ends) != 0)
                ::_exit(125);
            ::close(ends[0]);
            fd = ends[1];
            signal(SIGPIPE, SIG_IGN);
        } else {
            fd = ::open(file.constData(), O_RDONLY);
        }
        if (fd < 0 || ::dup2(fd, STDOUT_FILENO) < 0)
            ::_exit(125);
    });
    p.start(QStringLiteral(KORVAN_CLI), args);
    if (!p.waitForFinished(300'000))
        qFatal("korvan did not end");
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, {}, p.readAllStandardError()};
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// A table read back: its rows by column name.
struct Table {
    std::vector<std::string> columns;
    std::vector<std::map<std::string, std::string>> rows;
    int malformed = 0;
};

Table readTable(const QByteArray& text)
{
    struct Into : csv::Sink {
        Table t;
        void record(const csv::Record& r) override
        {
            if (t.columns.empty()) {
                for (std::size_t i = 0; i < r.size(); ++i)
                    t.columns.emplace_back(r[i]);
                return;
            }
            auto& row = t.rows.emplace_back();
            if (r.size() != t.columns.size())
                ++t.malformed;
            for (std::size_t i = 0; i < r.size() && i < t.columns.size(); ++i)
                row[t.columns[i]] = std::string(r[i]);
        }
        void malformed(std::int64_t, const QString&) override { ++t.malformed; }
    } into;
    csv::Parser p;
    p.feed(std::string_view(text.constData(), std::size_t(text.size())), into);
    p.finish(into);
    return into.t;
}

std::string tableOf(const QList<QList<QPair<QString, QString>>>& rows)
{
    // The columns of every row, in the order of allCaseColumns().
    QStringList columns;
    for (const QString& c : allCaseColumns())
        for (const auto& row : rows)
            if (std::any_of(row.begin(), row.end(), [&](const auto& cell) { return cell.first == c; })) {
                columns << c;
                break;
            }
    std::string text;
    std::vector<std::string> cells;
    for (const QString& c : columns)
        cells.push_back(c.toStdString());
    csv::appendRecord(text, std::vector<std::string_view>(cells.begin(), cells.end()));
    for (const auto& row : rows) {
        cells.clear();
        for (const QString& c : columns) {
            auto it = std::find_if(row.begin(), row.end(), [&](const auto& cell) { return cell.first == c; });
            cells.push_back(it == row.end() ? std::string() : it->second.toStdString());
        }
        csv::appendRecord(text, std::vector<std::string_view>(cells.begin(), cells.end()));
    }
    return text;
}

double number(const std::string& text)
{
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size())
        qFatal("not a number: '%s'", text.c_str());
    return v;
}

const QList<QPair<Road, QString>> kRoads = {
    {Road::Analysis, "assumed"}, {Road::Analysis, "predicted"}, {Road::Analysis, "measured"},
    {Road::Design, "RecnsL"},    {Road::Design, "RecnsD"},      {Road::Design, "RecZL"},
    {Road::Design, "RecZD"},     {Road::Design, "AirnsL"},      {Road::Design, "AirnsD"},
    {Road::Design, "AirZL"},     {Road::Design, "AirZD"},
};

Case templateOf(Road road, const QString& choice)
{
    return templateCase(road == Road::Analysis ? RunType::analysis(*methodNamed(choice))
                                               : RunType::design(*pathNamed(choice)));
}

} // namespace

class KorvanTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    void badUsageExitsWithTwo_data();
    void badUsageExitsWithTwo();
    void helpAndVersionAnswer();
    void templatesRunToOk_data();
    void templatesRunToOk();
    void refusedCaseExitsWithOne();
    void failedWriteLeavesTheOldFile_data();
    void failedWriteLeavesTheOldFile();
    void deviceOrPipeIsWrittenStraight_data();
    void deviceOrPipeIsWrittenStraight();
    void dashIsStandardInputAndOutput_data();
    void dashIsStandardInputAndOutput();
    void failedStandardOutputExitsWithTwo_data();
    void failedStandardOutputExitsWithTwo();
    void batchEqualsItsCasesRunOneByOne();
    void longTableKeepsItsOrder_data();
    void longTableKeepsItsOrder();
    void badRowGetsItsMessage_data();
    void badRowGetsItsMessage();
    void hugeRowGetsItsMessage();
    void badTableIsRefused_data();
    void badTableIsRefused();
    void sweepFollowsTheReference();
    void namesNeedNotBeUtf8();
    void numbersAreLocaleFree();
    void sweepOfACaseFamilyStepsEveryCase();
    void sweepOfAnOverflowingRangeRunsOnlyNumbers();
    void messagesShowValuesOnOneLine_data();
    void messagesShowValuesOnOneLine();
    void compareHoldsEachFilesRun();
    void modelsFollowTheReference_data();
    void modelsFollowTheReference();
    void publishedModelRefusesOutsideItsRange();
    void modelOptionOverridesTheFile();
    void plantFiguresFollowTheReference();
    void tablesCarryThePlantColumns();
    void plantCellsGiveTheRowsInputs();
    void unitsOptionConvertsTheOutputs();

private:
    // The output of run, batch or sweep of `c` (a table of one row, a sweep
    // of two equal steps), with the options given; its exit status in
    // `status` where asked.
    QByteArray outputOf(const QString& command, const Case& c, const QStringList& options,
                        int* status = nullptr)
    {
        const QString file = caseFile(c, "case.json");
        write(path("cases.csv"), QByteArray::fromStdString(tableOf({caseCells(c)})));
        QStringList args{command, command == "batch" ? path("cases.csv") : file, "-o", path("out")};
        if (command == "sweep")
            args << "--vary" << "saturator_pressure_kPa=500:500:1";
        QFile::remove(path("out"));
        const Ran r = runKorvan(args + options);
        if (status)
            *status = r.status;
        return readAll(path("out"));
    }

    QString path(const QString& name) const { return m_dir->filePath(name); }
    QString caseFile(const Case& c, const QString& name)
    {
        const QString file = path(name);
        write(file, writeCase(c));
        return file;
    }
    // The arguments of run, batch or sweep, writing to `out`, of `n` cases
    // (a table of n rows, or a sweep of n steps) of the first design path;
    // the case file and the table are written here.
    QStringList commandOf(const QString& command, int n, const QString& out)
    {
        const Case c = templateCase(RunType::design(PathCode::RecnsL));
        const QString file = caseFile(c, "case.json");
        QList<QList<QPair<QString, QString>>> rows;
        for (int i = 0; i < n; ++i)
            rows << caseCells(c);
        write(path("cases.csv"), QByteArray::fromStdString(tableOf(rows)));
        QStringList args{command, command == "batch" ? path("cases.csv") : file, "-o", out};
        if (command == "sweep")
            args << "--vary" << QString("temperature_C=10:30:%1").arg(n);
        return args;
    }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void KorvanTest::badUsageExitsWithTwo_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("said");

    QTest::newRow("no command") << QStringList{} << "no command given";
    QTest::newRow("unknown command") << QStringList{"walk"} << "unknown command 'walk'";
    QTest::newRow("unknown option") << QStringList{"run", "--fast", "x.json"} << "Unknown option 'fast'";
    QTest::newRow("run without a file") << QStringList{"run"} << "run: missing argument";
    QTest::newRow("run with two files") << QStringList{"run", "a", "b"} << "unexpected argument 'b'";
    QTest::newRow("run of no file") << QStringList{"run", "/nonexistent/case.json"} << "/nonexistent/case.json";
    QTest::newRow("batch without -o") << QStringList{"batch", "t.csv"} << "-o RESULTS.csv";
    QTest::newRow("batch of no file")
        << QStringList{"batch", "/nonexistent/t.csv", "-o", "r.csv"} << "/nonexistent/t.csv: cannot be read";
    QTest::newRow("batch of a folder") << QStringList{"batch", "/tmp", "-o", "r.csv"} << "it is a folder";
    QTest::newRow("no jobs") << QStringList{"batch", "t.csv", "-o", "r.csv", "--jobs", "0"} << "--jobs";
    QTest::newRow("jobs not a number") << QStringList{"batch", "t.csv", "-o", "r.csv", "-j", "2x"} << "--jobs";
    QTest::newRow("sweep without --vary") << QStringList{"sweep", "c.json"} << "--vary KEY=FROM:TO:STEPS";
    QTest::newRow("sweep range") << QStringList{"sweep", "c.json", "--vary", "temperature_C=1:2"} << "KEY=FROM:TO:STEPS";
    QTest::newRow("sweep steps") << QStringList{"sweep", "c.json", "--vary", "temperature_C=1:2:0"} << "STEPS";
    QTest::newRow("sweep number") << QStringList{"sweep", "c.json", "--vary", "temperature_C=1,5:2:3"} << "KEY=FROM:TO:STEPS";
    QTest::newRow("sweep steps with an exponent")
        << QStringList{"sweep", "c.json", "--vary", "temperature_C=1:2:1e6"} << "STEPS, the number of steps from FROM to TO, is a whole number from 1 to 10000000, not '1e6'";
    QTest::newRow("sweep steps with a point")
        << QStringList{"sweep", "c.json", "--vary", "temperature_C=1:2:4.0"} << "is a whole number from 1 to 10000000, not '4.0'";
    QTest::newRow("a control character in an argument")
        << QStringList{"sweep", "c.json", "--vary", "temp\x01=1:2:x\ny"} << "not 'x\\ny'";
    QTest::newRow("sweep of two inputs")
        << QStringList{"sweep", "c.json", "--vary", "temperature_C=1:2:3", "--vary", "saturators=1:2:1"}
        << "--vary is given 2 times ('temperature_C=1:2:3' and 'saturators=1:2:1'); a sweep varies one input";
    QTest::newRow("compare of one file") << QStringList{"compare", "a.json"} << "compare: give two case files or more";
    QTest::newRow("compare of standard input twice")
        << QStringList{"compare", "-", "-"} << "standard input (-) can be read for one case file only";
    QTest::newRow("compare format empty")
        << QStringList{"compare", "a.json", "b.json", "--format="} << "--format is csv or json, not ''";
    QTest::newRow("compare format")
        << QStringList{"compare", "a.json", "b.json", "--format", "xml"} << "--format is csv or json, not 'xml'";
    QTest::newRow("compare units")
        << QStringList{"compare", "a.json", "b.json", "--units", "imperial"} << "--units is si or us, not 'imperial'";
    QTest::newRow("template road") << QStringList{"template", "river"} << "analysis or design";
    QTest::newRow("template method") << QStringList{"template", "analysis/guessed"} << "assumed, predicted or measured";
    QTest::newRow("template path") << QStringList{"template", "design/RecXX"} << "RecnsL";
}

void KorvanTest::badUsageExitsWithTwo()
{
    QFETCH(QStringList, args);
    QFETCH(QString, said);
    const Ran r = runKorvan(args);
    QCOMPARE(r.status, 2);
    QVERIFY2(r.err.contains(said.toUtf8()), r.err.constData());
    QVERIFY(r.out.isEmpty());
}

void KorvanTest::helpAndVersionAnswer()
{
    Ran r = runKorvan({"--version"});
    QCOMPARE(r.status, 0);
    QCOMPARE(r.out.trimmed(), QByteArray("korvan " KORVAN_PROJECT_VERSION));
    r = runKorvan({"--help"});
    QCOMPARE(r.status, 0);
    for (const char* command : {"run", "batch", "sweep", "compare", "template", "Exit status"})
        QVERIFY2(r.out.contains(command), command);
    r = runKorvan({"sweep", "--help"});
    QCOMPARE(r.status, 0);
    QVERIFY2(r.out.contains("STEPS + 1 rows"), r.out.constData());
    QVERIFY2(r.out.contains("a second --vary is refused"), r.out.constData());
}

void KorvanTest::templatesRunToOk_data()
{
    QTest::addColumn<QString>("road");
    QTest::newRow("analysis") << "analysis";
    QTest::newRow("design") << "design";
    for (const auto& [road, choice] : kRoads)
        QTest::newRow(qPrintable(choice)) << roadName(road) + '/' + choice;
}

void KorvanTest::templatesRunToOk()
{
    QFETCH(QString, road);
    const Ran t = runKorvan({"template", road});
    QCOMPARE(t.status, 0);
    const CaseReading reading = readCase(t.out, "template");
    QVERIFY2(reading.ok(), qPrintable(reading.message));
    write(path("case.json"), t.out);

    // To standard output, and to a file in place of an old one.
    const Ran r = runKorvan({"run", path("case.json")});
    QCOMPARE(r.status, 0);
    write(path("out.json"), "old");
    QCOMPARE(runKorvan({"run", path("case.json"), "-o", path("out.json")}).status, 0);
    QCOMPARE(readAll(path("out.json")), r.out);
    const QJsonObject out = QJsonDocument::fromJson(r.out).object();
    QCOMPARE(out["status"].toString(), "ok");
    QVERIFY(!out["record"].toObject().isEmpty());
    QVERIFY(!out["report"].toObject().isEmpty());
}

void KorvanTest::refusedCaseExitsWithOne()
{
    Case c = templateCase(RunType::analysis(AnalysisMethod::Assumed));
    c.set("temperature_C", CaseValue::fromNumber(250));
    const Ran r = runKorvan({"run", caseFile(c, "hot.json")});
    QCOMPARE(r.status, 1);
    const QJsonObject out = QJsonDocument::fromJson(r.out).object();
    QCOMPARE(out["status"].toString(), "refused");

    // A file refused as a whole is no case at all.
    write(path("bad.json"), "{\"format\": \"korvan-case\", \"version\": 7}");
    const Ran bad = runKorvan({"run", path("bad.json")});
    QCOMPARE(bad.status, 2);
    QVERIFY2(bad.err.contains("bad.json"), bad.err.constData());
}

void KorvanTest::failedWriteLeavesTheOldFile_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("fullDisk"); // else the size limit of the process
    for (const char* command : {"run", "batch", "sweep"}) {
        QTest::newRow(command) << command << false;
        QTest::newRow(qPrintable(QString("%1 to a full disk").arg(command))) << command << true;
    }
}

// A write cut short, by the size limit of the process or on a file system
// of 1 MiB that fills up: the message gives the system's reason, and the old
// file stays whole, alone.
void KorvanTest::failedWriteLeavesTheOldFile()
{
    QFETCH(QString, command);
    QFETCH(bool, fullDisk);
    QString folder = m_dir->path();
    struct Unmount {
        QString at;
        ~Unmount()
        {
            if (!at.isEmpty())
                QProcess::execute("umount", {at});
        }
    } unmount;
    if (fullDisk) {
        folder = path("full");
        QVERIFY(QDir().mkpath(folder));
        QProcess mount;
        mount.start("mount", {"-t", "tmpfs", "-o", "size=1m", "tmpfs", folder});
        if (!mount.waitForFinished(20'000) || mount.exitStatus() != QProcess::NormalExit || mount.exitCode() != 0)
            QSKIP("cannot mount a tmpfs of 1 MiB here (it takes root)");
        unmount.at = folder;
        // A run writes little: the disk is filled first.
        if (command == "run")
            write(folder + "/filler", QByteArray(1024 * 1024 - 4096, 'x'));
    }
    const QString out = folder + "/out";
    const QByteArray old = "the results of yesterday\n";
    write(out, old);

    const Ran r = fullDisk ? runKorvan(commandOf(command, command == "run" ? 1 : 20000, out))
                           : runKorvan(commandOf(command, 200, out), 2048);
    QCOMPARE(r.status, 2);
    const QByteArray reason = fullDisk ? "No space left on device" : "File too large";
    QVERIFY2(r.err.contains("out: cannot be written: " + reason), r.err.constData());
    QCOMPARE(readAll(out), old);
    // Nothing else is left behind.
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), fullDisk ? (command == "run" ? 2 : 1) : 3);
}

void KorvanTest::deviceOrPipeIsWrittenStraight_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("namedPipe"); // else /dev/stdout
    for (const char* command : {"run", "batch", "sweep"}) {
        QTest::newRow(qPrintable(QString("%1 to /dev/stdout").arg(command))) << command << false;
        QTest::newRow(qPrintable(QString("%1 to a named pipe").arg(command))) << command << true;
    }
}

// An output that is no plain file (a device, a pipe) takes the bytes as they
// come, and stays what it was: no file is put in its place.
void KorvanTest::deviceOrPipeIsWrittenStraight()
{
    QFETCH(QString, command);
    QFETCH(bool, namedPipe);
    const auto args = [&](const QString& out) { return commandOf(command, 300, out); };
    QCOMPARE(runKorvan(args(path("expected"))).status, 0);
    const QByteArray expected = readAll(path("expected"));
    QVERIFY(expected.size() > 1000);

    QByteArray got;
    if (namedPipe) {
        const QString pipe = path("results.pipe");
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QProcess reader;
        // Into a file: this thread reads nothing while korvan runs.
        reader.setStandardOutputFile(path("from-pipe"));
        reader.start("cat", {pipe});
        QVERIFY(reader.waitForStarted());
        QCOMPARE(runKorvan(args(pipe)).status, 0);
        QVERIFY2(reader.waitForFinished(20'000), "the pipe was not closed: a file took its place");
        got = readAll(path("from-pipe"));
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(pipe).constData(), &st), 0);
        QVERIFY(S_ISFIFO(st.st_mode));
    } else {
        const Ran r = runKorvan(args("/dev/stdout"));
        QVERIFY2(r.status == 0, r.err.constData());
        got = r.out;
    }
    QCOMPARE(got, expected);
}

void KorvanTest::dashIsStandardInputAndOutput_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("input");  // "-" for the case file or the table
    QTest::addColumn<bool>("output"); // -o -
    for (const char* command : {"run", "batch", "sweep"}) {
        QTest::addRow("%s from -", command) << command << true << false;
        QTest::addRow("%s to -o -", command) << command << false << true;
        QTest::addRow("%s from - to -o -", command) << command << true << true;
    }
}

// "-" as the case file or table reads standard input; "-o -" writes standard
// output and leaves no file named "-".
void KorvanTest::dashIsStandardInputAndOutput()
{
    QFETCH(QString, command);
    QFETCH(bool, input);
    QFETCH(bool, output);
    QCOMPARE(runKorvan(commandOf(command, 5, path("expected"))).status, 0);
    const QByteArray expected = readAll(path("expected"));
    QVERIFY(expected.size() > 100);

    QStringList args = commandOf(command, 5, output ? QStringLiteral("-") : path("got"));
    const QByteArray in = readAll(args[1]);
    if (input)
        args[1] = QStringLiteral("-");
    // Run in the scratch folder, where a file named "-" would be written.
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir->path()));
    const Ran r = input ? runKorvanOn(args, in) : runKorvan(args);
    QVERIFY(QDir::setCurrent(before));
    QVERIFY2(r.status == 0, r.err.constData());
    QCOMPARE(output ? r.out : readAll(path("got")), expected);
    QVERIFY(!QFile::exists(path("-")));
}

void KorvanTest::failedStandardOutputExitsWithTwo_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("how");
    const QList<QPair<const char*, QStringList>> commands = {
        {"--help", {"--help"}},
        {"--version", {"--version"}},
        {"run --help", {"run", "--help"}},
        {"template", {"template", "design/AirZD"}},
        {"run", {"run", "@case"}},
        {"run -o -", {"run", "@case", "-o", "-"}},
        {"batch -o -", {"batch", "@table", "-o", "-"}},
        {"sweep", {"sweep", "@case", "--vary", "temperature_C=10:30:4"}},
    };
    for (const auto& [name, args] : commands) {
        QTest::addRow("%s into a closed pipe", name) << args << int(BrokenOutput::ClosedPipe);
        QTest::addRow("%s into a read-only descriptor", name) << args << int(BrokenOutput::ReadOnly);
    }
}

// Standard output that does not take the bytes ends every command with
// "write error" and status 2, the help and the template included.
void KorvanTest::failedStandardOutputExitsWithTwo()
{
    QFETCH(QStringList, args);
    QFETCH(int, how);
    const QStringList files = commandOf("batch", 3, path("unused"));
    args.replaceInStrings(QStringLiteral("@table"), files[1]);
    args.replaceInStrings(QStringLiteral("@case"), path("case.json"));
    const auto broken = BrokenOutput(how);
    const Ran r = runKorvanIntoBrokenOutput(args, broken, path("case.json"));
    QCOMPARE(r.status, 2);
    const QByteArray said = broken == BrokenOutput::ClosedPipe ? "korvan: write error: Broken pipe\n"
                                                               : "korvan: write error: Bad file descriptor\n";
    QCOMPARE(r.err, said);
}

// Every road, method and path, and rows that are refused, fault or do not
// run to the end, in one table: each row of the batch is what `korvan run`
// gives for its case.
void KorvanTest::batchEqualsItsCasesRunOneByOne()
{
    QList<Case> cases;
    for (const auto& [road, choice] : kRoads)
        cases << templateOf(road, choice);
    Case hot = templateCase(RunType::analysis(AnalysisMethod::Assumed));
    hot.set("temperature_C", CaseValue::fromNumber(250));
    Case cool = templateCase(RunType::design(PathCode::AirZD));
    cool.set("temperature_C", CaseValue::fromText(" 4.5 "));
    Case wide = templateCase(RunType::design(PathCode::RecnsD));
    wide.setCase("saturator_diameter_m", 1, CaseValue::fromNumber(30));
    Case named = templateCase(RunType::analysis(AnalysisMethod::Predicted));
    named.projectName = QString::fromUtf8("Bassin \"Nord\", étage 2\r\nsecond line");
    cases << hot << cool << wide << named;
    QList<QList<QPair<QString, QString>>> rows;
    for (const Case& c : cases)
        rows << caseCells(c);
    write(path("cases.csv"), QByteArray::fromStdString(tableOf(rows)));

    const Ran b = runKorvan({"batch", path("cases.csv"), "-o", path("results.csv"), "--jobs", "3"});
    QCOMPARE(b.status, 1); // the hot one is refused
    const Table results = readTable(readAll(path("results.csv")));
    QCOMPARE(results.malformed, 0);
    QCOMPARE(results.rows.size(), std::size_t(cases.size()));

    for (qsizetype i = 0; i < cases.size(); ++i) {
        const Ran r = runKorvan({"run", caseFile(cases[i], QString("row%1.json").arg(i))});
        const QJsonObject run = QJsonDocument::fromJson(r.out).object();
        const auto& row = results.rows[std::size_t(i)];
        QCOMPARE(QString::fromStdString(row.at("status")), run["status"].toString());
        QCOMPARE(row.at("project_name"), cases[i].projectName.toStdString());
        // The batch names the findings by id alone, and so without the
        // published model's note, which only the texts give.
        QStringList ids;
        for (const QJsonValue& f : run["findings"].toArray())
            if (const QString id = f.toObject()["id"].toString(); id != "model_published" && !ids.contains(id))
                ids << id;
        QCOMPARE(QString::fromStdString(row.at("findings")), ids.join(' '));
        const QJsonObject record = run["record"].toObject();
        for (const std::string& column : results.columns) {
            const QString name = QString::fromStdString(column);
            if (!record.contains(name))
                continue;
            QVERIFY2(!row.at(column).empty(), column.c_str());
            QCOMPARE(number(row.at(column)), record[name].toDouble());
        }
        // No column holds a field the run did not store.
        int stored = 0;
        for (const std::string& column : results.columns)
            stored += record.contains(QString::fromStdString(column)) && !row.at(column).empty();
        QCOMPARE(stored, record.size());
    }
    QVERIFY2(!b.err.contains('['), "no progress bar where standard error is no terminal");
}

void KorvanTest::longTableKeepsItsOrder_data()
{
    QTest::addColumn<int>("jobs");
    QTest::addColumn<bool>("piped"); // read from a pipe, its length unknown
    QTest::newRow("one thread") << 1 << false;
    QTest::newRow("five threads") << 5 << false;
    QTest::newRow("five threads, piped") << 5 << true;
}

// A table of many parts, as the threads share it out: every row comes back
// in its place, and a row cut short says on which line it stands.
void KorvanTest::longTableKeepsItsOrder()
{
    QFETCH(int, jobs);
    QFETCH(bool, piped);
    constexpr int kRows = 6000;
    const Case c = templateCase(RunType::design(PathCode::RecZL));
    QList<QList<QPair<QString, QString>>> rows;
    for (int i = 0; i < kRows; ++i) {
        Case row = c;
        row.set("temperature_C", CaseValue::fromText(QString::number(5 + (i % 250) / 10.0, 'f', 1)));
        row.projectNumber = QString::number(i);
        rows << caseCells(row);
    }
    std::string table = tableOf(rows);
    // Every 97th row cut short after its road, its line one more than its
    // row (the column names are line 1).
    std::string cut;
    std::size_t from = table.find('\n') + 1;
    cut.append(table, 0, from);
    for (int i = 0; i < kRows; ++i) {
        const std::size_t end = table.find('\n', from) + 1;
        if (i % 97 == 3)
            cut += "design\r\n";
        else
            cut.append(table, from, end - from);
        from = end;
    }
    write(path("cases.csv"), QByteArray::fromStdString(cut));

    Ran b;
    if (piped) {
        QProcess p;
        p.start("sh", {"-c", QString("cat '%1' | '%2' batch /dev/stdin -o '%3' --jobs %4")
                                 .arg(path("cases.csv"), QStringLiteral(KORVAN_CLI), path("results.csv"))
                                 .arg(jobs)});
        QVERIFY(p.waitForFinished(300'000));
        b.status = p.exitCode();
        b.err = p.readAllStandardError();
    } else {
        b = runKorvan({"batch", path("cases.csv"), "-o", path("results.csv"), "--jobs", QString::number(jobs)});
    }
    QCOMPARE(b.status, 1);
    QVERIFY2(b.err.contains(QByteArray::number(kRows / 97 + 1) + " of 6000 rows"), b.err.constData());
    const Table results = readTable(readAll(path("results.csv")));
    QCOMPARE(results.rows.size(), std::size_t(kRows));
    for (int i = 0; i < kRows; ++i) {
        const auto& row = results.rows[std::size_t(i)];
        if (i % 97 == 3) {
            QCOMPARE(row.at("status"), std::string("refused"));
            const std::string line = "line " + std::to_string(i + 2) + ":";
            QVERIFY2(row.at("message").find(line) != std::string::npos, row.at("message").c_str());
        } else {
            QCOMPARE(row.at("status"), std::string("ok"));
            QCOMPARE(row.at("project_number"), std::to_string(i));
        }
    }
}

void KorvanTest::badRowGetsItsMessage_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QString>("said");

    const QByteArray good = "analysis,assumed,20,101.3,500,80,80,10,80";
    QTest::newRow("unknown road") << QByteArray("river,assumed,20,101.3,500,80,80,10,80") << "road";
    QTest::newRow("unknown method") << QByteArray("analysis,guessed,20,101.3,500,80,80,10,80") << "method";
    QTest::newRow("not a number as a whole") << QByteArray("analysis,assumed,2O.5,101.3,500,80,80,10,80") << "temperature_C";
    QTest::newRow("number with a unit") << QByteArray("analysis,assumed,20,101.3,12 kPa,80,80,10,80") << "saturator_pressure_kPa";
    QTest::newRow("missing value") << QByteArray("analysis,assumed,,101.3,500,80,80,10,80") << "temperature_C";
    QTest::newRow("out of its range") << QByteArray("analysis,assumed,250,101.3,500,80,80,10,80")
                                      << "cases.csv, line 3: temperature_C: Temperature must lie between 0 and 100C";
    QTest::newRow("two out of their ranges") << QByteArray("analysis,assumed,250,101.3,500,80,80,10,180")
                                             << "cases.csv, line 3: temperature_C: Temperature must lie between 0 and 100C\n"
                                                "cases.csv, line 3: efficiency_pct: The saturator efficiency must lie between 0 and 100%";
    QTest::newRow("too few fields") << QByteArray("analysis,assumed,20") << "line 3: 3 fields where the first line names 9 columns";
    QTest::newRow("too many fields") << good + ",1" << "line 3: 10 fields";
    QTest::newRow("broken quote") << QByteArray("analysis,\"assumed\"x,20,101.3,500,80,80,10,80") << "line 3: text after the closing quote";
    QTest::newRow("binary junk") << QByteArray("analysis,assumed,") + QByteArray("\x01\xff\xfe\x00\x7f", 5) + ",101.3,500,80,80,10,80" << "temperature_C";
    QTest::newRow("not UTF-8 in a number") << QByteArray("analysis,assumed,2\xe9,101.3,500,80,80,10,80") << "temperature_C";
}

// A bad row between two good ones: it gets its message, the others run, and
// every row comes out in its place.
void KorvanTest::badRowGetsItsMessage()
{
    QFETCH(QByteArray, row);
    QFETCH(QString, said);
    const QByteArray header =
        "road,method,temperature_C,atmospheric_pressure_kPa,saturator_pressure_kPa,"
        "recycle_oxygen_saturation_pct,raw_water_oxygen_saturation_pct,recycle_ratio_pct,efficiency_pct\r\n";
    const QByteArray good = "analysis,assumed,20,101.3,500,80,80,10,80\r\n";
    write(path("cases.csv"), header + good + row + "\r\n" + good);

    const Ran r = runKorvan({"batch", path("cases.csv"), "-o", path("results.csv")});
    QCOMPARE(r.status, 1);
    const Table t = readTable(readAll(path("results.csv")));
    QCOMPARE(t.malformed, 0);
    QCOMPARE(t.rows.size(), std::size_t(3));
    QCOMPARE(t.rows[0].at("status"), "ok");
    QCOMPARE(t.rows[2].at("status"), "ok");
    QCOMPARE(t.rows[1].at("status"), "refused");
    const QString message = QString::fromStdString(t.rows[1].at("message"));
    QVERIFY2(!message.isEmpty() && message.contains(said), qPrintable(message));
}

void KorvanTest::hugeRowGetsItsMessage()
{
    QByteArray table = "road,method,project_name,temperature_C,atmospheric_pressure_kPa,saturator_pressure_kPa,"
                       "recycle_oxygen_saturation_pct,raw_water_oxygen_saturation_pct,recycle_ratio_pct,"
                       "efficiency_pct\n";
    const QByteArray good = "analysis,assumed,p,20,101.3,500,80,80,10,80\n";
    table += good;
    table += "analysis,assumed,p,";
    table += QByteArray(100 << 20, '7');
    table += ",101.3,500,80,80,10,80\n";
    table += good;
    write(path("cases.csv"), table);
    table.clear();

    const Ran r = runKorvan({"batch", path("cases.csv"), "-o", path("results.csv")});
    QCOMPARE(r.status, 1);
    const Table t = readTable(readAll(path("results.csv")));
    QCOMPARE(t.rows.size(), std::size_t(3));
    QCOMPARE(t.rows[0].at("status"), "ok");
    QCOMPARE(t.rows[2].at("status"), "ok");
    QCOMPARE(t.rows[1].at("status"), "refused");
    QVERIFY2(QString::fromStdString(t.rows[1].at("message")).contains("temperature_C"),
             t.rows[1].at("message").c_str());
    // Its cell is written back whole.
    QCOMPARE(t.rows[1].at("temperature_C").size(), std::size_t(100 << 20));
}

void KorvanTest::badTableIsRefused_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QString>("said");

    QTest::newRow("empty") << QByteArray() << "holds no table";
    QTest::newRow("blank lines only") << QByteArray("\r\n\n") << "holds no table";
    QTest::newRow("unknown column") << QByteArray("road,temperature_F\nanalysis,68\n") << "column 2 is 'temperature_F'";
    QTest::newRow("column twice") << QByteArray("road,path,road\n") << "column 3, 'road', is named twice";
    QTest::newRow("broken header") << QByteArray("road,\"path\"x\n") << "line 1: text after the closing quote";
    QTest::newRow("unclosed header") << QByteArray("road,\"path\n") << "never closed";
}

void KorvanTest::badTableIsRefused()
{
    QFETCH(QByteArray, table);
    QFETCH(QString, said);
    write(path("cases.csv"), table);
    write(path("results.csv"), "old");
    const Ran r = runKorvan({"batch", path("cases.csv"), "-o", path("results.csv")});
    QCOMPARE(r.status, 2);
    QVERIFY2(r.err.contains(said.toUtf8()) && r.err.contains("cases.csv"), r.err.constData());
    QCOMPARE(readAll(path("results.csv")), QByteArray("old"));
}

// An assumed-efficiency analysis swept over the saturator pressure, against
// the reference model at each step.
void KorvanTest::sweepFollowsTheReference()
{
    write(path("case.json"), R"({"format": "korvan-case", "version": 1, "road": "analysis",
        "method": "assumed", "project": {"name": "", "number": "", "designer": ""},
        "inputs": {"temperature_C": 20, "atmospheric_pressure_kPa": 101.3,
                   "saturator_pressure_kPa": 500, "recycle_oxygen_saturation_pct": 90,
                   "raw_water_oxygen_saturation_pct": 90, "recycle_ratio_pct": 10,
                   "efficiency_pct": 80}})");
    const Ran r = runKorvan({"sweep", path("case.json"), "--vary", "saturator_pressure_kPa=300:600:3",
                          "-o", path("sweep.csv")});
    QCOMPARE(r.status, 0);
    const Table t = readTable(readAll(path("sweep.csv")));
    QCOMPARE(t.rows.size(), std::size_t(4));

    QProcess python;
    python.start("python3", {"-c", QString(R"(
import sys
sys.path.insert(0, "%1")
import reference as R
from decimal import Decimal as D
for P in (300, 400, 500, 600):
    r = R.solubility(20, "101.3", P, "0.9")
    r.update(Rec=D("0.1"), fQ=D("0.9"))
    CsO, CsN, Cs = R.from_efficiency(r, D("0.8"))
    asup = R.air_supplied(r, r["Rec"], CsO, CsN, Cs)
    print(P, r["CsOeq"], r["Cseq"], r["ysO"], CsO, Cs, asup)
)").arg(KORVAN_REFERENCE_DIR)});
    QVERIFY(python.waitForFinished(60'000));
    QCOMPARE(python.exitCode(), 0);
    const QList<QByteArray> lines = python.readAllStandardOutput().trimmed().split('\n');
    QCOMPARE(lines.size(), 4);
    const char* fields[] = {"Psg", "CsOeq", "Cseq", "ysO", "CsO", "Cs", "asup"};
    for (int i = 0; i < 4; ++i) {
        const QList<QByteArray> want = lines[i].split(' ');
        QCOMPARE(t.rows[std::size_t(i)].at("saturator_pressure_kPa"), want[0].toStdString());
        QCOMPARE(t.rows[std::size_t(i)].at("status"), "ok");
        for (int f = 0; f < 7; ++f) {
            const double got = number(t.rows[std::size_t(i)].at(fields[f]));
            const double expected = want[f].toDouble();
            QVERIFY2(std::abs(got - expected) <= 1e-12 * std::abs(expected),
                     qPrintable(QString("%1 at step %2: %3, reference %4").arg(fields[f]).arg(i).arg(got, 0, 'g', 17).arg(expected, 0, 'g', 17)));
        }
    }
}

void KorvanTest::sweepOfACaseFamilyStepsEveryCase()
{
    const QString file = caseFile(templateCase(RunType::design(PathCode::RecnsL)), "case.json");
    const Ran r = runKorvan({"sweep", file, "--vary", "hydraulic_loading_kg_m2s=10:20:4"});
    QCOMPARE(r.status, 0);
    const Table t = readTable(r.out);
    QCOMPARE(t.rows.size(), std::size_t(5));
    for (int i = 0; i < 5; ++i) {
        const double step = 10 + 2.5 * i;
        for (const char* field : {"L1", "L2", "L3"})
            QCOMPARE(number(t.rows[std::size_t(i)].at(field)), step);
        for (const char* cell : {"hydraulic_loading_kg_m2s_1", "hydraulic_loading_kg_m2s_3"})
            QCOMPARE(number(t.rows[std::size_t(i)].at(cell)), step);
    }
    // A key the case does not take.
    const Ran bad = runKorvan({"sweep", file, "--vary", "packing_depth_mm=500:900:4"});
    QCOMPARE(bad.status, 2);
    QVERIFY2(bad.err.contains("packing_depth_mm is no input of this case"), bad.err.constData());
}

// A file name is bytes: one that is no UTF-8 still opens the file it names
// (given through the shell: Qt would pass the name on as UTF-8); an output of
// such a name is refused before anything is written.
void KorvanTest::namesNeedNotBeUtf8()
{
    write(path("case.json"), writeCase(templateCase(RunType::analysis(AnalysisMethod::Assumed))));
    write(path("cases.csv"), QByteArray::fromStdString(tableOf({caseCells(templateCase(RunType::design(PathCode::RecZL)))})));
    QProcess sh;
    sh.setWorkingDirectory(m_dir->path());
    sh.start("sh", {"-c", R"(
        k="$0"; n=$(printf 'n\351'); set -e
        trap 'rm -f "$n".*' EXIT  # names Qt could not remove
        mv case.json "$n.json"; mv cases.csv "$n.csv"
        "$k" run "$n.json" > run.json
        "$k" sweep "$n.json" --vary temperature_C=10:20:2 -o sweep.csv
        "$k" batch "$n.csv" -o batch.csv
        if "$k" run "$n.json" -o "$n.out" 2> refused.txt; then exit 1; fi
        test ! -e "$n.out"
    )", KORVAN_CLI});
    QVERIFY(sh.waitForFinished(60'000));
    QVERIFY2(sh.exitCode() == 0, sh.readAllStandardError().constData());
    QCOMPARE(QJsonDocument::fromJson(readAll(path("run.json"))).object()["status"].toString(), "ok");
    QCOMPARE(readTable(readAll(path("sweep.csv"))).rows.size(), std::size_t(3));
    QCOMPARE(readTable(readAll(path("batch.csv"))).rows.at(0).at("status"), "ok");
    QVERIFY(readAll(path("refused.txt")).contains("the name is not UTF-8"));
}

// A decimal comma in the environment's locale changes no number written.
void KorvanTest::numbersAreLocaleFree()
{
    const QString file = caseFile(templateCase(RunType::design(PathCode::AirZD)), "case.json");
    auto run = [&](const QString& locale, const QStringList& args) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LC_ALL", locale);
        p.setProcessEnvironment(env);
        p.start(KORVAN_CLI, args);
        p.waitForFinished(60'000);
        return p.readAllStandardOutput();
    };
    if (QProcess::execute("sh", {"-c", "locale -a | grep -qi '^de_DE.utf-\\?8$'"}) != 0)
        QSKIP("the de_DE.UTF-8 locale is not installed");
    for (const QStringList& args : {QStringList{"run", file},
                                    QStringList{"sweep", file, "--vary", "temperature_C=10:20:2"},
                                    QStringList{"compare", file, file}}) {
        const QByteArray c = run("C.UTF-8", args);
        QVERIFY(!c.isEmpty());
        QCOMPARE(run("de_DE.UTF-8", args), c);
    }
}

// FROM and TO whose difference overflows: every row is run with a value that
// is a number, the middle one to ok, the others refused by their range.
void KorvanTest::sweepOfAnOverflowingRangeRunsOnlyNumbers()
{
    const QString file = caseFile(templateCase(RunType::design(PathCode::AirZD)), "c.json");
    const Ran r = runKorvan({"sweep", file, "--vary", "temperature_C=-1e308:1e308:4"});
    QCOMPARE(r.status, 1);
    const Table t = readTable(r.out);
    QCOMPARE(t.rows.size(), std::size_t(5));
    const char* const values[] = {"-1e+308", "-5e+307", "0", "5e+307", "1e+308"};
    for (std::size_t i = 0; i < 5; ++i) {
        const auto& row = t.rows[i];
        QCOMPARE(row.at("temperature_C"), std::string(values[i]));
        QCOMPARE(row.at("status"), std::string(i == 2 ? "ok" : "refused"));
        if (i != 2)
            QCOMPARE(row.at("message"), std::string("temperature_C: Temperature must lie between 0 and 100C"));
    }
    QVERIFY2(!r.out.contains("nan") && !r.out.contains("inf"), r.out.left(400).constData());
}

void KorvanTest::messagesShowValuesOnOneLine_data()
{
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("said");
    QTest::newRow("NUL in a value") << QByteArray(R"("temperature_C": "20\u0000")") << "c.json"
                                    << R"(c.json: inputs.temperature_C: "20\u0000" does not read as a number)";
    QTest::newRow("newline in a value") << QByteArray(R"("temperature_C": "20\n1")") << "c.json"
                                        << R"(c.json: inputs.temperature_C: "20\n1" does not read as a number)";
    QTest::newRow("tag in a value") << QByteArray(R"("temperature_C": "<b>20</b>")") << "c.json"
                                    << R"(c.json: inputs.temperature_C: "<b>20</b>" does not read as a number)";
    QTest::newRow("NUL in a key") << QByteArray(R"("temperature_C": 20, "t\u0000": 1)") << "c.json"
                                  << R"(c.json: inputs.t\u0000: unknown key)";
    QTest::newRow("newline in a key") << QByteArray(R"("temperature_C": 20, "a\nb": 1)") << "c.json"
                                      << R"(c.json: inputs.a\nb: unknown key)";
    QTest::newRow("tag in a key") << QByteArray(R"("temperature_C": 20, "<b>big</b><h1>KEY</h1>": 1)")
                                  << "c.json" << R"(c.json: inputs.<b>big</b><h1>KEY</h1>: unknown key)";
    QTest::newRow("raw NUL in a value")
        << QByteArray("\"temperature_C\": \"20\0\"", 22) << "c.json"
        << R"(c.json: inputs.temperature_C: not a JSON text: the control character U+0000 inside a text (JSON writes it \u0000) at byte)";
    QTest::newRow("newline in a file name") << QByteArray(R"("temperature_C": "x")") << "a\nb.json"
                                            << R"(a\nb.json: inputs.temperature_C: "x" does not read as a number)";
    QTest::newRow("tag in a file name") << QByteArray(R"("temperature_C": "x")") << "<b>c<h1>.json"
                                        << R"(<b>c<h1>.json: inputs.temperature_C: "x" does not read as a number)";
}

// What korvan says of a refused file is one line, whole: a NUL, a newline or
// another control character in a value, a key or the file's name is written
// as its escape, neither cutting the message nor breaking its line.
void KorvanTest::messagesShowValuesOnOneLine()
{
    QFETCH(QByteArray, to);
    QFETCH(QString, name);
    QFETCH(QString, said);
    QByteArray text = writeCase(templateCase(RunType::design(PathCode::AirZD)));
    const QByteArray from = R"("temperature_C": 20)";
    QVERIFY(text.contains(from));
    write(path(name), text.replace(from, to));
    QProcess p;
    p.setWorkingDirectory(m_dir->path());
    p.start(QStringLiteral(KORVAN_CLI), {"run", name});
    QVERIFY(p.waitForFinished(60'000));
    QCOMPARE(p.exitCode(), 2);
    const QByteArray err = p.readAllStandardError();
    QVERIFY2(err.startsWith("korvan: " + said.toUtf8()), err.constData());
    QCOMPARE(err.count('\n'), 1);
    QVERIFY(err.endsWith('\n'));
}


// Every file's column holds what `korvan run` gives for the file alone, bit
// for bit, in the CSV and in the JSON; a file that cannot be read keeps its
// column with the reason; "-" reads one of the files from standard input.
void KorvanTest::compareHoldsEachFilesRun()
{
    const QList<Case> cases = {templateCase(RunType::analysis(AnalysisMethod::Predicted)),
                               templateCase(RunType::design(PathCode::AirZD)),
                               templateCase(RunType::design(PathCode::RecnsD))};
    QStringList files;
    for (int i = 0; i < cases.size(); ++i)
        files << caseFile(cases[i], QString("case%1.json").arg(i));
    write(path("bad.json"), "{\"format\": \"korvan-case\"}");
    // The second file from standard input.
    const QStringList args{"compare", files[0], "-", files[2], path("bad.json")};
    const Ran csv = runKorvanOn(args + QStringList{"-o", path("out.csv")}, writeCase(cases[1]));
    QCOMPARE(csv.status, 1);
    const Ran json = runKorvanOn(args + QStringList{"-o", path("out.json")}, writeCase(cases[1]));
    QCOMPARE(json.status, 1);

    const Table t = readTable(readAll(path("out.csv")));
    QCOMPARE(t.malformed, 0);
    const std::vector<std::string> names = {files[0].toStdString(), "standard input", files[2].toStdString()};
    QCOMPARE(t.columns.size(), std::size_t(3 + 1 + 3 + 3 + 1));
    QCOMPARE(t.columns.back(), path("bad.json").toStdString());
    const auto rowOf = [&t](const std::string& key) -> const std::map<std::string, std::string>& {
        for (const auto& row : t.rows)
            if (row.at("quantity") == key)
                return row;
        qFatal("no row %s", key.c_str());
    };
    QCOMPARE(rowOf("status").at(t.columns.back()), "not_read");
    QVERIFY(rowOf("message").at(t.columns.back()).find("version") != std::string::npos);
    QCOMPARE(rowOf("inputs.temperature_C").at("unit"), "oC");
    QCOMPARE(rowOf("inputs.temperature_C").at("differs"), "no");
    QCOMPARE(rowOf("path").at("differs"), "yes");

    const QJsonArray runs = QJsonDocument::fromJson(readAll(path("out.json"))).object().value("runs").toArray();
    QCOMPARE(runs.size(), 4);
    for (int i = 0; i < cases.size(); ++i) {
        const Ran r = runKorvan({"run", files[i]});
        QCOMPARE(r.status, 0);
        const QJsonObject results = QJsonDocument::fromJson(r.out).object().value("results").toObject();
        QCOMPARE(runs[i].toObject().value("results").toObject(), results);
        QCOMPARE(runs[i].toObject().value("inputs").toObject(),
                 QJsonDocument::fromJson(writeCase(cases[i])).object().value("inputs").toObject());
        QCOMPARE(runs[i].toObject().value("name").toString(), QString::fromStdString(names[std::size_t(i)]));
        const bool design = cases[i].road == Road::Design;
        int checked = 0;
        const auto check = [&](const std::string& key, const QJsonValue& v) {
            for (int k = 0; k < (design ? 3 : 1); ++k) {
                const std::string column = design ? names[std::size_t(i)] + " case " + std::to_string(k + 1)
                                                  : names[std::size_t(i)];
                const double want = (v.isArray() ? v.toArray().at(k) : v).toDouble();
                const double got = number(rowOf("results." + key).at(column));
                QVERIFY2(std::memcmp(&got, &want, sizeof got) == 0, key.c_str());
                ++checked;
            }
        };
        for (auto it = results.begin(); it != results.end(); ++it) {
            if (!it->isObject()) {
                check(it.key().toStdString(), *it);
                continue;
            }
            const QJsonObject gases = it->toObject();
            for (auto g = gases.begin(); g != gases.end(); ++g)
                check((it.key() + '.' + g.key()).toStdString(), *g);
        }
        QVERIFY(checked >= 16);
    }

    // Every file ran: status 0, standard output by default and with -o -.
    const Ran ok = runKorvan({"compare", files[0], files[1]});
    QCOMPARE(ok.status, 0);
    QVERIFY(ok.out.startsWith("quantity,unit,differs,"));
    QCOMPARE(runKorvan({"compare", files[0], files[1], "-o", "-"}).out, ok.out);
    const Ran asJson = runKorvan({"compare", files[0], files[1], "--format", "json"});
    QCOMPARE(asJson.status, 0);
    QVERIFY(QJsonDocument::fromJson(asJson.out).object().contains("differing_inputs"));
}

namespace {

// The inputs of tests/core/reference/reference.py's runs(): 20 °C, 101.3
// kPa, 500 kPa gauge, recycle and raw water at 90 %; recycle 10 % or air
// requirement 8 mg/L; efficiency 80 % or depth 1500 mm; 1000 m3/h on 2
// saturators; loadings 10, 20, 30 or diameters 1.0, 1.5, 2.0 m; a 100 m2/m3,
// dp 25 mm, sigc 0.033 (the predicted analysis 5 m3/h on 0.5 m, the measured
// one 60 mL/L and 12 mg/L).
Case referenceCase(Road road, const QString& choice)
{
    Case c = templateOf(road, choice);
    const QList<QPair<const char*, const char*>> values = {
        {"temperature_C", "20"}, {"atmospheric_pressure_kPa", "101.3"}, {"saturator_pressure_kPa", "500"},
        {"recycle_oxygen_saturation_pct", "90"}, {"raw_water_oxygen_saturation_pct", "90"},
        {"recycle_ratio_pct", "10"}, {"air_requirement_mg_L", "8"}, {"efficiency_pct", "80"},
        {"packing_depth_mm", "1500"}, {"raw_water_flow_m3_h", "1000"}, {"saturators", "2"},
        {"flow_per_saturator_m3_h", "5"}, {"specific_area_m2_m3", "100"}, {"nominal_packing_size_mm", "25"},
        {"critical_surface_tension_kg_s2", "0.033"}, {"precipitated_air_mL_L", "60"},
        {"dissolved_oxygen_mg_L", "12"}};
    for (const auto& [key, text] : values)
        if (c.find(QString::fromLatin1(key)))
            c.set(QString::fromLatin1(key), CaseValue::fromText(QString::fromLatin1(text)));
    const bool loadings = choice.endsWith('L');
    const char* const sizes[2][3] = {{"10", "20", "30"}, {"1.0", "1.5", "2.0"}};
    if (road == Road::Design)
        for (int i = 0; i < 3; ++i)
            c.setCase(loadings ? "hydraulic_loading_kg_m2s" : "saturator_diameter_m", i,
                      CaseValue::fromText(QString::fromLatin1(sizes[loadings ? 0 : 1][i])));
    else if (choice == "predicted")
        c.set("saturator_diameter_m", CaseValue::fromText("0.5"));
    return c;
}

// The record in a run's output: run's JSON (its "published" object with
// prefix "pub_"), or the first row of a CSV, its columns with the prefix.
std::map<QString, double> recordOf(const QString& command, const QByteArray& out, const QString& prefix = {})
{
    std::map<QString, double> record;
    if (command == "run") {
        QJsonObject o = QJsonDocument::fromJson(out).object();
        if (!prefix.isEmpty())
            o = o["published"].toObject();
        const QJsonObject r = o["record"].toObject();
        for (auto it = r.begin(); it != r.end(); ++it)
            record[it.key()] = it.value().toDouble();
        return record;
    }
    const Table t = readTable(out);
    if (t.rows.empty())
        return record;
    const QStringList fields = recordFieldNames();
    for (const auto& [column, cell] : t.rows.front()) {
        const QString name = QString::fromStdString(column);
        if (!cell.empty() && name.startsWith(prefix) && fields.contains(name.mid(prefix.size())))
            record[name.mid(prefix.size())] = number(cell);
    }
    return record;
}

using Figures = QMap<QString, double>;

bool near(double a, double b, double tolerance) { return std::abs(a - b) <= tolerance * std::abs(b); }

} // namespace

// Each command in each model, on the cases the reference runs: the classic
// model gives what no model gives, byte for byte; the published model the
// reference's published figures; both the two side by side, with the
// headline difference worked out from them.
void KorvanTest::modelsFollowTheReference_data()
{
    QTest::addColumn<int>("road");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<Figures>("published"); // runs("published") of the reference
    QTest::addColumn<double>("tolerance");
    const double Cseq = 1.35521681006228685E+2;
    QTest::newRow("assumed") << int(Road::Analysis) << "assumed"
                             << Figures{{"Cseq", Cseq}, {"asup", 7.97093709764739773E+0}} << 1e-13;
    QTest::newRow("predicted") << int(Road::Analysis) << "predicted"
                               << Figures{{"Cseq", Cseq}, {"vis", 1.00159641541789627E-3},
                                                        {"ns", 8.47260862659343452E-1},
                                                        {"asup", 8.50089981515199789E+0}}
                               << 1e-13;
    QTest::newRow("measured") << int(Road::Analysis) << "measured"
                              << Figures{{"Cseq", Cseq}, {"ns", 7.45608798543966660E-1},
                                                       {"asup", 7.36337909402871150E+0}}
                              << 1e-11;
    QTest::newRow("RecnsL") << int(Road::Design) << "RecnsL"
                            << Figures{{"Cseq", Cseq}, {"z1", 1.40196452870774844E+0},
                                                     {"z3", 1.85228866620968206E+0}}
                            << 1e-13;
    QTest::newRow("RecZL") << int(Road::Design) << "RecZL"
                           << Figures{{"Cseq", Cseq}, {"ns1", 8.22328781112409864E-1},
                                                    {"asup3", 7.18399793278129744E+0}}
                           << 1e-13;
    QTest::newRow("AirZD") << int(Road::Design) << "AirZD"
                           << Figures{{"Cseq", Cseq}, {"L1", 1.83131908836077845E+1},
                                                    {"ns3", 8.83055099090554230E-1}}
                           << 1e-13;
}

void KorvanTest::modelsFollowTheReference()
{
    QFETCH(int, road);
    QFETCH(QString, choice);
    QFETCH(Figures, published);
    QFETCH(double, tolerance);
    const Case c = referenceCase(Road(road), choice);
    for (const QString command : {"run", "batch", "sweep"}) {
        const QByteArray none = outputOf(command, c, {});
        QVERIFY2(!none.isEmpty(), qPrintable(command));
        QCOMPARE(outputOf(command, c, {"--model", "classic"}), none);
        QVERIFY(!none.contains("pub_") && !none.contains("\"published\""));
        const std::map<QString, double> classic = recordOf(command, none);
        const std::map<QString, double> pub = recordOf(command, outputOf(command, c, {"--model", "published"}));
        const QByteArray both = outputOf(command, c, {"--model", "both"});
        QVERIFY(recordOf(command, both) == classic);
        QVERIFY(recordOf(command, both, "pub_") == pub);
        for (auto it = published.begin(); it != published.end(); ++it) {
            QVERIFY2(pub.count(it.key()), qPrintable(command + ' ' + it.key()));
            QVERIFY2(near(pub.at(it.key()), it.value(), tolerance),
                     qPrintable(QString("%1 %2: %3, not %4")
                                    .arg(command, it.key())
                                    .arg(pub.at(it.key()), 0, 'g', 17)
                                    .arg(it.value(), 0, 'g', 17)));
        }
        // The saturator solubility's difference, 100 (classic - published) / published.
        const double expected = 100 * (classic.at("Cseq") - published["Cseq"]) / published["Cseq"];
        const double difference =
            command == "run"
                ? QJsonDocument::fromJson(both)["published"]["difference_pct"]["max_solubility_saturator_mg_L"]
                      .toDouble()
                : number(readTable(both).rows.front().at("diff_pct_Cseq"));
        QVERIFY2(near(difference, expected, 1e-11), qPrintable(QString("%1: %2").arg(command).arg(difference)));
        QVERIFY(difference < -4 && difference > -6); // classic below published at 20 °C
    }
}

// Outside 1-30 °C the published run is refused with the model's message; a
// run of both keeps the classic results and says why the published ones are
// missing.
void KorvanTest::publishedModelRefusesOutsideItsRange()
{
    Case c = referenceCase(Road::Analysis, "assumed");
    c.set("temperature_C", CaseValue::fromNumber(35));
    const QString range = QString::fromUtf8("1–30 °C");
    int status = -1;
    const QJsonObject alone =
        QJsonDocument::fromJson(outputOf("run", c, {"--model", "published"}, &status)).object();
    QCOMPARE(status, 1);
    QCOMPARE(alone["status"].toString(), "refused");
    QCOMPARE(alone["refused"][0]["key"].toString(), "temperature_C");
    QVERIFY2(alone["message"].toString().contains(range), qPrintable(alone["message"].toString()));

    const QJsonObject both = QJsonDocument::fromJson(outputOf("run", c, {"--model", "both"}, &status)).object();
    QCOMPARE(status, 0);
    QCOMPARE(both["status"].toString(), "ok");
    QVERIFY(!both["results"].toObject().isEmpty());
    const QJsonObject pub = both["published"].toObject();
    QCOMPARE(pub["status"].toString(), "refused");
    QVERIFY(pub["message"].toString().contains(range));
    QVERIFY(pub["results"].toObject().isEmpty());
    QVERIFY(pub["difference_pct"].toObject().isEmpty());

    for (const QString command : {"batch", "sweep"}) {
        const Table t = readTable(outputOf(command, c, {"--model", "both"}, &status));
        QCOMPARE(status, 0);
        QCOMPARE(t.malformed, 0);
        const auto& row = t.rows.front();
        QCOMPARE(row.at("status"), "ok");
        QVERIFY(!row.at("Cseq").empty());
        QCOMPARE(row.at("pub_status"), "refused");
        QVERIFY(QString::fromStdString(row.at("pub_message")).contains(range));
        QVERIFY(row.at("pub_Cseq").empty() && row.at("diff_pct_Cseq").empty());
    }
}

// A case file's "model" decides where no --model is given; --model
// overrides it.  A classic case is written without the key.
void KorvanTest::modelOptionOverridesTheFile()
{
    const Case classic = referenceCase(Road::Analysis, "assumed");
    QVERIFY(!writeCase(classic).contains("\"model\""));
    Case published = classic;
    published.model = PropertyModel::Published;
    QVERIFY(writeCase(published).contains("\"model\": \"published\""));
    for (const QString command : {"run", "sweep"}) {
        const QByteArray classicOut = outputOf(command, classic, {});
        QCOMPARE(outputOf(command, published, {"--model", "classic"}), classicOut);
        const QByteArray publishedOut = outputOf(command, published, {});
        QCOMPARE(publishedOut, outputOf(command, classic, {"--model", "published"}));
        QVERIFY(publishedOut != classicOut);
    }
}

namespace {

// The runs of tests/core/reference/plant.py ("Run AirnsL", "Run Assumed",
// "Run RecZL") as case files; the design's loadings do not enter its figures.
const char* const plantAirnsL = R"({"format": "korvan-case", "version": 1, "road": "design",
    "path": "AirnsL", "project": {"name": "", "number": "", "designer": ""},
    "inputs": {"temperature_C": 20, "atmospheric_pressure_kPa": 101.3, "saturator_pressure_kPa": 500,
               "recycle_oxygen_saturation_pct": 90, "raw_water_flow_m3_h": 1000,
               "raw_water_oxygen_saturation_pct": 90, "air_requirement_mg_L": 8, "efficiency_pct": 80,
               "saturators": 2, "hydraulic_loading_kg_m2s": [10, 20, 30], "specific_area_m2_m3": 100,
               "nominal_packing_size_mm": 25, "critical_surface_tension_kg_s2": 0.033},
    "plant": {"pump_efficiency_pct": 75, "pump_losses_kPa": 50, "compressor_efficiency_pct": 55,
              "bubble_diameter_um": 60, "suspended_solids_mg_L": 150, "electricity_price_per_kWh": 0.2}})";
const char* const plantAssumed = R"({"format": "korvan-case", "version": 1, "road": "analysis",
    "method": "assumed", "project": {"name": "", "number": "", "designer": ""},
    "inputs": {"temperature_C": 20, "atmospheric_pressure_kPa": 101.3, "saturator_pressure_kPa": 500,
               "recycle_oxygen_saturation_pct": 90, "recycle_ratio_pct": 10,
               "raw_water_oxygen_saturation_pct": 90, "efficiency_pct": 80},
    "plant": {"suspended_solids_mg_L": 250, "electricity_price_per_kWh": 0.12}})";
const char* const plantRecZL = R"({"format": "korvan-case", "version": 1, "road": "design",
    "path": "RecZL", "project": {"name": "", "number": "", "designer": ""},
    "inputs": {"temperature_C": 20, "atmospheric_pressure_kPa": 101.3, "saturator_pressure_kPa": 500,
               "recycle_oxygen_saturation_pct": 90, "raw_water_flow_m3_h": 1000,
               "raw_water_oxygen_saturation_pct": 90, "recycle_ratio_pct": 10, "packing_depth_mm": 1500,
               "saturators": 2, "hydraulic_loading_kg_m2s": [10, 20, 30], "specific_area_m2_m3": 100,
               "nominal_packing_size_mm": 25, "critical_surface_tension_kg_s2": 0.033}})";

// plant.py's conversions: the US customary value of 1 SI unit.
constexpr double psiPerKPa = 1.45037737730209215E-1, gpmPerM3h = 4.40286753930247359E+0,
                 hpPerKW = 1.34102208959502793E+0, kWhMgalPerWhM3 = 3.78541178400000000E+0,
                 gpmFt2PerKgM2s20C = 1.47521677053125301E+0;

bool close(double got, double expected, double tolerance = 1e-12)
{
    return std::abs(got - expected) <= tolerance * std::max(1.0, std::abs(expected));
}

Case caseOf(const char* text)
{
    const CaseReading r = readCase(text, QStringLiteral("x"));
    if (!r.ok())
        qFatal("%s", qPrintable(r.message));
    return *r.value;
}

// plant.py's "Run AirZL": the RecZL case on 8 mg/L of air, with its plant
// inputs but the losses (the default).
Case plantAirZL()
{
    QByteArray text(plantRecZL);
    text.replace(R"("RecZL")", R"("AirZL")").replace(R"("recycle_ratio_pct": 10)", R"("air_requirement_mg_L": 8)");
    text.chop(1);
    text += R"(, "plant": {"pump_efficiency_pct": 100, "compressor_efficiency_pct": 100,
        "bubble_diameter_um": 10, "suspended_solids_mg_L": 400, "electricity_price_per_kWh": 0}})";
    return caseOf(text.constData());
}

} // namespace

// korvan run's plant object: a design's figures as lists of three, an
// analysis's as numbers, null where the run or the inputs cannot give one,
// against plant.py.
void KorvanTest::plantFiguresFollowTheReference()
{
    const QJsonObject design =
        QJsonDocument::fromJson(outputOf("run", caseOf(plantAirnsL), {})).object()["plant"].toObject();
    const struct {
        const char* key;
        double expected;
    } designFigures[] = {
        {"recycle_flow_m3_h", 1.05557710259055784E+2}, {"pump_head_m", 5.61862191547446102E+1},
        {"pump_energy_Wh_m3", 2.15024965342521042E+1}, {"pump_power_kW", 2.15024965342521042E+1},
        {"free_air_Nm3_h", 6.94952494846654121E+0},    {"compressor_power_kW", 8.86204516527890131E-1},
        {"bubble_volume_ppm", 6.64557156683870534E+3}, {"bubble_number_per_mL", 5.87597535851851038E+4},
        {"air_to_solids", 5.33333333333333333E-2},     {"energy_cost_per_year", 3.92250042409665502E+4},
    };
    for (const auto& f : designFigures) {
        const QJsonArray three = design[f.key].toArray();
        QCOMPARE(three.size(), 3);
        for (const QJsonValue& v : three)
            QVERIFY2(close(v.toDouble(), f.expected, 1e-9), qPrintable(QString("%1: %2").arg(f.key).arg(v.toDouble(), 0, 'g', 17)));
    }
    QCOMPARE(design["inputs"].toObject()["pump_losses_kPa"].toDouble(), 50.0);
    QCOMPARE(design["notes"].toArray().size(), 0);

    Case analysis = caseOf(plantAssumed);
    QJsonObject plant = QJsonDocument::fromJson(outputOf("run", analysis, {})).object()["plant"].toObject();
    QVERIFY(close(plant["pump_energy_Wh_m3"].toDouble(), 1.98412698412698413E+1, 1e-9));
    QVERIFY(close(plant["air_to_solids"].toDouble(), 3.01283579568677190E-2, 1e-9));
    QVERIFY(close(plant["energy_cost_per_m3"].toDouble(), 2.47330233490537029E-3, 1e-9));
    QVERIFY(plant["pump_power_kW"].isNull());
    QVERIFY(plant["energy_cost_per_year"].isNull());
    QCOMPARE(plant["inputs"].toObject()["pump_efficiency_pct"].toDouble(), 70.0);
    // No solids, no price: no ratio and no cost, each said why.
    analysis.plant.reset();
    plant = QJsonDocument::fromJson(outputOf("run", analysis, {})).object()["plant"].toObject();
    QVERIFY(plant["air_to_solids"].isNull());
    QVERIFY(plant["energy_cost_per_m3"].isNull());
    QVERIFY(plant["inputs"].toObject()["suspended_solids_mg_L"].isNull());
    QCOMPARE(plant["notes"].toArray().size(), 3);
    // A run that did not finish has no figures.
    analysis.set(QStringLiteral("temperature_C"), CaseValue::fromNumber(120));
    QCOMPARE(QJsonDocument::fromJson(outputOf("run", analysis, {})).object()["plant"].toObject(), QJsonObject());
}

// batch and sweep: plant_KEY for an analysis, plant_KEY_1.._3 for a design's
// cases, blank where there is no figure; a case without a plant object at
// the defaults, a sweep's case at its plant object.
void KorvanTest::tablesCarryThePlantColumns()
{
    const Case recZL = caseOf(plantRecZL);
    const double ppm[] = {6.44342552241336766E+3, 5.94717890181401506E+3, 5.62466908312178625E+3};
    // Without --plant a batch has none of them.
    QVERIFY(!readTable(outputOf("batch", recZL, {})).rows.front().contains("plant_pump_energy_Wh_m3_1"));
    for (const QString command : {"batch", "sweep"}) {
        const Table t = readTable(outputOf(command, recZL, command == "batch" ? QStringList{"--plant"} : QStringList{}));
        QCOMPARE(t.rows.size(), std::size_t(command == "batch" ? 1 : 2));
        const auto& row = t.rows.front();
        QCOMPARE(row.at("status"), "ok");
        QCOMPARE(row.at("plant_bubble_volume_ppm"), "");
        for (int i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i + 1);
            QVERIFY(close(number(row.at("plant_bubble_volume_ppm_" + n)), ppm[i], 1e-9));
            QVERIFY(close(number(row.at("plant_pump_energy_Wh_m3_" + n)), 1.98412698412698413E+1, 1e-9));
            QCOMPARE(row.at("plant_air_to_solids_" + n), "");
        }
    }
    const Table sweep = readTable(outputOf("sweep", caseOf(plantAssumed), {}));
    const auto& row = sweep.rows.front();
    QVERIFY(close(number(row.at("plant_air_to_solids")), 3.01283579568677190E-2, 1e-9));
    QCOMPARE(row.at("plant_air_to_solids_1"), "");
    QCOMPARE(row.at("plant_pump_power_kW"), "");
    // A row refused has its columns, blank.
    Case bad = recZL;
    bad.set(QStringLiteral("temperature_C"), CaseValue::fromNumber(120));
    const Table refused = readTable(outputOf("batch", bad, {"--plant"}));
    QCOMPARE(refused.rows.front().at("status"), "refused");
    QCOMPARE(refused.rows.front().at("plant_pump_energy_Wh_m3_1"), "");
}

// A table's plant columns give each row its plant inputs, a blank cell the
// default, against plant.py; a bad one refuses its row alone.  A sweep's
// cells show its case's plant inputs, and read back as a batch's table they
// give the sweep's figures.
void KorvanTest::plantCellsGiveTheRowsInputs()
{
    const Case airZL = plantAirZL();
    Case bad = airZL;
    bad.plant->pumpEfficiencyPct = 0;
    write(path("cases.csv"),
          QByteArray::fromStdString(tableOf({caseCells(airZL), caseCells(bad), caseCells(caseOf(plantRecZL))})));
    const Ran r = runKorvan({"batch", path("cases.csv"), "-o", path("results.csv"), "--plant"});
    QCOMPARE(r.status, 1);
    const Table t = readTable(readAll(path("results.csv")));
    QCOMPARE(t.rows.size(), std::size_t(3));
    const auto& given = t.rows[0];
    QCOMPARE(given.at("status"), "ok");
    QCOMPARE(given.at("plant_pump_losses_kPa"), "");
    const double pump[] = {1.42799019463711777E+1, 1.53400928139621819E+1, 1.61177884532067006E+1};
    const double compressor[] = {4.87280457366866508E-1, 4.87647946945663907E-1, 4.87917516370976854E-1};
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        QVERIFY(close(number(given.at("plant_pump_energy_Wh_m3_" + n)), pump[i], 1e-9));
        QVERIFY(close(number(given.at("plant_compressor_energy_Wh_m3_" + n)), compressor[i], 1e-9));
        QVERIFY(close(number(given.at("plant_bubble_number_per_mL_" + n)), 1.26921067743999824E+7, 1e-9));
        QVERIFY(close(number(given.at("plant_air_to_solids_" + n)), 2e-2, 1e-9));
        QCOMPARE(number(given.at("plant_energy_cost_per_m3_" + n)), 0.0);
    }
    QCOMPARE(t.rows[1].at("status"), "refused");
    QCOMPARE(t.rows[1].at("message"), "cases.csv, line 3: plant_pump_efficiency_pct: The pump efficiency "
                                      "must be greater than 0 % and at most 100 %");
    QCOMPARE(t.rows[1].at("plant_pump_energy_Wh_m3_1"), "");
    // The RecZL row's plant cells are blank: the defaults.
    QCOMPARE(t.rows[2].at("status"), "ok");
    QVERIFY(close(number(t.rows[2].at("plant_pump_energy_Wh_m3_2")), 1.98412698412698413E+1, 1e-9));
    QVERIFY(close(number(t.rows[2].at("plant_bubble_volume_ppm_3")), 5.62466908312178625E+3, 1e-9));

    // A sweep over the pressure, its cells read back as a table.
    const QString file = caseFile(caseOf(plantAirnsL), "airnsL.json");
    const Ran sweepRun = runKorvan({"sweep", file, "--vary", "saturator_pressure_kPa=300:700:4", "-o", path("sweep.csv")});
    QCOMPARE(sweepRun.status, 0);
    const Table sweep = readTable(readAll(path("sweep.csv")));
    QCOMPARE(sweep.rows.size(), std::size_t(5));
    QCOMPARE(sweep.rows[0].at("plant_pump_efficiency_pct"), "75");
    QCOMPARE(sweep.rows[0].at("plant_electricity_price_per_kWh"), "0.2");
    QVERIFY(close(number(sweep.rows[2].at("plant_pump_energy_Wh_m3_1")), 2.15024965342521042E+1, 1e-9));
    QList<QList<QPair<QString, QString>>> rows;
    for (const auto& row : sweep.rows) {
        QList<QPair<QString, QString>> cells;
        for (const auto& [column, text] : row)
            if (allCaseColumns().contains(QString::fromStdString(column)))
                cells.append({QString::fromStdString(column), QString::fromStdString(text)});
        rows << cells;
    }
    write(path("cases.csv"), QByteArray::fromStdString(tableOf(rows)));
    QCOMPARE(runKorvan({"batch", path("cases.csv"), "-o", path("results.csv"), "--plant"}).status, 0);
    const Table batch = readTable(readAll(path("results.csv")));
    QCOMPARE(batch.rows.size(), sweep.rows.size());
    int figures = 0;
    for (std::size_t i = 0; i < batch.rows.size(); ++i)
        for (const auto& [column, text] : sweep.rows[i]) {
            QCOMPARE(batch.rows[i].at(column), text);
            figures += column.starts_with("plant_") && !text.empty();
        }
    QVERIFY(figures > 5 * 3 * 20);

    // A case without a plant object has no plant cells.
    QVERIFY(!readTable(outputOf("sweep", caseOf(plantRecZL), {})).rows.front().contains("plant_pump_efficiency_pct"));
}

// --units us: the record's fields, the results and the plant figures
// converted and named after their units; the inputs stay as given.
void KorvanTest::unitsOptionConvertsTheOutputs()
{
    const Case airnsL = caseOf(plantAirnsL);
    const QJsonObject si = QJsonDocument::fromJson(outputOf("run", airnsL, {})).object();
    const QJsonObject us = QJsonDocument::fromJson(outputOf("run", airnsL, {"--units", "us"})).object();
    QCOMPARE(us["units"].toString(), "us");
    QVERIFY(!si.contains("units"));
    QCOMPARE(outputOf("run", airnsL, {"--units", "si"}), outputOf("run", airnsL, {}));
    const QJsonObject plant = us["plant"].toObject();
    QVERIFY(!plant.contains("pump_energy_Wh_m3"));
    QVERIFY(close(plant["pump_energy_kWh_Mgal"].toArray()[0].toDouble(), 2.15024965342521042E+1 * kWhMgalPerWhM3, 1e-9));
    QVERIFY(close(plant["recycle_flow_gpm"].toArray()[1].toDouble(), 1.05557710259055784E+2 * gpmPerM3h, 1e-9));
    QVERIFY(close(plant["pump_power_hp"].toArray()[2].toDouble(), 2.15024965342521042E+1 * hpPerKW, 1e-9));
    QVERIFY(close(plant["bubble_volume_ppm"].toArray()[0].toDouble(), 6.64557156683870534E+3, 1e-9));
    QCOMPARE(plant["inputs"].toObject()["pump_losses_kPa"].toDouble(), 50.0);
    const QJsonObject results = us["results"].toObject();
    QVERIFY(close(results["temperature_F"].toDouble(), 68));
    QVERIFY(close(results["saturator_pressure_absolute_psi"].toDouble(), 601.3 * psiPerKPa));
    const QJsonArray loadings = results["hydraulic_loading_gpm_ft2"].toArray();
    QVERIFY(close(loadings[1].toDouble(), 20 * gpmFt2PerKgM2s20C, 1e-9));
    QVERIFY(close(results["excess_air_supplied_mg_L"].toArray()[0].toDouble(), 8));
    const QJsonObject record = us["record"].toObject();
    QVERIFY(close(record["Psg_psi"].toDouble(), 500 * psiPerKPa));
    QVERIFY(close(record["Q_gpm"].toDouble(), 1000 * gpmPerM3h));
    QVERIFY(close(record["TC_F"].toDouble(), 68));
    QVERIFY(!record.contains("Psg"));
    QCOMPARE(record["fr"].toDouble(), si["record"].toObject()["fr"].toDouble());
    QCOMPARE(us["findings"], si["findings"]);
    QCOMPARE(us["report"], si["report"]);

    for (const QString command : {"batch", "sweep"}) {
        const QStringList plant = command == "batch" ? QStringList{"--plant"} : QStringList{};
        const Table t = readTable(outputOf(command, airnsL, QStringList{"--units", "us"} + plant));
        const auto& row = t.rows.front();
        QCOMPARE(row.at("raw_water_flow_m3_h"), "1000");
        QVERIFY(!row.contains("Q"));
        QVERIFY(close(number(row.at("Q_gpm")), 1000 * gpmPerM3h));
        QVERIFY(close(number(row.at("L2_gpm_ft2")), 20 * gpmFt2PerKgM2s20C, 1e-9));
        QVERIFY(close(number(row.at("z1_in")) * 0.0254, number(readTable(outputOf(command, airnsL, {})).rows.front().at("z1")), 1e-12));
        QVERIFY(row.contains("plant_pump_energy_kWh_Mgal_1"));
        QVERIFY(!row.contains("plant_pump_energy_Wh_m3_1"));
    }
    // Every record field has its unit, but those that have none of the
    // units' kinds (the Henry constants, the water's other properties, the
    // film coefficients, counts and codes).
    const QStringList noUnit = {"HO",   "HN",   "vis",  "sig",  "DTO",      "DTN",  "sigc", "kLO",
                                "kLN",  "nsMethod", "NSat", "kLO1", "kLN1", "kLO2", "kLN2", "kLO3",
                                "kLN3", "DesPath",  "EndPath"};
    for (const QString& field : recordFieldNames())
        QVERIFY2(unitOfField(field.toStdString()).has_value() != noUnit.contains(field), qPrintable(field));
    // Both models: the published run's record, results and plant alike.
    const QJsonObject published =
        QJsonDocument::fromJson(outputOf("run", airnsL, {"--units", "us", "--model", "both"}))
            .object()["published"]
            .toObject();
    QVERIFY(close(published["record"].toObject()["Q_gpm"].toDouble(), 1000 * gpmPerM3h));
    QVERIFY(published["results"].toObject().contains("temperature_F"));
    QCOMPARE(published["plant"].toObject()["pump_energy_kWh_Mgal"].toArray().size(), 3);
    int status = 0;
    outputOf("run", airnsL, {"--units", "metric"}, &status);
    QCOMPARE(status, 2);
}

QTEST_GUILESS_MAIN(KorvanTest)
#include "tst_korvan.moc"
