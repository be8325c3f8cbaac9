#include "Commands.h"

#include "CaseFile.h"
#include "CaseRows.h"
#include "CaseRun.h"
#include "Sweep.h"
#include "TableRun.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

#include <cmath>
#include <cstdio>
#include <sched.h>
#include <thread>
#include <unistd.h>

namespace korvan::cli {

namespace {

QString tr(const char* text) { return QCoreApplication::translate("korvan", text); }

void say(const QString& message) { std::fprintf(stderr, "korvan: %s\n", qPrintable(message)); }

// Opens the output: a file written atomically (QSaveFile), or standard
// output when no file is named.
class Output {
public:
    explicit Output(const QString& path) : m_path(path)
    {
        if (path.isEmpty())
            m_stdout.open(stdout, QIODevice::WriteOnly);
        else
            m_file.setFileName(path);
    }
    bool open()
    {
        if (m_path.isEmpty())
            return true;
        if (!m_file.open(QIODevice::WriteOnly)) {
            say(tr("%1: cannot be written: %2").arg(m_path, m_file.errorString()));
            return false;
        }
        return true;
    }
    QIODevice& device() { return m_path.isEmpty() ? static_cast<QIODevice&>(m_stdout) : m_file; }
    // Puts the new file in the place of any old one; false (and said) when
    // it could not be written.
    bool commit()
    {
        if (m_path.isEmpty())
            return m_stdout.flush();
        if (!m_file.commit()) {
            say(tr("%1: cannot be written: %2").arg(m_path, m_file.errorString()));
            return false;
        }
        return true;
    }
    void cancel()
    {
        if (!m_path.isEmpty())
            m_file.cancelWriting();
    }
    bool write(const QByteArray& bytes)
    {
        if (!open())
            return false;
        if (device().write(bytes) != bytes.size()) {
            say(tr("%1: cannot be written: %2").arg(m_path, device().errorString()));
            cancel();
            return false;
        }
        return commit();
    }

private:
    QString m_path;
    QSaveFile m_file;
    QFile m_stdout;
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

} // namespace

int defaultJobs()
{
    cpu_set_t cpus;
    if (sched_getaffinity(0, sizeof cpus, &cpus) == 0 && CPU_COUNT(&cpus) > 0)
        return CPU_COUNT(&cpus);
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

int runCommand(const QString& casePath, const QString& outPath)
{
    const CaseReading reading = readCaseFile(casePath);
    if (!reading.ok()) {
        say(reading.message);
        return kExitUsage;
    }
    const CaseResult result = runCase(*reading.value);
    Output out(outPath);
    if (!out.write(QJsonDocument(runOutputJson(*reading.value, result)).toJson(QJsonDocument::Indented)))
        return kExitUsage;
    return exitFor(result.ok());
}

int batchCommand(const QString& tablePath, const QString& outPath, int jobs)
{
    QFile in(tablePath);
    if (QFileInfo(tablePath).isDir() || !in.open(QIODevice::ReadOnly)) {
        say(tr("%1: cannot be read: %2")
                .arg(tablePath, QFileInfo(tablePath).isDir() ? tr("it is a folder") : in.errorString()));
        return kExitUsage;
    }
    csv::Record header;
    std::string rest;
    std::int64_t nextLine = 1;
    QString error;
    if (!readHeader(in, header, rest, nextLine, &error) || !BatchJob::checkHeader(header, &error)) {
        say(tr("%1: %2").arg(tablePath, error));
        return kExitUsage;
    }
    BatchJob job(header, QFileInfo(tablePath).fileName());
    Output out(outPath);
    if (!out.open())
        return kExitUsage;
    const std::string head = job.header();
    if (out.device().write(head.data(), qint64(head.size())) != qint64(head.size())) {
        say(tr("%1: cannot be written: %2").arg(outPath, out.device().errorString()));
        out.cancel();
        return kExitUsage;
    }
    TableCounts counts;
    const Progress progress = isatty(STDERR_FILENO) ? showProgress : nullptr;
    if (!runTable(in, std::move(rest), nextLine, out.device(), jobs, job, progress, counts, &error)) {
        if (progress)
            std::fputc('\n', stderr);
        say(tr("%1: %2").arg(error.startsWith(tr("cannot be read")) ? tablePath : outPath, error));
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

int sweepCommand(const QString& casePath, const QString& vary, const QString& outPath)
{
    // KEY=FROM:TO:STEPS
    const qsizetype eq = vary.indexOf('=');
    const QStringList range = eq < 0 ? QStringList() : vary.mid(eq + 1).split(':');
    const QString key = vary.left(eq).trimmed();
    bool fromOk = false, toOk = false, stepsOk = false;
    const double from = range.size() == 3 ? range[0].trimmed().toDouble(&fromOk) : 0;
    const double to = range.size() == 3 ? range[1].trimmed().toDouble(&toOk) : 0;
    const int steps = range.size() == 3 ? range[2].trimmed().toInt(&stepsOk) : 0;
    if (eq < 0 || key.isEmpty() || !fromOk || !toOk || !stepsOk || !std::isfinite(from)
        || !std::isfinite(to)) {
        say(tr("sweep: --vary takes KEY=FROM:TO:STEPS (such as saturator_pressure_kPa=300:600:6), "
               "not '%1'")
                .arg(vary));
        return kExitUsage;
    }
    if (steps < 1 || steps > 10'000'000) {
        say(tr("sweep: STEPS, the number of steps from FROM to TO, is a whole number from 1 to "
               "10000000, not '%1'")
                .arg(range[2]));
        return kExitUsage;
    }
    const CaseReading reading = readCaseFile(casePath);
    if (!reading.ok()) {
        say(reading.message);
        return kExitUsage;
    }
    const Case& base = *reading.value;
    if (!caseInputKeys(base).contains(key)) {
        say(tr("sweep: %1 is no input of this case (%2: its inputs are %3)")
                .arg(key, casePath, caseInputKeys(base).join(QStringLiteral(", "))));
        return kExitUsage;
    }

    Output out(outPath);
    if (!out.open())
        return kExitUsage;
    const SweepTable table;
    std::string text = table.header(base);
    bool allRan = true;
    const std::vector<double> values = sweepValues(from, to, steps);
    for (std::size_t i = 0; i < values.size(); ++i) {
        const Case c = sweptCase(base, key, values[i]);
        const CaseResult result = runCase(c);
        allRan = allRan && result.ok();
        table.appendRow(text, c, result);
        if (text.size() > (1 << 20) || i + 1 == values.size()) {
            if (out.device().write(text.data(), qint64(text.size())) != qint64(text.size())) {
                say(tr("%1: cannot be written: %2").arg(outPath, out.device().errorString()));
                out.cancel();
                return kExitUsage;
            }
            text.clear();
        }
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
    CaseRoad which;
    if (roadPart == roadName(CaseRoad::Analysis))
        which = CaseRoad::Analysis;
    else if (roadPart == roadName(CaseRoad::Design))
        which = CaseRoad::Design;
    else {
        say(tr("template: the road is analysis or design, not '%1'").arg(roadPart));
        return kExitUsage;
    }
    int code = 1;
    if (slash >= 0) {
        code = which == CaseRoad::Analysis ? methodCode(choice) : pathCode(choice);
        if (code == 0) {
            say(which == CaseRoad::Analysis
                    ? tr("template: an analysis's method is assumed, predicted or measured, not '%1'")
                          .arg(choice)
                    : tr("template: a design's path is one of RecnsL, RecnsD, RecZL, RecZD, AirnsL, "
                         "AirnsD, AirZL, AirZD, not '%1'")
                          .arg(choice));
            return kExitUsage;
        }
    }
    Output out(QString{});
    return out.write(writeCase(templateCase(which, code))) ? kExitRan : kExitUsage;
}

} // namespace korvan::cli
