// What the outputs of a run add to the run's own (CaseRun.h): the plant
// figures of a finished run, and the outputs in a unit system.
//
// The plant figures take the engineer's inputs from the case's plant object,
// else the defaults (PlantFigures.h); a run that did not finish has none.
// The unit system converts what Units.h says converts (the record's fields
// and the keys in the case-file style with a unit that has a US customary
// form), and nothing else: the case's inputs, the report's texts and the
// design check's findings stay as the program writes them in SI.
//
// Everything here may be used from several threads at once.
#pragma once

#include <QJsonObject>

#include <vector>

#include "CaseFile.h"
#include "CaseRun.h"
#include "PlantFigures.h"
#include "Units.h"

namespace korvan {

// The inputs the figures of a case take: its plant object, else the
// defaults.
PlantInputs casePlantInputs(const Case& c);

// The figures of a run (one set for an analysis, three for a design); none,
// and no refusal, for a run that did not finish.
PlantFigures casePlantFigures(const Case& c, const CaseResult& r);

// The water's density at the run's temperature for the conversion of a
// loading (kg/m3), NaN where the record gives none.
double outputWaterDensity(const Global_Var& g);

// korvan run's "plant" object, in the system's units:
//   { "inputs": { "pump_efficiency_pct": 70, ... },   (the inputs taken, SI;
//                                                      null for one not given)
//     "pump_energy_Wh_m3": 18.6 | [a, b, c], ...      (every figure: a number
//                                                      for an analysis, 3 for
//                                                      a design, null where the
//                                                      run or the inputs cannot
//                                                      give it)
//     "notes": [ "No air-to-solids ratio without ..." ] }
// A run that did not finish gives {}; inputs the figures refuse or a fault
// in a figure give { "inputs", "message" } and no figure.
QJsonObject plantJson(const Case& c, const CaseResult& r, UnitSystem units = UnitSystem::SI);

// korvan run's output (runOutputJson()) with the plant objects added (the
// published run's too) and, in US customary units, its "record" and
// "results" (the published run's too) converted and renamed (Units.h) and
// "units": "us" added.
QJsonObject runOutputInUnits(QJsonObject output, const Case& c, const CaseResult& r,
                             const CaseResult* published, UnitSystem units);

// A results object of case-file style keys (caseResultsJson()) in the
// system's units: each key with a unit that converts renamed and its value,
// its list of three or its gases' values converted.
QJsonObject resultsInUnits(const QJsonObject& results, UnitSystem units, double waterDensity);
// A record object (the record fields by name) in the system's units.
QJsonObject recordInUnits(const QJsonObject& record, UnitSystem units, double waterDensity);

} // namespace korvan
