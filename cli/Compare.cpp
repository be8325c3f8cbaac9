#include "Compare.h"

#include "FileNames.h"
#include "StandardStreams.h"

#include <QCoreApplication>
#include <QJsonDocument>

namespace korvan::cli {

namespace {

QString tr(const char* text) { return QCoreApplication::translate("korvan", text); }

} // namespace

std::optional<CompareFormat> compareFormat(const std::optional<QString>& formatOption, const QString& outPath,
                                           QString* error)
{
    if (!formatOption)
        return outPath.endsWith(QStringLiteral(".json"), Qt::CaseInsensitive) ? CompareFormat::Json
                                                                             : CompareFormat::Csv;
    if (*formatOption == QStringLiteral("csv"))
        return CompareFormat::Csv;
    if (*formatOption == QStringLiteral("json"))
        return CompareFormat::Json;
    *error = tr("compare: --format is csv or json, not '%1'").arg(*formatOption);
    return std::nullopt;
}

QString compareArgumentsError(const QStringList& casePaths)
{
    if (casePaths.size() < 2)
        return tr("compare: give two case files or more");
    if (std::count_if(casePaths.begin(), casePaths.end(), isStandardStream) > 1)
        return tr("compare: standard input (-) can be read for one case file only");
    return {};
}

QString comparedName(const QString& casePath)
{
    return isStandardStream(casePath) ? inputName(casePath) : shownName(casePath);
}

std::optional<UnitSystem> compareUnits(const std::optional<QString>& unitsOption, QString* error)
{
    if (!unitsOption)
        return UnitSystem::SI;
    if (const std::optional<UnitSystem> units = unitSystemByKey(unitsOption->toStdString()))
        return units;
    *error = tr("compare: --units is si or us, not '%1'").arg(*unitsOption);
    return std::nullopt;
}

QByteArray compareText(const Comparison& si, CompareFormat format, UnitSystem units)
{
    const Comparison c = comparisonInUnits(si, units);
    if (format == CompareFormat::Json)
        return QJsonDocument(comparisonJson(c)).toJson(QJsonDocument::Indented);
    return comparisonCsv(c);
}

} // namespace korvan::cli
