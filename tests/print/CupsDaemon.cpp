#include "CupsDaemon.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <grp.h>
#include <unistd.h>

namespace korvan::test {

namespace {

const QString cupsd = QStringLiteral("/usr/sbin/cupsd");
const QString backend = QStringLiteral("/usr/lib/cups/backend/cups-pdf");
const QString ppd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
// cups-pdf reads a queue's own settings from here, by the name in its device
// URI (cups-pdf:/NAME); the folder is fixed in the backend.
const QString pdfSettings = QStringLiteral("/etc/cups/cups-pdf-%1.conf");

bool writeFile(const QString& path, const QString& text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text.toUtf8()) == text.toUtf8().size();
}

// A folder the filters (run as the lp user) may use.
bool makeSpoolDir(const QString& path)
{
    const group* lp = getgrnam("lp");
    return QDir().mkpath(path) && lp && chown(QFile::encodeName(path).constData(), 0, lp->gr_gid) == 0 &&
           QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                           QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup);
}

} // namespace

QString CupsDaemon::whyNot()
{
    if (geteuid() != 0)
        return QStringLiteral("printing through CUPS needs root: cupsd runs the cups-pdf backend as root "
                              "only when it runs as root itself (CI runs the tests as root)");
    for (const QString& f : {cupsd, backend, ppd, QStringLiteral("/usr/sbin/lpadmin")})
        if (!QFileInfo::exists(f))
            return QStringLiteral("%1 is missing: install cups and printer-driver-cups-pdf "
                                  "(scripts/setup.sh package does)")
                .arg(f);
    if (!QFileInfo(QStringLiteral("/etc/cups")).isDir())
        return QStringLiteral("/etc/cups is missing: install cups");
    return {};
}

QString CupsDaemon::socket() const { return m_dir.filePath(QStringLiteral("cups.sock")); }

QString CupsDaemon::outputDir(const QString& queue) const { return m_dir.filePath(QStringLiteral("out/") + queue); }

bool CupsDaemon::run(const QString& program, const QStringList& args, QString* error) const
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CUPS_SERVER"), socket());
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (error)
            *error = QStringLiteral("%1 %2 failed: %3")
                         .arg(program, args.join(QLatin1Char(' ')), QString::fromLocal8Bit(p.readAll()));
        return false;
    }
    return true;
}

bool CupsDaemon::start(QString* error)
{
    if (!m_dir.isValid()) {
        *error = QStringLiteral("no temporary folder for cupsd");
        return false;
    }
    const QString root = m_dir.path();
    // The filters run as lp and must pass through to the spool.
    QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                    QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    for (const char* sub : {"etc/ppd", "etc/ssl", "log", "out"})
        QDir(root).mkpath(QString::fromLatin1(sub));
    for (const char* sub : {"spool", "spool/tmp", "cache", "state"})
        if (!makeSpoolDir(m_dir.filePath(QString::fromLatin1(sub)))) {
            *error = QStringLiteral("cannot prepare %1 for the lp user").arg(QString::fromLatin1(sub));
            return false;
        }

    const QString conf = QStringLiteral(
        "Listen %1\n"
        "LogLevel info\n"
        "WebInterface No\n"
        "Browsing No\n"
        "BrowseLocalProtocols none\n"
        "DefaultAuthType None\n"
        "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
        "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                             .arg(socket());
    // Every file the daemon writes stays in the folder (the printcap too).
    const QString files = QStringLiteral(
        "ServerRoot %1/etc\n"
        "RequestRoot %1/spool\n"
        "TempDir %1/spool/tmp\n"
        "CacheDir %1/cache\n"
        "StateDir %1/state\n"
        "ErrorLog %1/log/error_log\n"
        "AccessLog %1/log/access_log\n"
        "PageLog %1/log/page_log\n"
        "Printcap %1/printcap\n"
        "FileDevice No\n")
                              .arg(root);
    if (!writeFile(m_dir.filePath(QStringLiteral("etc/cupsd.conf")), conf) ||
        !writeFile(m_dir.filePath(QStringLiteral("etc/cups-files.conf")), files)) {
        *error = QStringLiteral("cannot write the daemon's configuration");
        return false;
    }

    m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
    m_cupsd.setStandardOutputFile(m_dir.filePath(QStringLiteral("log/cupsd.out")));
    m_cupsd.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), m_dir.filePath(QStringLiteral("etc/cupsd.conf")),
                          QStringLiteral("-s"), m_dir.filePath(QStringLiteral("etc/cups-files.conf"))});
    if (!m_cupsd.waitForStarted(10000)) {
        *error = QStringLiteral("cupsd did not start: %1").arg(m_cupsd.errorString());
        return false;
    }
    // Up when it answers on its socket.
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        if (m_cupsd.state() != QProcess::Running) {
            *error = QStringLiteral("cupsd ended at start: %1").arg(errorLog());
            return false;
        }
        if (QFileInfo::exists(socket()) && run(QStringLiteral("lpstat"), {QStringLiteral("-r")}, nullptr))
            return true;
        QThread::msleep(50);
    }
    *error = QStringLiteral("cupsd did not answer within 20 s: %1").arg(errorLog());
    return false;
}

bool CupsDaemon::addPdfQueue(const QString& name, const QString& defaultPaper, QString* error)
{
    const QString out = outputDir(name);
    // cups-pdf runs ghostscript as the job's user, or as nobody.
    const auto everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                          QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther |
                          QFile::ExeOther;
    for (const QString& dir : {out, out + QStringLiteral("-spool")})
        if (!QDir().mkpath(dir) || !QFile::setPermissions(dir, everyone)) {
            *error = QStringLiteral("cannot make %1").arg(dir);
            return false;
        }
    // Output, anonymous output, ghostscript's and cups-pdf's own temporary
    // files and the log all go to the daemon's folder.
    const QString settings = QStringLiteral(
        "Out %1\n"
        "AnonDirName %1\n"
        "Spool %1-spool\n"
        "GSTmp %1-spool\n"
        "Log %2/log\n"
        "Grp lp\n"
        "DecodeHexStrings 1\n")
                                 .arg(out, m_dir.path());
    if (!writeFile(pdfSettings.arg(name), settings)) {
        *error = QStringLiteral("cannot write %1").arg(pdfSettings.arg(name));
        return false;
    }
    m_queues << name;
    return run(QStringLiteral("lpadmin"),
               {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                QStringLiteral("cups-pdf:/") + name, QStringLiteral("-P"), ppd, QStringLiteral("-o"),
                QStringLiteral("PageSize=") + defaultPaper,
                // Ghostscript, CUPS's default on the way to PostScript, turns
                // the fonts into glyph procedures without their characters;
                // cairo keeps the texts readable in the PDF that cups-pdf
                // writes back.
                QStringLiteral("-o"), QStringLiteral("pdftops-renderer-default=pdftocairo")},
               error);
}

bool CupsDaemon::setDefault(const QString& name, QString* error)
{
    return run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), name}, error);
}

static QStringList lpstat(const QString& socket, const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CUPS_SERVER"), socket);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("lpstat"), args);
    p.waitForFinished(30000);
    return QString::fromLocal8Bit(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList CupsDaemon::pendingJobs() const
{
    return lpstat(socket(), {QStringLiteral("-W"), QStringLiteral("not-completed"), QStringLiteral("-o")});
}

QStringList CupsDaemon::allJobs() const
{
    return lpstat(socket(), {QStringLiteral("-W"), QStringLiteral("all"), QStringLiteral("-o")});
}

QString CupsDaemon::errorLog() const
{
    QFile f(m_dir.filePath(QStringLiteral("log/error_log")));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("(no error log)");
    return QString::fromLocal8Bit(f.readAll().right(4000));
}

void CupsDaemon::stop()
{
    if (m_cupsd.state() == QProcess::Running) {
        for (const QString& q : std::as_const(m_queues))
            run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), q}, nullptr);
        m_cupsd.terminate();
        if (!m_cupsd.waitForFinished(10000)) {
            m_cupsd.kill();
            m_cupsd.waitForFinished(5000);
        }
    }
    for (const QString& q : std::as_const(m_queues))
        QFile::remove(pdfSettings.arg(q));
    m_queues.clear();
    m_dir.remove();
}

} // namespace korvan::test
