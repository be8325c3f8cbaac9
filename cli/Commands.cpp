#include "Commands.h"

#include "CaseFile.h"
#include "CaseRows.h"
#include "CaseRun.h"
#include "Compare.h"
#include "FileNames.h"
#include "RunOutput.h"
#include "SaveFile.h"
#include "StandardStreams.h"
#include "Sweep.h"
#include "TableRun.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

#ifdef __linux__
#include <fcntl.h>
#endif

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <thread>
#include <unistd.h>

namespace korvan::cli {

namespace {

QString tr(const char* text) { return QCoreApplication::translate("korvan", text); }

// One line: a value the message quotes has its control characters escaped
// (a NUL would end the message there, a newline break it).
void say(const QString& message)
{
    std::fprintf(stderr, "korvan: %s\n", qPrintable(escapedText(message)));
}

// Opens the output: a file written atomically (QSaveFile); a device, a pipe
// or a socket written straight (/dev/stdout, a named pipe); or standard
// output when no file is named or the name is "-".
class Output {
public:
    explicit Output(const QString& path) : m_path(isStandardStream(path) ? QString() : path)
    {
        if (!m_path.isEmpty())
            m_file.setFileName(m_path);
    }
    bool open()
    {
        if (m_path.isEmpty())
            return true;
        if (!isUtf8Name(m_path)) {
            say(tr("%1: cannot be written: the name is not UTF-8 (give the output a UTF-8 name)")
                    .arg(shownName(m_path)));
            return false;
        }
        if (writtenStraight(m_path)) {
            m_direct.setFileName(m_path);
            m_isDirect = true;
            if (!m_direct.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
                say(tr("%1: cannot be written: %2").arg(m_path, m_direct.errorString()));
                return false;
            }
            return true;
        }
        // Unbuffered: a write the disk takes only in part (a full disk, a
        // size limit) is seen at once, not lost in a flush at the end.
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            say(tr("%1: cannot be written: %2").arg(m_path, m_file.errorString()));
            return false;
        }
        return true;
    }
    // Writes all of bytes, or says why not.
    bool write(const char* bytes, qint64 size)
    {
        if (m_path.isEmpty())
            return writeStandardOutput(bytes, size);
        errno = 0;
        const qint64 wrote = device().write(bytes, size);
        const int systemError = errno;
        if (wrote > 0) {
            m_written += wrote;
            startWriteBack();
        }
        if (wrote != size) {
            say(tr("%1: cannot be written: %2").arg(name(), writeFailure(device(), systemError)));
            return false;
        }
        return true;
    }
    QFileDevice& device()
    {
        if (m_isDirect)
            return m_direct;
        return m_file;
    }
    QString name() const { return m_path; }
    // Puts the new file in the place of any old one (a device or a pipe is
    // only closed); false (and said) when it could not be written.
    bool commit()
    {
        if (m_path.isEmpty())
            return true;
        if (m_isDirect) {
            m_direct.close();
            if (m_direct.error() != QFileDevice::NoError) {
                say(tr("%1: cannot be written: %2").arg(m_path, m_direct.errorString()));
                return false;
            }
            return true;
        }
        if (m_file.size() != m_written) {
            say(tr("%1: cannot be written: only %2 of %3 bytes were taken")
                    .arg(m_path)
                    .arg(m_file.size())
                    .arg(m_written));
            m_file.cancelWriting();
            m_file.commit();
            return false;
        }
        if (!m_file.commit()) {
            say(tr("%1: cannot be written: %2").arg(m_path, m_file.errorString()));
            return false;
        }
        return true;
    }
    void cancel()
    {
        if (m_isDirect)
            m_direct.close();
        else if (!m_path.isEmpty())
            m_file.cancelWriting();
    }
    // The whole output at once.
    bool writeAll(const QByteArray& bytes)
    {
        if (!open())
            return false;
        if (!write(bytes.constData(), bytes.size())) {
            cancel();
            return false;
        }
        return commit();
    }

private:
    // The file is made safe on the disk before it takes the old one's place,
    // which waits until every byte of it is there.  For an output of a
    // gigabyte that wait would be most of a second at the end; so the disk
    // is given what was written a few megabytes at a time as the writing
    // goes on, without waiting for it, and at the end there is little left.
    void startWriteBack()
    {
#ifdef __linux__
        constexpr qint64 kStep = 8 << 20;
        if (m_path.isEmpty() || m_isDirect || !m_writeBack || m_written - m_handedToDisk < kStep)
            return;
        // Where the file system cannot, the end does it all.
        m_writeBack = ::sync_file_range(m_file.handle(), m_handedToDisk, m_written - m_handedToDisk,
                                        SYNC_FILE_RANGE_WRITE) == 0;
        m_handedToDisk = m_written;
#endif
    }

    QString m_path;
    QSaveFile m_file;
    QFile m_direct;
    bool m_isDirect = false;
    qint64 m_written = 0;
    qint64 m_handedToDisk = 0;
    bool m_writeBack = true;
};

void showProgress(double done)
{
    static int shown = -1;
    const int percent = int(std::floor(std::clamp(done, 0.0, 1.0) * 100));
    if (percent == shown)
        return;
    shown = percent;
    constexpr int kWidth = 40;
    char bar[kWidth + 1];
    const int filled = percent * kWidth / 100;
    for (int i = 0; i < kWidth; ++i)
        bar[i] = i < filled ? '#' : '.';
    bar[kWidth] = 0;
    std::fprintf(stderr, "\rkorvan batch [%s] %3d%%", bar, percent);
    if (percent == 100)
        std::fputc('\n', stderr);
    std::fflush(stderr);
}

int exitFor(bool allRan) { return allRan ? kExitRan : kExitNotRun; }

// A case read from standard input ("-").
CaseReading readCaseFromStandardInput()
{
    QString error;
    const std::optional<QByteArray> bytes = readStandardInput(maxCaseFileBytes, &error);
    if (!bytes) {
        CaseReading reading;
        reading.message = tr("%1: cannot be read: %2").arg(inputName(QStringLiteral("-")), error);
        return reading;
    }
    return readCase(*bytes, inputName(QStringLiteral("-")));
}

// A case file named on the command line; a name that is not UTF-8 is opened
// by its bytes and read through its open descriptor.
CaseReading readCaseArgument(const QString& path)
{
    if (isStandardStream(path))
        return readCaseFromStandardInput();
    if (isUtf8Name(path))
        return readCaseFile(path);
    CaseReading reading;
    const int fd = ::open(nativeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        reading.message = tr("%1: cannot be read: %2").arg(shownName(path), QString::fromLocal8Bit(std::strerror(errno)));
        return reading;
    }
    const QString open = QStringLiteral("/proc/self/fd/%1").arg(fd);
    reading = readCaseFile(open);
    ::close(fd);
    reading.message.replace(open, shownName(path));
    return reading;
}

// A table named on the command line, opened by its bytes ("-" is standard
// input).
bool openArgument(QFile& file, const QString& path)
{
    if (isStandardStream(path))
        return file.open(stdin, QIODevice::ReadOnly);
    if (isUtf8Name(path)) {
        file.setFileName(path);
        return file.open(QIODevice::ReadOnly);
    }
    const int fd = ::open(nativeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    return file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
}

} // namespace

int defaultJobs()
{
    cpu_set_t cpus;
    const int cores = sched_getaffinity(0, sizeof cpus, &cpus) == 0 && CPU_COUNT(&cpus) > 0
                          ? CPU_COUNT(&cpus)
                          : int(std::max(1u, std::thread::hardware_concurrency()));
    // Two cores are left to the batch's reader, which cuts the table into
    // parts, and its writer of the results: with a worker on every core as
    // well, the three kinds share cores and every row slows.  On a few cores
    // they are idle enough to leave the workers every core.
    return cores > 4 ? cores - 2 : cores;
}

int runCommand(const QString& casePath, const QString& outPath, const ModelChoice& model,
               UnitSystem units)
{
    const CaseReading reading = readCaseArgument(casePath);
    if (!reading.ok()) {
        say(reading.message);
        return kExitUsage;
    }
    Case c = model.applied(*reading.value);
    const CaseResult result = runCase(c);
    QJsonObject json;
    if (model.both) {
        const Case classic = c;
        c.model = PropertyModel::Published;
        const CaseResult published = runCase(c);
        json = runOutputInUnits(runOutputJson(c, result, published), classic, result, &published, units);
    } else {
        json = runOutputInUnits(runOutputJson(c, result), c, result, nullptr, units);
    }
    Output out(outPath);
    if (!out.writeAll(QJsonDocument(json).toJson(QJsonDocument::Indented)))
        return kExitUsage;
    return exitFor(result.ok());
}

int batchCommand(const QString& tablePath, const QString& outPath, int jobs, const ModelChoice& model,
                 UnitSystem units, bool plant)
{
    QFile in;
    const QString shown = inputName(tablePath);
    const bool folder =
        !isStandardStream(tablePath) && QFileInfo(shown).isDir() && isUtf8Name(tablePath);
    if (folder || !openArgument(in, tablePath)) {
        say(tr("%1: cannot be read: %2")
                .arg(shown, folder ? tr("it is a folder")
                             : in.fileName().isEmpty() ? QString::fromLocal8Bit(std::strerror(errno))
                                                       : in.errorString()));
        return kExitUsage;
    }
    csv::Record header;
    std::string rest;
    std::int64_t nextLine = 1;
    QString error;
    if (!readHeader(in, header, rest, nextLine, &error) || !BatchJob::checkHeader(header, &error)) {
        say(tr("%1: %2").arg(shown, error));
        return kExitUsage;
    }
    BatchJob job(header, QFileInfo(shown).fileName(), model, units, plant);
    Output out(outPath);
    if (!out.open())
        return kExitUsage;
    const std::string head = job.header();
    if (!out.write(head.data(), qint64(head.size()))) {
        out.cancel();
        return kExitUsage;
    }
    TableCounts counts;
    const Progress progress = isatty(STDERR_FILENO) ? showProgress : nullptr;
    const auto write = [&out](std::string_view rows) { return out.write(rows.data(), qint64(rows.size())); };
    if (!runTable(in, std::move(rest), nextLine, write, jobs, job, progress, counts, &error)) {
        if (progress)
            std::fputc('\n', stderr);
        if (!error.isEmpty())
            say(tr("%1: %2").arg(shown, error));
        out.cancel();
        return kExitUsage;
    }
    if (progress)
        showProgress(1);
    if (!out.commit())
        return kExitUsage;
    if (counts.notRun > 0)
        say(tr("%1 of %2 rows did not run to status ok; their message column says why")
                .arg(counts.notRun)
                .arg(counts.rows));
    return exitFor(counts.notRun == 0);
}

int sweepCommand(const QString& casePath, const QString& vary, const QString& outPath,
                 const ModelChoice& model, UnitSystem units)
{
    // KEY=FROM:TO:STEPS
    const qsizetype eq = vary.indexOf('=');
    const QStringList range = eq < 0 ? QStringList() : vary.mid(eq + 1).split(':');
    const QString key = vary.left(eq).trimmed();
    bool fromOk = false, toOk = false, stepsOk = false;
    const double from = range.size() == 3 ? range[0].trimmed().toDouble(&fromOk) : 0;
    const double to = range.size() == 3 ? range[1].trimmed().toDouble(&toOk) : 0;
    const int steps = range.size() == 3 ? range[2].trimmed().toInt(&stepsOk) : 0;
    if (eq < 0 || key.isEmpty() || !fromOk || !toOk || !std::isfinite(from) || !std::isfinite(to)) {
        say(tr("sweep: --vary takes KEY=FROM:TO:STEPS (such as saturator_pressure_kPa=300:600:6), "
               "not '%1'")
                .arg(vary));
        return kExitUsage;
    }
    if (!stepsOk || steps < 1 || steps > 10'000'000) {
        say(tr("sweep: STEPS, the number of steps from FROM to TO, is a whole number from 1 to "
               "10000000, not '%1'")
                .arg(range[2]));
        return kExitUsage;
    }
    const CaseReading reading = readCaseArgument(casePath);
    if (!reading.ok()) {
        say(reading.message);
        return kExitUsage;
    }
    const Case& base = *reading.value;
    if (!caseInputKeys(base).contains(key)) {
        say(tr("sweep: %1 is no input of this case (%2: its inputs are %3)")
                .arg(key, inputName(casePath), caseInputKeys(base).join(QStringLiteral(", "))));
        return kExitUsage;
    }

    Output out(outPath);
    if (!out.open())
        return kExitUsage;
    bool allRan = true;
    if (!writeSweepTable(base, key, sweepValues(from, to, steps),
                         [&out](std::string& text) { return out.write(text.data(), qint64(text.size())); },
                         &allRan, model, units)) {
        out.cancel();
        return kExitUsage;
    }
    if (!out.commit())
        return kExitUsage;
    return exitFor(allRan);
}

int templateCommand(const QString& road)
{
    const qsizetype slash = road.indexOf('/');
    const QString roadPart = slash < 0 ? road : road.left(slash);
    const QString choice = slash < 0 ? QString() : road.mid(slash + 1);
    Road which;
    if (roadPart == roadName(Road::Analysis))
        which = Road::Analysis;
    else if (roadPart == roadName(Road::Design))
        which = Road::Design;
    else {
        say(tr("template: the road is analysis or design, not '%1'").arg(roadPart));
        return kExitUsage;
    }
    std::optional<RunType> type = which == Road::Analysis ? RunType::analysis(AnalysisMethod::Assumed)
                                                          : RunType::design(PathCode::RecnsL);
    if (slash >= 0) {
        type.reset();
        if (which == Road::Analysis) {
            if (const std::optional<AnalysisMethod> m = methodNamed(choice))
                type = RunType::analysis(*m);
        } else if (const std::optional<PathCode> p = pathNamed(choice)) {
            type = RunType::design(*p);
        }
        if (!type) {
            say(which == Road::Analysis
                    ? tr("template: an analysis's method is assumed, predicted or measured, not '%1'")
                          .arg(choice)
                    : tr("template: a design's path is one of RecnsL, RecnsD, RecZL, RecZD, AirnsL, "
                         "AirnsD, AirZL, AirZD, not '%1'")
                          .arg(choice));
            return kExitUsage;
        }
    }
    Output out(QString{});
    return out.writeAll(writeCase(templateCase(*type))) ? kExitRan : kExitUsage;
}

int compareCommand(const QStringList& casePaths, const QString& outPath, bool json, UnitSystem units)
{
    std::vector<ComparedCase> cases;
    for (const QString& path : casePaths) {
        CaseReading reading = readCaseArgument(path);
        cases.push_back({comparedName(path), std::move(reading.value), reading.message});
    }
    const Comparison c = compareCases(std::move(cases));
    Output out(outPath);
    if (!out.writeAll(compareText(c, json ? CompareFormat::Json : CompareFormat::Csv, units)))
        return kExitUsage;
    return exitFor(c.allRan());
}

} // namespace korvan::cli
