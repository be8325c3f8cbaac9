// Saving a file whole: a plain file atomically, so that a failed write leaves
// any old file of that name as it was; a device or a pipe (/dev/stdout, a
// named pipe) straight, as it takes the bytes as they come.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QFileDevice;
class QIODevice;

namespace korvan {

// Whether the path names something that is written straight rather than
// replaced: an existing device, pipe or socket.  An atomic save puts a new
// file in the place of the old one, and in the place of a device it would
// take the device's name (/dev/null would become a plain file).
bool writtenStraight(const QString& path);

// Saves the file through `write`, which writes all of it to the device it is
// given and says whether it could.  Returns why the file could not be
// written ("PATH: cannot be written: …"), or an empty text.  A write the
// system takes only in part fails the save even where `write` does not see
// it.
QString saveFile(const QString& path, const std::function<bool(QIODevice&)>& write);

// Writes all of bytes to the device; false where it takes them only in part.
bool writeAll(QIODevice& device, const QByteArray& bytes);

// Why a write to a file failed: the file's own reason, or, where it keeps
// none (a write the system took only in part, as a full disk does), the
// system's reason for that write (its errno, taken right after it).
QString writeFailure(const QFileDevice& file, int systemError);

} // namespace korvan
