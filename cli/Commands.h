// The commands of korvan; each returns the program's exit status and says
// what went wrong on standard error.
#pragma once

#include <QString>
#include <QStringList>

#include "CaseRun.h"
#include "Units.h"

namespace korvan::cli {

constexpr int kExitRan = 0;     // every case ran to status ok
constexpr int kExitNotRun = 1;  // some case was refused or did not run to the end
constexpr int kExitUsage = 2;   // bad usage, or a file that cannot be read or written

int defaultJobs();

// model: --model (unset: each case file's own model, a table's rows the
// classic one).  With both, the exit status follows the classic runs.
// units: --units, the unit system of the outputs' values (RunOutput.h,
// Sweep.h).
int runCommand(const QString& casePath, const QString& outPath, const ModelChoice& model = {},
               UnitSystem units = UnitSystem::SI);
// plant: the batch's rows with the plant figures' columns (--plant).
int batchCommand(const QString& tablePath, const QString& outPath, int jobs, const ModelChoice& model = {},
                 UnitSystem units = UnitSystem::SI, bool plant = false);
int sweepCommand(const QString& casePath, const QString& vary, const QString& outPath,
                 const ModelChoice& model = {}, UnitSystem units = UnitSystem::SI);
int templateCommand(const QString& road);
// Compares the case files; the output as CSV or JSON (Compare.h).
int compareCommand(const QStringList& casePaths, const QString& outPath, bool json,
                   UnitSystem units = UnitSystem::SI);

} // namespace korvan::cli
