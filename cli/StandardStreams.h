// Standard input and output as the commands use them: "-" names them on the
// command line, and a write to standard output that fails is said, not lost.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace korvan::cli {

// Whether a file argument names standard input or output ("-").
bool isStandardStream(const QString& name);
// The name of an input argument in messages: "standard input" for "-".
QString inputName(const QString& name);

// Writes every byte to standard output; when it cannot, says "korvan: write
// error: <reason>" on standard error and returns false.
bool writeStandardOutput(const char* bytes, qint64 size);
inline bool writeStandardOutput(const QByteArray& bytes)
{
    return writeStandardOutput(bytes.constData(), bytes.size());
}

// All of standard input, at most limit bytes of it (one byte more tells a
// longer input); nothing, with the reason in *error, when it cannot be read.
std::optional<QByteArray> readStandardInput(qint64 limit, QString* error);

} // namespace korvan::cli
