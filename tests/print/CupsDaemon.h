// A private CUPS daemon for the printing tests: its own configuration, spool,
// socket and logs in a temporary folder, PDF queues that write through the
// cups-pdf backend into folders of their own, and nothing left behind when
// it stops.  Only root can run it: cupsd runs the cups-pdf backend as root
// only when it runs as root itself.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace korvan::test {

class CupsDaemon {
public:
    CupsDaemon() = default;
    ~CupsDaemon() { stop(); }
    CupsDaemon(const CupsDaemon&) = delete;
    CupsDaemon& operator=(const CupsDaemon&) = delete;

    // Why the daemon cannot run on this machine, or empty when it can.
    static QString whyNot();

    // Starts cupsd and waits until it answers; the error says why not.
    bool start(QString* error);
    // The socket that clients (libcups through CUPS_SERVER) talk to.
    QString socket() const;

    // A PDF queue writing into its own folder, with the given default paper
    // (a PPD page size name such as "A4" or "Letter").
    bool addPdfQueue(const QString& name, const QString& defaultPaper, QString* error);
    bool setDefault(const QString& name, QString* error);
    QString outputDir(const QString& queue) const;

    // Jobs that are not yet completed, as `lpstat` lists them.
    QStringList pendingJobs() const;
    // Every job the daemon took, completed or not.
    QStringList allJobs() const;
    // The daemon's error log, for a failure's message.
    QString errorLog() const;

    bool running() const { return m_cupsd.state() != QProcess::NotRunning; }

    // Removes the queues and their cups-pdf settings, ends the daemon and
    // deletes its folder.
    void stop();

private:
    bool run(const QString& program, const QStringList& args, QString* error) const;

    QTemporaryDir m_dir{QStringLiteral("/tmp/korvan-cups-XXXXXX")};
    QProcess m_cupsd;
    QStringList m_queues;
};

} // namespace korvan::test
