// The case files' JSON schema (docs/case-file.schema.json) as a validator
// sees it: python3-jsonschema, run on files written to a scratch folder.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace korvan::test {

// What the schema says of each text: "valid" or "invalid: <reason>"; an
// empty list when the validator could not run (its message in *error).
inline QStringList schemaVerdicts(const QList<QByteArray>& texts, QString* error)
{
    QTemporaryDir dir;
    QStringList args{QStringLiteral(KORVAN_SCHEMA_CHECK), QStringLiteral(KORVAN_CASE_SCHEMA)};
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QString path = dir.filePath(QStringLiteral("%1.korvan.json").arg(i));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(texts[i]) != texts[i].size()) {
            *error = QStringLiteral("cannot write ") + path;
            return {};
        }
        args << path;
    }
    QProcess python;
    python.start(QStringLiteral(KORVAN_SCHEMA_PYTHON), args);
    if (!python.waitForFinished(120'000) || python.exitStatus() != QProcess::NormalExit ||
        python.exitCode() != 0) {
        *error = QString::fromUtf8(python.readAllStandardError());
        return {};
    }
    QStringList verdicts = QString::fromUtf8(python.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    if (verdicts.size() != texts.size()) {
        *error = QStringLiteral("the validator answered %1 of %2 files").arg(verdicts.size()).arg(texts.size());
        return {};
    }
    return verdicts;
}

// Whether the validator is at hand (python3-jsonschema).
inline bool schemaCheckAvailable()
{
    return QProcess::execute(QStringLiteral(KORVAN_SCHEMA_PYTHON),
                             {QStringLiteral("-c"), QStringLiteral("import jsonschema")}) == 0;
}

} // namespace korvan::test
