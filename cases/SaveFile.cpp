#include "SaveFile.h"

#include "CaseFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

namespace korvan {

namespace {

// The file as the writer sees it: every write goes straight to the file,
// and the first that the file takes only in part or not at all is kept with
// the system's reason, as the file itself may keep none (Qt reports a write
// the system cut short as a success of fewer bytes, then "Unknown error").
class WatchedFile : public QIODevice {
public:
    explicit WatchedFile(QFileDevice& file) : m_file(file) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    bool isSequential() const override { return true; }
    bool failed() const { return m_failed; }
    QString reason() const { return writeFailure(m_file, m_errno); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        if (m_failed)
            return -1;
        errno = 0;
        const qint64 wrote = m_file.write(data, size);
        if (wrote != size) {
            m_failed = true;
            m_errno = errno;
        }
        return wrote;
    }

private:
    QFileDevice& m_file;
    bool m_failed = false;
    int m_errno = 0;
};

} // namespace

bool writtenStraight(const QString& path)
{
    const QFileInfo target(path);
    return target.exists() && !target.isFile() && !target.isDir();
}

QString writeFailure(const QFileDevice& file, int systemError)
{
    if (file.error() == QFileDevice::NoError && systemError != 0)
        return QString::fromLocal8Bit(std::strerror(systemError));
    return file.errorString();
}

QString saveFile(const QString& path, const std::function<bool(QIODevice&)>& write)
{
    const auto failed = [&](const QString& why) {
        return QStringLiteral("%1: cannot be written: %2").arg(escapedText(path), why);
    };
    // Unbuffered, so that a write the system takes only in part (a full
    // disk, a size limit) is seen here: a buffered one can let the rest go
    // unnoticed and commit a cut file.
    if (writtenStraight(path)) {
        QFile device(path);
        if (!device.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return failed(device.errorString());
        WatchedFile watched(device);
        if (!write(watched) || watched.failed())
            return failed(watched.reason());
        return {};
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(file.errorString());
    WatchedFile watched(file);
    if (!write(watched) || watched.failed()) {
        const QString why = watched.reason();
        file.cancelWriting();
        file.commit();
        return failed(why);
    }
    if (!file.commit())
        return failed(file.errorString());
    return {};
}

bool writeAll(QIODevice& device, const QByteArray& bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        const qint64 n = device.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace korvan
