#include "SaveFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace korvan {

bool writtenStraight(const QString& path)
{
    const QFileInfo target(path);
    return target.exists() && !target.isFile() && !target.isDir();
}

QString saveFile(const QString& path, const std::function<bool(QIODevice&)>& write)
{
    const auto failed = [&](const QString& why) {
        return QStringLiteral("%1: cannot be written: %2").arg(path, why);
    };
    // Unbuffered, so that a write the system takes only in part (a full
    // disk, a size limit) is seen here: a buffered one can let the rest go
    // unnoticed and commit a cut file.
    if (writtenStraight(path)) {
        QFile device(path);
        if (!device.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !write(device))
            return failed(device.errorString());
        return {};
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(file.errorString());
    if (!write(file)) {
        const QString why = file.errorString();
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
