// korvan compare: several case files side by side (Comparison.h), written
// as CSV or JSON.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

#include "Comparison.h"

namespace korvan::cli {

enum class CompareFormat { Csv, Json };

// The output's form: --format's value where it is given ("csv" or "json"),
// else JSON for an output named *.json and CSV for any other (standard
// output included).  Nothing, with the reason in *error, for another value.
std::optional<CompareFormat> compareFormat(const std::optional<QString>& formatOption, const QString& outPath,
                                           QString* error);
// The reason the case files cannot be compared as given (fewer than two,
// standard input named twice); empty when they can.
QString compareArgumentsError(const QStringList& casePaths);
// The name a file's column has: the argument as given ("standard input" for
// "-").
QString comparedName(const QString& casePath);

// The units of --units: "si" (the default, where it is not given) or "us".
// Nothing, with the reason in *error, for another value.
std::optional<UnitSystem> compareUnits(const std::optional<QString>& unitsOption, QString* error);

// The table in those units (comparisonInUnits), as CSV or JSON.
QByteArray compareText(const Comparison& c, CompareFormat format, UnitSystem units = UnitSystem::SI);

} // namespace korvan::cli
