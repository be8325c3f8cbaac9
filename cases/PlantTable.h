// The plant figures of the run as the plant window and the report's page
// show them: one row per figure with its title and unit, one column per
// design case (or one for an analysis), each value written in the unit
// system chosen; and the window's model, which keeps the engineer's inputs
// as typed.  Qt Core only, so that it is tested without widgets.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "GlobalVar.h"
#include "PlantFigures.h"
#include "RunType.h"
#include "Units.h"

namespace korvan {

// The run the record holds on that road: the analysis method or the design
// path it was last walked along (the first where it names none).
RunType runTypeOfRecord(const Global_Var& g, Road road);

// A figure as the table writes it: four significant digits in fixed
// notation (a value of five digits or more whole), in exponent form below
// 1e-6 and from 1e15 ("1.234E-13"); "." whatever the locale.
QString plantFigureText(double v);

struct PlantTableRow {
    PlantFigureId id;
    QString title;
    QString unit; // in the table's unit system
    QStringList values; // one per column; empty where that case has none
};

struct PlantTable {
    UnitSystem units = UnitSystem::SI;
    QStringList columns; // "Case 1".."Case 3", or "Analysis"
    // Only the figures some case has; what is left out is said in notes.
    std::vector<PlantTableRow> rows;
    // A bad input, one line each: then there is no figure at all.
    QStringList refusals;
    QString fault; // a floating-point fault in a figure: no figure either
    QStringList notes;
    bool ok() const { return refusals.isEmpty() && fault.isEmpty(); }
    const PlantTableRow* row(PlantFigureId id) const;
};

// The figures of the run the record holds on that road.
PlantTable plantTable(const Global_Var& g, Road road, const PlantInputs& in, UnitSystem units);

// The unit kind of an input, where the unit table has its unit ("kPa": a
// pressure); an input of a unit the table does not convert ("um", "per
// kWh") is shown as its definition gives it in both systems.
std::optional<UnitKind> plantInputUnitKind(PlantInputId id);
// An input's unit in that system.
QString plantInputUnit(PlantInputId id, UnitSystem units);

// The plant window's state apart from its widgets: the texts of the
// engineer's inputs as typed, each in its unit in the unit system chosen,
// the values they stand for in the units of their definitions (SI, as case
// files keep them), and that unit system, which the figures are shown in
// too.
class PlantModel {
public:
    explicit PlantModel(Road road, const PlantInputs& inputs = {}, UnitSystem units = UnitSystem::SI);

    Road road() const { return m_road; }
    UnitSystem units() const { return m_units; }
    // The texts of the inputs that convert are written again in the new
    // units; the values they stand for stay as they were.
    void setUnits(UnitSystem units);

    // An input's text: as typed, or where written from a value (at the
    // start, or in new units), its value in the unit system's unit: in its
    // shortest form, or to six digits where the input's unit converts; empty
    // where not given.
    QString inputText(PlantInputId id) const;
    void setInputText(PlantInputId id, const QString& text);
    // What an empty edit of that input means: its default, or that the
    // figures it feeds are left out.
    static QString emptyMeaning(PlantInputId id);

    // The inputs as typed, where every text is a number or empty (an empty
    // text: not given, which a defaulted input takes its default for).
    std::optional<PlantInputs> inputs() const;
    // Every text that is no number, then every number outside its range,
    // each with its message, in the order of plantInputs().
    QStringList refusals() const;
    // Whether the inputs are good: figures can be worked out from them.
    bool acceptable() const { return inputs() && refusals().isEmpty(); }

    PlantTable table(const Global_Var& g) const;

private:
    Road m_road;
    UnitSystem m_units;
    std::array<QString, 6> m_texts;
    // What each text stands for in the unit of the input's definition: none
    // for an empty text or one that is no number.
    std::array<std::optional<double>, 6> m_values;
};

} // namespace korvan
