#include "CaseFiles.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <cstring>
#include <optional>

#include "CaseRun.h"
#include "Fault.h"
#include "PathTable.h"
#include "RadioGroup.h"
#include "Screens.h"
#include "WizardScreen.h"

namespace korvan {

namespace {

CaseFileChooser& chooser()
{
    static CaseFileChooser c;
    return c;
}

QString& lastFolder()
{
    static QString folder;
    return folder;
}

const QString suffix = QStringLiteral(".korvan.json");

QString choose(QWidget* parent, CaseFileAction action, const QString& suggested)
{
    if (chooser())
        return chooser()(parent, action, suggested);
    auto* dialog = new QFileDialog(parent, action == CaseFileAction::Save ? QObject::tr("Save case")
                                                                          : QObject::tr("Open case"));
    dialog->setAcceptMode(action == CaseFileAction::Save ? QFileDialog::AcceptSave
                                                         : QFileDialog::AcceptOpen);
    dialog->setFileMode(action == CaseFileAction::Save ? QFileDialog::AnyFile
                                                       : QFileDialog::ExistingFile);
    dialog->setNameFilters({QObject::tr("Case files (*.korvan.json)"),
                            QObject::tr("JSON files (*.json)"), QObject::tr("All files (*)")});
    dialog->setDefaultSuffix(QStringLiteral("korvan.json"));
    dialog->setDirectory(lastFolder().isEmpty() ? QDir::homePath() : lastFolder());
    if (!suggested.isEmpty())
        dialog->selectFile(suggested);
    QString chosen;
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog,
                     [&chosen](const QString& file) { chosen = file; });
    runModal(dialog);
    if (!chosen.isEmpty())
        lastFolder() = QFileInfo(chosen).absolutePath();
    return chosen;
}

CaseRoad caseRoad(RunKind kind)
{
    return kind == RunKind::Analysis ? CaseRoad::Analysis : CaseRoad::Design;
}
RunKind runKind(CaseRoad road)
{
    return road == CaseRoad::Analysis ? RunKind::Analysis : RunKind::Design;
}

// A head label the report dialog never wrote holds its own name.
QString headText(LabelSheet* sheet, const char* label)
{
    if (!sheet)
        return {};
    const QString text = sheet->caption(label);
    return text == QLatin1String(label) ? QString() : text;
}

const char* const headEdits[3] = {"ProjName", "ProjNo", "Designer"};
const char* const headLabels[3] = {"Projname", "ProjNo", "Designer"};

// The case being walked: each screen of its road is filled the first time
// it opens, so that what the engineer changes afterwards stays.
class CaseFill : public QObject {
public:
    static CaseFill& instance()
    {
        static CaseFill* fill = [] {
            auto* f = new CaseFill;
            qApp->installEventFilter(f);
            return f;
        }();
        return *fill;
    }

    void start(const Case& c)
    {
        m_case = c;
        m_filled.clear();
        m_active = true;
        m_walked = false;
    }

    const std::optional<QJsonObject>& calibration(CaseRoad road) const
    {
        static const std::optional<QJsonObject> none;
        return m_case.road == road ? m_case.calibration : none;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // After the show step has filled the screen from the record, and
        // before it takes any input.
        if (m_active && event->type() == QEvent::ShowToParent && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow())
            fill(static_cast<QWidget*>(watched));
        return false;
    }

private:
    QString text(const char* key, int caseIndex) const
    {
        const CaseEntry* e = m_case.find(QString::fromLatin1(key));
        if (!e || caseIndex >= int(e->values.size()))
            return {};
        return e->values[std::size_t(caseIndex)].typedText();
    }

    void fill(QWidget* window)
    {
        const QString name = window->objectName();
        const bool analysis = m_case.road == CaseRoad::Analysis;
        if (name == QLatin1String(analysis ? "A_EndForm" : "D_EndForm")) {
            // The walk of the case is over; its report dialog is still to
            // be filled.
            m_walked = true;
            return;
        }
        if (m_walked && qobject_cast<WizardScreen*>(window)) {
            // Another screen after the end: the engineer goes on without
            // the case.
            m_active = false;
            return;
        }
        if (m_filled.contains(name))
            return;
        if (name == QLatin1String(analysis ? "A_Rep1Form" : "D_Rep1Form")) {
            m_filled.insert(name);
            const QString head[3] = {m_case.projectName, m_case.projectNumber, m_case.projectDesigner};
            for (int i = 0; i < 3; ++i)
                if (auto* e = window->findChild<QLineEdit*>(QLatin1String(headEdits[i])))
                    e->setText(head[i]);
            return;
        }
        auto* screen = qobject_cast<WizardScreen*>(window);
        if (!screen || !name.startsWith(QLatin1String(analysis ? "A_" : "D_")))
            return;
        m_filled.insert(name);
        if (name == QLatin1String("A_AirSup1Form") && m_case.method >= 1)
            screen->radio("Choose_ns")->setItemIndex(m_case.method - 1);
        if (name == QLatin1String("D_SatDes1Form")) {
            if (const PathInfo* p = pathByCode(m_case.path)) {
                screen->radio("RecOptions")->setItemIndex(p->fixedAir() ? 1 : 0);
                screen->radio("SatOptions")
                    ->setItemIndex((p->fixedDepth() ? 2 : 0) + (p->givenLoadings() ? 0 : 1));
            }
        }
        // Each edit as if its text had been typed and the edit left, in the
        // screen's order.
        // (A case holds only the keys its road, method or path takes, so an
        // edit whose key it lacks is left alone.)
        for (const InputRow& row : screen->screenDef().inputs) {
            if (!row.quantity)
                continue;
            const QString t = text(row.quantity->key, row.caseIndex);
            if (t.isNull())
                continue;
            screen->edit(row.name)->setText(t);
            screen->runInputCheck(row.name);
        }
    }

    Case m_case;
    QSet<QString> m_filled;
    bool m_active = false;
    bool m_walked = false;
};

QString suggestedName(const Case& c)
{
    QString stem = c.projectName.trimmed();
    stem.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]+")), QStringLiteral("-"));
    if (stem.isEmpty())
        stem = c.road == CaseRoad::Analysis ? QStringLiteral("analysis") : QStringLiteral("design");
    return stem + suffix;
}

} // namespace

void setCaseFileChooser(CaseFileChooser c) { chooser() = std::move(c); }

Case caseOfRun(RunKind kind)
{
    const Global_Var& g = globalVar();
    LabelSheet* sheet = runSheet(kind);
    const CaseRoad road = caseRoad(kind);
    Case c = caseFromRecord(g, road, kind == RunKind::Analysis ? g.nsMethod : g.DesPath,
                            [sheet](const std::string& label) {
                                return sheet ? sheet->caption(label) : QString();
                            });
    c.projectName = headText(sheet, headLabels[0]);
    c.projectNumber = headText(sheet, headLabels[1]);
    c.projectDesigner = headText(sheet, headLabels[2]);
    c.calibration = CaseFill::instance().calibration(road);
    return c;
}

bool saveRunCase(QWidget* parent, RunKind kind)
{
    const Case c = caseOfRun(kind);
    const QString path = choose(parent, CaseFileAction::Save, suggestedName(c));
    if (path.isEmpty())
        return false;
    const QString failure = saveCaseFile(c, path);
    if (!failure.isEmpty()) {
        reportFault(parent, failure);
        return false;
    }
    return true;
}

void startCase(const Case& c)
{
    const RunKind kind = runKind(c.road);
    // A new run of the case's kind, as an end screen starts one: its sheet
    // afresh and the inputs of its screens cleared.
    newRunStarts(kind);
    Global_Var& g = globalVar();
    (kind == RunKind::Analysis ? clearAnalysisSet : clearDesignSet)(g);
    // The record holds the file's values as its edits would store them.
    enterCaseValues(g, c);
    if (LabelSheet* sheet = runSheet(kind)) {
        const QString head[3] = {c.projectName, c.projectNumber, c.projectDesigner};
        for (int i = 0; i < 3; ++i)
            sheet->setCaption(headLabels[i], head[i]);
    }
    CaseFill::instance().start(c);
}

std::optional<RunKind> openCase(QWidget* parent)
{
    const QString path = choose(parent, CaseFileAction::Open, QString());
    if (path.isEmpty())
        return std::nullopt;
    const CaseReading r = readCaseFile(path);
    if (!r.ok()) {
        reportFault(parent, r.message);
        return std::nullopt;
    }
    startCase(*r.value);
    return runKind(r.value->road);
}

} // namespace korvan
