/*
 * Builds a window of inputs and a table of figures for one road's run, and keeps the two in step.
 * Typed text goes into m_model; once the model accepts its inputs they are stored as the run's
 * through runPlantInputs, and then the design check windows and the inputsTaken callback hear of
 * it. Whatever changes, refresh asks the model for a new table from globalVar and fills the
 * widgets from that alone. The edits and unit labels lie in vectors built in the order of
 * plantInputs() and indexed by input id, so that order and the ids must agree.
 */
#include "PlantWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSettings>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "DesignCheckWindow.h"
#include "RunPlant.h"

namespace korvan {

namespace {

// Two fixed columns come first, then one per design case: case c goes into column FirstCaseColumn
// + c, so the first case is column 2.
enum { TitleColumn, UnitColumn, FirstCaseColumn };

// The item has no owner until setItem hands it to the table. Its flags leave out ItemIsEditable,
// so the cell can be selected but not typed into.
QTableWidgetItem* cell(const QString& text, Qt::Alignment align = Qt::AlignLeft)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(align | Qt::AlignVCenter);
    return item;
}

// "pump_efficiency_pct" -> "PumpEfficiencyPctEdit".
QString editName(const PlantInputDef& d)
{
    // An underscore is dropped and raises the letter after it; the flag starts true so that the
    // first letter is raised as well. The constructor swaps the ending for Label or Unit to name
    // the neighbours, as in PumpEfficiencyPctLabel.
    QString name;
    bool upper = true;
    for (const char* c = d.key; *c; ++c) {
        if (*c == '_') {
            upper = true;
            continue;
        }
        name += upper ? QChar(*c).toUpper() : QChar(*c);
        upper = false;
    }
    return name + QStringLiteral("Edit");
}

// Falls back to SI when the kept text is not a key that unitSystemByKey knows, as on a first
// start.
UnitSystem keptUnits()
{
    const QString key = QSettings().value(QLatin1String(PlantWindow::unitsKey)).toString();
    return unitSystemByKey(key.toStdString()).value_or(UnitSystem::SI);
}

} // namespace

// The model is made before any widget, since the edits take their first texts and units from it.
// It starts from the inputs the run already has, or from a default PlantInputs where the run has
// none.
PlantWindow::PlantWindow(Road road, std::function<void()> help)
    : QWidget(nullptr, Qt::Window), m_model(road, runPlantInputs(road).value_or(PlantInputs{}), keptUnits())
{
    setUpSideWindow(this, "PlantWindow", tr("Plant figures"));

    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("HeadingLabel"));
    auto* intro = new QLabel(
        tr("What the recycle pump and the air compressor take and what the saturator delivers to "
           "the flotation tank, worked out from this run's results and the inputs below. "
           "Nothing here changes a result; Help gives the relations and their sources."),
        this);
    intro->setObjectName(QStringLiteral("IntroLabel"));
    intro->setWordWrap(true);

    // The engineer's inputs, in the units chosen, with what each rests on
    // beneath it.
    auto* inputs = new QGroupBox(tr("The engineer's inputs"), this);
    inputs->setObjectName(QStringLiteral("InputsGroup"));
    auto* grid = new QGridLayout(inputs);
    // Each input takes two grid rows: title, edit and unit on the first, its source across all
    // three columns on the second. The second input therefore starts at row 2.
    int row = 0;
    for (const PlantInputDef& d : plantInputs()) {
        auto* title = new QLabel(QString::fromUtf8(d.title) + QLatin1Char(':'), inputs);
        title->setObjectName(editName(d).replace(QLatin1String("Edit"), QLatin1String("Label")));
        auto* edit = new QLineEdit(m_model.inputText(d.id), inputs);
        edit->setObjectName(editName(d));
        edit->setAccessibleName(QString::fromUtf8(d.title));
        edit->setPlaceholderText(PlantModel::emptyMeaning(d.id));
        edit->setFixedWidth(96);
        title->setBuddy(edit);
        auto* unit = new QLabel(plantInputUnit(d.id, m_model.units()), inputs);
        unit->setObjectName(editName(d).replace(QLatin1String("Edit"), QLatin1String("Unit")));
        m_unitLabels.push_back(unit);
        auto* source = new QLabel(QString::fromUtf8(d.source) + QLatin1Char('.'), inputs);
        source->setWordWrap(true);
        // Muted beside the inputs, on the screens' light colours.
        QPalette muted = source->palette();
        muted.setColor(QPalette::WindowText, QColor(0x60, 0x60, 0x60));
        source->setPalette(muted);
        grid->addWidget(title, row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(unit, row, 2);
        grid->addWidget(source, row + 1, 0, 1, 3);
        row += 2;
        const PlantInputId id = d.id;
        // textEdited is emitted for the user's typing only, so the setText calls in setUnits do
        // not come back through inputEdited.
        connect(edit, &QLineEdit::textEdited, this, [this, id](const QString& text) { inputEdited(id, text); });
        m_edits.push_back(edit);
    }
    grid->setColumnStretch(0, 1);

    auto* unitsLabel = new QLabel(tr("&Units:"), this);
    unitsLabel->setObjectName(QStringLiteral("UnitsLabel"));
    m_units = new QComboBox(this);
    m_units->setObjectName(QStringLiteral("UnitsChoice"));
    for (UnitSystem s : {UnitSystem::SI, UnitSystem::USCustomary})
        m_units->addItem(QString::fromUtf8(unitSystemTitle(s)), int(s));
    m_units->setCurrentIndex(m_units->findData(int(m_model.units())));
    unitsLabel->setBuddy(m_units);
    connect(m_units, &QComboBox::activated, this,
            [this](int index) { setUnits(static_cast<UnitSystem>(m_units->itemData(index).toInt())); });
    auto* unitsRow = new QHBoxLayout;
    unitsRow->addWidget(unitsLabel);
    unitsRow->addWidget(m_units);
    unitsRow->addStretch(1);

    m_messages = new QLabel(this);
    m_messages->setObjectName(QStringLiteral("MessageLabel"));
    m_messages->setWordWrap(true);
    // Plain text keeps a "<" in a message from being read as markup, which a label would otherwise
    // guess at.
    m_messages->setTextFormat(Qt::PlainText);
    QPalette warning = m_messages->palette();
    warning.setColor(QPalette::WindowText, QColor(0xA0, 0x10, 0x10));
    m_messages->setPalette(warning);
    m_notes = new QLabel(this);
    m_notes->setObjectName(QStringLiteral("NotesLabel"));
    m_notes->setWordWrap(true);
    m_notes->setTextFormat(Qt::PlainText);

    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("FiguresTable"));
    m_table->setAccessibleName(tr("Plant figures"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setAlternatingRowColors(true);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_table->horizontalHeader()->setStretchLastSection(false);

    auto* left = new QVBoxLayout;
    left->addWidget(intro);
    left->addWidget(inputs);
    left->addLayout(unitsRow);
    left->addWidget(m_messages);
    left->addWidget(m_notes);
    left->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addWidget(m_table, 0);

    // F1 does what Help does.
    if (help)
        connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this, [help] { help(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_heading);
    layout->addLayout(columns, 1);
    layout->addLayout(windowButtonRow(this, nullptr, help));

    // Needs the heading, table, messages and notes to exist already. It comes before the resize
    // because it sets the table's minimum width, which the window's minimum size hint then takes
    // in.
    refresh();
    resize(QSize(1060, 580).expandedTo(minimumSizeHint()));
}

QLineEdit* PlantWindow::inputEdit(PlantInputId id) const { return m_edits[std::size_t(id)]; }

void PlantWindow::setUnits(UnitSystem units)
{
    // The model changes first, because the texts put into the edits below are read back from it in
    // the new units.
    m_model.setUnits(units);
    for (const PlantInputDef& d : plantInputs()) {
        m_unitLabels[std::size_t(d.id)]->setText(plantInputUnit(d.id, units));
        // An input whose unit does not convert keeps its text exactly as typed.
        if (plantInputUnitKind(d.id))
            m_edits[std::size_t(d.id)]->setText(m_model.inputText(d.id));
    }
    QSettings().setValue(QLatin1String(unitsKey), QString::fromLatin1(unitSystemKey(units)));
    // Brings the box into line when the call came from code. The box is connected by activated,
    // which a change made in code does not emit, so this does not call setUnits again.
    m_units->setCurrentIndex(m_units->findData(int(units)));
    refresh();
}

void PlantWindow::inputEdited(PlantInputId id, const QString& text)
{
    m_model.setInputText(id, text);
    // Good inputs are the run's from now on; a bad one leaves the run's as
    // they were until it is put right.
    if (m_model.acceptable()) {
        // Stored before anyone is told: the callback is handed only the road, so a listener has to
        // look the inputs up.
        runPlantInputs(road()) = m_model.inputs();
        // The design check of the run reads the suspended solids too.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* check = qobject_cast<DesignCheckWindow*>(w))
                if (check->showsTheRun() && check->road() == road() && check->isVisible())
                    check->refresh();
        if (inputsTaken())
            inputsTaken()(road());
    }
    // Runs for a refused input too, so that the refusal is shown.
    refresh();
}

std::function<void(Road)>& PlantWindow::inputsTaken()
{
    // One callback for all plant windows, returned by reference so that it can be assigned. It is
    // empty until then, and calling an empty std::function throws, hence the test in inputEdited.
    static std::function<void(Road)> taken;
    return taken;
}

void PlantWindow::refresh()
{
    m_heading->setText(road() == Road::Analysis ? tr("<b>Plant figures of the analysis</b>")
                                                : tr("<b>Plant figures of the design</b>"));
    const PlantTable t = m_model.table(globalVar());
    QStringList headers{tr("Figure"), tr("Unit")};
    headers << t.columns;
    // Dropping all rows deletes the old items, so no cell of an earlier table is left when the new
    // one has fewer columns or values.
    m_table->setRowCount(0);
    m_table->setColumnCount(int(headers.size()));
    m_table->setHorizontalHeaderLabels(headers);
    m_table->setRowCount(int(t.rows.size()));
    for (int r = 0; r < int(t.rows.size()); ++r) {
        const PlantTableRow& row = t.rows[std::size_t(r)];
        m_table->setItem(r, TitleColumn, cell(row.title));
        m_table->setItem(r, UnitColumn, cell(row.unit));
        for (int c = 0; c < int(row.values.size()); ++c)
            m_table->setItem(r, FirstCaseColumn + c, cell(row.values[c], Qt::AlignRight));
    }
    // Each column as wide as its texts, the table as wide as its columns
    // have been (it keeps its width while an input is refused).
    int width = 2 * m_table->frameWidth() + m_table->verticalScrollBar()->sizeHint().width();
    // Each column gets 8 pixels over its contents, but at least 200 for the titles and 72 for the
    // others: a value column measuring 50 becomes 72, one measuring 90 becomes 98. The sum adds to
    // the frame and scroll bar width already counted.
    for (int c = 0; c < m_table->columnCount(); ++c) {
        m_table->resizeColumnToContents(c);
        m_table->setColumnWidth(c, std::max(c == TitleColumn ? 200 : 72, m_table->columnWidth(c) + 8));
        width += m_table->columnWidth(c);
    }
    m_table->setMinimumWidth(std::max(m_table->minimumWidth(), width));
    m_table->resizeRowsToContents();
    // Leaves no current cell after the table is refilled.
    m_table->setCurrentItem(nullptr);

    // Refusals come first, one to a line, followed by a single closing line. A fault takes that
    // line before the general one about refused input, and is shown even with no refusals.
    QStringList problems = t.refusals;
    if (!t.fault.isEmpty())
        problems << tr("No figure can be worked out for this run: %1").arg(t.fault);
    else if (!problems.isEmpty())
        problems << tr("No figure is worked out until the input is put right.");
    m_messages->setText(problems.join(QLatin1Char('\n')));
    m_messages->setVisible(!problems.isEmpty());
    // Notes belong to figures, so they are emptied and hidden whenever the table is not ok.
    m_notes->setText(t.ok() ? t.notes.join(QLatin1Char('\n')) : QString());
    m_notes->setVisible(t.ok() && !t.notes.isEmpty());
}

} // namespace korvan
