#include "StandardStreams.h"

#include "FileNames.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace korvan::cli {

bool isStandardStream(const QString& name) { return name == QLatin1String("-"); }

QString inputName(const QString& name)
{
    return isStandardStream(name) ? QCoreApplication::translate("korvan", "standard input")
                                  : shownName(name);
}

bool writeStandardOutput(const char* bytes, qint64 size)
{
    while (size > 0) {
        const ssize_t wrote = ::write(STDOUT_FILENO, bytes, std::size_t(size));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0) {
            const int reason = wrote < 0 ? errno : ENOSPC;
            std::fprintf(stderr, "korvan: %s: %s\n",
                         qPrintable(QCoreApplication::translate("korvan", "write error")),
                         std::strerror(reason));
            return false;
        }
        bytes += wrote;
        size -= wrote;
    }
    return true;
}

std::optional<QByteArray> readStandardInput(qint64 limit, QString* error)
{
    QByteArray bytes;
    char buffer[65536];
    while (bytes.size() <= limit) {
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            *error = QString::fromLocal8Bit(std::strerror(errno));
            return std::nullopt;
        }
        if (got == 0)
            break;
        bytes.append(buffer, qsizetype(std::min<qint64>(got, limit + 1 - bytes.size())));
    }
    return bytes;
}

} // namespace korvan::cli
