#include "ReportDialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

#include "CaseFiles.h"
#include "DesignCheckPage.h"
#include "PlantPage.h"
#include "RunPlant.h"
#include "Help.h"
#include "Palette.h"
#include "ReportSheet.h"
#include "RunState.h"
#include "Screens.h"
#include "UiFont.h"

namespace korvan {

namespace {

constexpr int helpTopic = 370;

struct HeadRow {
    const char* label;
    const char* caption;
    int labelY;
    const char* edit;
    int editY;
};

const HeadRow heads[] = {
    {"Label2", "Project Name:", 140, "ProjName", 136},
    {"Label3", "Project No.: ", 180, "ProjNo", 176},
    {"Label4", "Designer:", 220, "Designer", 216},
};

// The check box below the head fields follows them.
const char* const tabOrder[] = {"ProjName",   "ProjNo",     "Designer",   "DesignCheckBox",
                                "PlantFiguresBox", "HelpButton", "BackButton", "QuitButton",
                                "PrintButton", "PreviewButton"};

QLabel* addLabel(QWidget* parent, const char* name, const char* text, int x, int y)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(x, y);
    sizeToText(label);
    return label;
}

} // namespace

ReportDialog::ReportDialog(const ReportDialogKind& kind)
    : FixedDialog(kind.objectName, tr("Print a report"), kind.width, kind.height, kind.resizable),
      m_kind(kind)
{
    addLabel(this, "Label1", "Please enter the following data for the report:", 112, 96);
    for (const HeadRow& row : heads) {
        addLabel(this, row.label, row.caption, 136, row.labelY);
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(row.edit));
        e->setGeometry(208, row.editY, 150, 21);
    }

    // Below the head fields, off at every opening.
    m_includeCheck = new QCheckBox(tr("Include the &design check"), this);
    m_includeCheck->setObjectName(QStringLiteral("DesignCheckBox"));
    m_includeCheck->setGeometry(208, 256, 220, 21);
    m_includePlant = new QCheckBox(tr("Include the plant &figures"), this);
    m_includePlant->setObjectName(QStringLiteral("PlantFiguresBox"));
    m_includePlant->setGeometry(208, 280, 220, 21);

    QPushButton* quitButton = addButton("QuitButton", tr("&Quit"), 80, 336, Glyph::Abort);
    QPushButton* backButton = addButton("BackButton", tr("&Back"), 176, 336, Glyph::Left);
    QPushButton* previewButton = addButton("PreviewButton", QString::fromUtf8(kind.previewCaption),
                                           272, 336, Glyph::Preview);
    QPushButton* printButton =
        addButton("PrintButton", QString::fromUtf8(kind.printCaption), 368, 336, Glyph::Print);
    QPushButton* helpButton = addButton("HelpButton", tr("&Help"), 464, 336, Glyph::Help, helpTopic);
    connect(quitButton, &QPushButton::clicked, this, &ReportDialog::QuitButtonClick);
    connect(backButton, &QPushButton::clicked, this, &ReportDialog::BackButtonClick);
    connect(previewButton, &QPushButton::clicked, this, &ReportDialog::PreviewButtonClick);
    connect(printButton, &QPushButton::clicked, this, &ReportDialog::PrintButtonClick);
    connect(helpButton, &QPushButton::clicked, this, [] { openHelp(helpTopic); });

    QWidget* previous = nullptr;
    for (const char* name : tabOrder) {
        QWidget* w = findChild<QWidget*>(QString::fromLatin1(name));
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    }
}

QLineEdit* ReportDialog::edit(const char* name) const
{
    auto* e = findChild<QLineEdit*>(QString::fromLatin1(name));
    if (!e)
        qFatal("%s has no edit %s", m_kind.objectName, name);
    return e;
}

QPushButton* ReportDialog::button(const char* name) const
{
    auto* b = findChild<QPushButton*>(QString::fromLatin1(name));
    if (!b)
        qFatal("%s has no button %s", m_kind.objectName, name);
    return b;
}

void ReportDialog::copyHead() const
{
    const ReportHead& head = *(runState(m_kind.road).head =
                                   ReportHead{edit("ProjName")->text().toStdString(),
                                              edit("ProjNo")->text().toStdString(),
                                              edit("Designer")->text().toStdString()});
    sheet()->setHead(head);
}

template <class Action> void ReportDialog::withFurtherPages(Action action)
{
    // The pages as the run stands now, under the head just copied; the
    // plant figures in SI units, from the run's inputs.
    // The check reads the engineer's plant inputs as the plant window does.
    const PlantInputs inputs = runPlantInputs(m_kind.road).value_or(PlantInputs{});
    std::optional<DesignCheckPage> check;
    if (m_includeCheck->isChecked())
        check.emplace(*sheet(), checkRun(globalVar(), m_kind.road, CheckScope::WithPublished,
                                         FindingTexts::All, inputs));
    std::optional<PlantPage> plant;
    if (m_includePlant->isChecked()) {
        plant.emplace(*sheet(), plantTable(globalVar(), m_kind.road, inputs, UnitSystem::SI), inputs);
    }
    ReportSheet* pages[] = {sheet(), check ? &*check : nullptr, plant ? &*plant : nullptr};
    struct Following {
        ReportSheet* const* pages;
        ~Following()
        {
            for (int i = 0; i < 3; ++i)
                if (pages[i])
                    pages[i]->setFollowingPage(nullptr);
        }
    } following{pages};
    ReportSheet* last = pages[0];
    for (ReportSheet* page : {pages[1], pages[2]})
        if (page) {
            last->setFollowingPage(page);
            last = page;
        }
    action();
}

void ReportDialog::PreviewButtonClick()
{
    copyHead();
    withFurtherPages([this] { sheet()->preview(this); });
}

void ReportDialog::PrintButtonClick()
{
    copyHead();
    withFurtherPages([this] { sheet()->printWithDialog(this); });
}

void ReportDialog::BackButtonClick()
{
    if (hasScreen(m_kind.endScreen)) {
        transition(this, m_kind.endScreen);
        return;
    }
    // Until the program has its end screens, Back returns to the start.
    leaveScreen(this);
    if (QWidget* start = startForm())
        start->show();
}

void ReportDialog::QuitButtonClick() { quit(this); }

void ReportDialog::showEvent(QShowEvent* event)
{
    FixedDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        // Both kinds open with the focus in the project name: the analysis
        // dialog names it as its active control, the design dialog has it
        // first in its tab order.
        edit("ProjName")->setFocus(Qt::OtherFocusReason);
    }
    if (!event->spontaneous())
        caseScreenShown(this);
}

void ReportDialog::closeEvent(QCloseEvent* event)
{
    // The title-bar close button does what Quit does, as on every screen.
    event->ignore();
    quit(this);
}

} // namespace korvan
