#include "CaseFiles.h"

#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <cstring>
#include <optional>

#include "CaseRun.h"
#include "Fault.h"
#include "PathTable.h"
#include "RadioGroup.h"
#include "RunPlant.h"
#include "RunState.h"
#include "Screens.h"
#include "WizardScreen.h"

namespace korvan {

namespace {

CaseFileChooser& chooser()
{
    static CaseFileChooser c;
    return c;
}

const QString suffix = QStringLiteral(".korvan.json");

// Where the case files are, kept in the settings across starts: the folder
// of the last one opened or saved, and the last few of them.
const QString lastFolderKey = QStringLiteral("cases/lastFolder");
const QString recentKey = QStringLiteral("cases/recent");
constexpr qsizetype recentKept = 8;

QString lastFolder() { return QSettings().value(lastFolderKey).toString(); }

// A case file opened or saved: its folder is the next dialog's, and it
// heads the recent cases.
void remember(const QString& path)
{
    const QString file = QFileInfo(path).absoluteFilePath();
    QSettings settings;
    settings.setValue(lastFolderKey, QFileInfo(file).absolutePath());
    QStringList recent = settings.value(recentKey).toStringList();
    recent.removeAll(file);
    recent.prepend(file);
    settings.setValue(recentKey, recent.mid(0, recentKept));
}

// Open case… offers the recent cases first; "Other case…" (or no recent
// case at all) opens the file dialog.  Null when the menu is left without
// a choice.
std::optional<QString> chooseRecent(QWidget* parent)
{
    const QStringList recent = recentCases();
    if (recent.isEmpty())
        return QString();
    QMenu menu(parent);
    menu.setObjectName(QStringLiteral("RecentCasesMenu"));
    menu.setToolTipsVisible(true);
    for (const QString& file : recent) {
        QAction* a = menu.addAction(QFileInfo(file).fileName());
        a->setData(file);
        a->setToolTip(QDir::toNativeSeparators(file));
    }
    menu.addSeparator();
    QAction* other = menu.addAction(QObject::tr("Other case\u2026"));
    auto* button = parent ? parent->findChild<QPushButton*>(QStringLiteral("OpenCaseButton")) : nullptr;
    const QPoint at = button ? button->mapToGlobal(QPoint(0, button->height())) : QCursor::pos();
    QAction* chosen = menu.exec(at);
    if (!chosen)
        return std::nullopt;
    return chosen == other ? QString() : chosen->data().toString();
}

QString choose(QWidget* parent, CaseFileAction action, const QString& suggested)
{
    if (chooser())
        return chooser()(parent, action, suggested);
    if (action == CaseFileAction::Open) {
        const std::optional<QString> recent = chooseRecent(parent);
        if (!recent)
            return QString();
        if (!recent->isEmpty())
            return *recent;
    }
    auto* dialog = new QFileDialog(parent, action == CaseFileAction::Save ? QObject::tr("Save case")
                                                                          : QObject::tr("Open case"));
    dialog->setAcceptMode(action == CaseFileAction::Save ? QFileDialog::AcceptSave
                                                         : QFileDialog::AcceptOpen);
    dialog->setFileMode(action == CaseFileAction::Save ? QFileDialog::AnyFile
                                                       : QFileDialog::ExistingFile);
    dialog->setNameFilters({QObject::tr("Case files (*.korvan.json)"),
                            QObject::tr("JSON files (*.json)"), QObject::tr("All files (*)")});
    dialog->setDefaultSuffix(QStringLiteral("korvan.json"));
    const QString folder = lastFolder();
    dialog->setDirectory(folder.isEmpty() || !QFileInfo(folder).isDir() ? QDir::homePath() : folder);
    if (!suggested.isEmpty())
        dialog->selectFile(suggested);
    QString chosen;
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog,
                     [&chosen](const QString& file) { chosen = file; });
    runModal(dialog);
    return chosen;
}

const char* const headEdits[3] = {"ProjName", "ProjNo", "Designer"};

// The walk of the case opened last: each screen of its road takes the
// case's texts the first time it opens, so that what the engineer changes
// afterwards stays.  The walk ends with the first screen after the end
// screen.
struct CaseWalk {
    Case opened;
    QSet<QString> filled;
    bool active = false;
    bool walked = false;
};

CaseWalk& caseWalk()
{
    static CaseWalk walk;
    return walk;
}

QString caseText(const Case& c, const char* key, int caseIndex)
{
    const CaseEntry* e = c.find(QString::fromLatin1(key));
    if (!e || caseIndex >= int(e->values.size()))
        return {};
    return e->values[std::size_t(caseIndex)].typedText();
}

// The message with the file's name kept whole on its line in the box.
QString withWholeName(QString message, const QString& path)
{
    if (message.startsWith(path))
        message.replace(0, path.size(), unbrokenValue(path));
    return message;
}

QString suggestedName(const Case& c)
{
    QString stem = c.projectName.trimmed();
    stem.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]+")), QStringLiteral("-"));
    if (stem.isEmpty())
        stem = c.road == Road::Analysis ? QStringLiteral("analysis") : QStringLiteral("design");
    return stem + suffix;
}

} // namespace

void setCaseFileChooser(CaseFileChooser c) { chooser() = std::move(c); }

Case caseOfRun(Road kind)
{
    Case c = runState(kind).toCase();
    c.plant = runPlantInputs(kind);
    return c;
}

bool saveRunCase(QWidget* parent, Road kind)
{
    Case c = caseOfRun(kind);
    const RunState& state = runState(kind);
    c.model = state.model;
    // A run opened from a file is saved back to it unless told otherwise.
    const QString& opened = state.file;
    const QString path = choose(parent, CaseFileAction::Save, opened.isEmpty() ? suggestedName(c) : opened);
    if (path.isEmpty())
        return false;
    const QString failure = saveCaseFile(c, path);
    if (!failure.isEmpty()) {
        reportFault(parent, withWholeName(failure, path));
        return false;
    }
    remember(path);
    return true;
}

void startCase(const Case& c) { startCase(c, QString()); }

void startCase(const Case& c, const QString& file)
{
    const Road kind = c.road;
    // A new run of the case's kind, as an end screen starts one: the inputs
    // of its screens cleared.
    Global_Var& g = globalVar();
    (kind == Road::Analysis ? clearAnalysisSet : clearDesignSet)(g);
    // The run starts afresh with the file's values as its edits would store
    // them, their texts and the head; the other road's run forgets an
    // earlier case.
    runState(kind).start(c, file);
    runPlantInputs(kind) = c.plant;
    runState(kind == Road::Analysis ? Road::Design : Road::Analysis).forgetCase();
    CaseWalk& walk = caseWalk();
    walk.opened = c;
    walk.filled.clear();
    walk.active = true;
    walk.walked = false;
}

void caseScreenShown(QWidget* window)
{
    CaseWalk& walk = caseWalk();
    if (!walk.active)
        return;
    const Case& c = walk.opened;
    const QString name = window->objectName();
    const bool analysis = c.road == Road::Analysis;
    if (name == QLatin1String(analysis ? "A_EndForm" : "D_EndForm")) {
        // The walk of the case is over; its report dialog is still to be
        // filled.
        walk.walked = true;
        return;
    }
    if (walk.walked && qobject_cast<WizardScreen*>(window)) {
        // Another screen after the end: the engineer goes on without the
        // case.
        walk.active = false;
        runState(c.road).file.clear();
        return;
    }
    if (walk.filled.contains(name))
        return;
    if (name == QLatin1String(analysis ? "A_Rep1Form" : "D_Rep1Form")) {
        walk.filled.insert(name);
        const QString head[3] = {c.projectName, c.projectNumber, c.projectDesigner};
        for (int i = 0; i < 3; ++i)
            if (auto* e = window->findChild<QLineEdit*>(QLatin1String(headEdits[i])))
                e->setText(head[i]);
        return;
    }
    auto* screen = qobject_cast<WizardScreen*>(window);
    if (!screen || !name.startsWith(QLatin1String(analysis ? "A_" : "D_")))
        return;
    walk.filled.insert(name);
    if (name == QLatin1String("A_AirSup1Form"))
        screen->radio("Choose_ns")->setItemIndex(int(c.method) - 1);
    if (name == QLatin1String("D_SatDes1Form")) {
        const PathInfo& p = pathOf(c.path);
        screen->radio("RecOptions")->setItemIndex(p.fixedAir() ? 1 : 0);
        screen->radio("SatOptions")->setItemIndex((p.fixedDepth() ? 2 : 0) + (p.givenLoadings() ? 0 : 1));
    }
    // Each edit as if its text had been typed and the edit left, in the
    // screen's order.  (A case holds only the keys its road, method or path
    // takes, so an edit whose key it lacks is left alone.)
    for (const InputRow& row : screen->screenDef().inputs) {
        if (!row.quantity)
            continue;
        const QString t = caseText(c, row.quantity->key, row.caseIndex);
        if (t.isNull())
            continue;
        screen->edit(row.name)->setText(t);
        screen->runInputCheck(row.name);
    }
}

std::optional<Road> openCase(QWidget* parent)
{
    const QString path = choose(parent, CaseFileAction::Open, QString());
    if (path.isEmpty())
        return std::nullopt;
    return openCaseFile(parent, path);
}

std::optional<Road> openCaseFile(QWidget* parent, const QString& path)
{
    const CaseReading r = readCaseFile(path);
    if (!r.ok()) {
        reportFault(parent, withWholeName(r.message, path));
        return std::nullopt;
    }
    remember(path);
    startCase(*r.value, QFileInfo(path).absoluteFilePath());
    return r.value->road;
}

QStringList recentCases()
{
    QSettings settings;
    const QStringList kept = settings.value(recentKey).toStringList();
    QStringList there;
    for (const QString& file : kept)
        if (QFileInfo(file).isFile())
            there << file;
    if (there != kept)
        settings.setValue(recentKey, there);
    return there;
}

} // namespace korvan
