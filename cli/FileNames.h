// File names as the system holds them: bytes, which need not be UTF-8.  The
// arguments are read as UTF-8 with each byte that is not part of UTF-8 kept
// as a character of its own (U+DC80..U+DCFF), so that a name given on the
// command line opens the very file it names.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace korvan::cli {

// The arguments of main(), every byte kept.
QStringList argumentsOf(int argc, char** argv);
// The bytes of a name read by argumentsOf().
QByteArray nativeName(const QString& name);
// Whether the name is UTF-8 as given (as every name Qt can open is).
bool isUtf8Name(const QString& name);
// The name for messages: a byte that is not UTF-8 shown as U+FFFD.
QString shownName(const QString& name);

} // namespace korvan::cli
