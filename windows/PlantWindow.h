// The plant window: what the recycle pump and the compressor cost to run
// and what the saturator delivers (PlantFigures.h), worked out from the run
// record and the engineer's inputs, one column per design case.  It is
// modeless and reads the run record, never a screen; whoever opens it tells
// it when the run moves on, and it refreshes or closes.  The inputs it takes
// are the run's (RunPlant.h): a case saved afterwards keeps them.
#pragma once

#include <QWidget>
#include <functional>

#include "PlantTable.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace korvan {

class PlantWindow : public QWidget {
    Q_OBJECT

public:
    // A window on the figures of the run of that road: a top-level window
    // with no owner, destroyed when it is closed.  help, if given, is what
    // its Help button and F1 do.  The unit system is the one last chosen
    // (QSettings "plant/units").
    explicit PlantWindow(Road road, std::function<void()> help = {});

    Road road() const { return m_model.road(); }
    const PlantModel& model() const { return m_model; }
    // Reads the run record again and shows its figures.
    void refresh();

    QTableWidget* table() const { return m_table; }
    QLineEdit* inputEdit(PlantInputId id) const;
    // Shows the figures, and the inputs that convert, in that unit system,
    // and keeps the choice.
    void setUnits(UnitSystem units);

    // Told the road whenever a plant window takes its inputs as the run's:
    // the explorer, once it is loaded, follows them there.
    static std::function<void(Road)>& inputsTaken();

    // The settings key of the unit system.
    static constexpr const char* unitsKey = "plant/units";

private:
    void inputEdited(PlantInputId id, const QString& text);

    PlantModel m_model;
    QLabel* m_heading;
    QLabel* m_messages;
    QLabel* m_notes;
    QComboBox* m_units;
    QTableWidget* m_table;
    std::vector<QLineEdit*> m_edits;
    std::vector<QLabel*> m_unitLabels;
};

} // namespace korvan
