// Cases in the wizard: a run walked through the real screens writes on its
// report sheet exactly what the run of its case without screens gives, on
// every road, method and path; a case saved from an end screen, reopened
// and walked (Next only) gives the same report; a refused file changes
// nothing.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "A_Rep2.h"
#include "CaseFiles.h"
#include "CaseRun.h"
#include "D_Rep2.h"
#include "PathTable.h"
#include "RadioGroup.h"
#include "RunState.h"
#include "ReportSheet.h"
#include "Reports.h"
#include "RoadKit.h"
#include "SchemaCheck.h"
#include "Screens.h"
#include "ScreenSuite.h"
#include "TestSupport.h"
#include "WizardScreen.h"

using namespace korvan;
using namespace korvan::test;

namespace {

// Types what the case holds for the screen's edits, in the screen's order,
// makes the screen's choice, and presses Next.
WizardScreen* walkScreen(WizardScreen* s, const Case& c, bool typing)
{
    const QString name = s->objectName();
    if (typing) {
        for (const InputRow& row : s->screenDef().inputs)
            if (const CaseEntry* e = row.quantity ? c.find(QString::fromLatin1(row.quantity->key)) : nullptr)
                typeInto(s, row.name, e->values[std::size_t(row.caseIndex)].typedText());
        if (name == QLatin1String("A_AirSup1Form")) {
            QRadioButton* item = s->radio("Choose_ns")->item(int(c.method) - 1);
            QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(8, item->height() / 2));
        }
        if (name == QLatin1String("D_SatDes1Form")) {
            const PathInfo* p = &pathOf(c.path);
            s->radio("RecOptions")->setItemIndex(p->fixedAir() ? 1 : 0);
            s->radio("SatOptions")->setItemIndex((p->fixedDepth() ? 2 : 0) + (p->givenLoadings() ? 0 : 1));
        }
    }
    return press(s, "NextButton");
}

// From the road choice to the end screen; null when the walk stops short.
WizardScreen* walk(const Case& c, bool typing)
{
    WizardScreen* s = current();
    if (!s || s->objectName() != QLatin1String("DesAnaForm"))
        s = open("DesAnaForm");
    if (typing)
        s->radio("RadioGroup1")->setItemIndex(c.road == Road::Design ? 0 : 1);
    const char* end = c.road == Road::Analysis ? "A_EndForm" : "D_EndForm";
    for (int step = 0; step < 12 && s; ++step) {
        if (s->objectName() == QLatin1String(end))
            return s;
        WizardScreen* next = walkScreen(s, c, typing);
        if (next == s)
            qWarning("%s did not go on", qPrintable(s->objectName()));
        s = next == s ? nullptr : next;
    }
    return nullptr;
}

const ReportSheet* sheetOf(const Case& c)
{
    return c.road == Road::Analysis ? static_cast<const ReportSheet*>(analysisReport())
                                    : static_cast<const ReportSheet*>(designReport());
}

const ReportSheet* reportSheetOf(const Case& c)
{
    return c.road == Road::Analysis ? static_cast<const ReportSheet*>(A_Rep2Form())
                                        : static_cast<const ReportSheet*>(D_Rep2Form());
}

// Every label's caption (the date aside).
QList<std::pair<QString, QString>> captions(const Case& c)
{
    QList<std::pair<QString, QString>> all;
    for (const SheetLabel& l : reportSheetOf(c)->page().labels)
        if (l.box != LabelBox::Date)
            all.append({QLatin1String(l.name), sheetOf(c)->caption(l.name)});
    return all;
}

const char* const headLabels[] = {"Projname", "ProjNo", "Designer"};

// The head typed in the report dialog and written by printing into a PDF.
bool printWithHead(WizardScreen* end, const Case& c, const QString& pdf)
{
    end->radio("RadioGroup1")->setItemIndex(0);
    press(end, "NextButton");
    QWidget* dialog = screen(c.road == Road::Analysis ? "A_Rep1Form" : "D_Rep1Form");
    if (!dialog || !dialog->isVisible())
        return false;
    const QString head[3] = {c.projectName, c.projectNumber, c.projectDesigner};
    const char* const editNames[3] = {"ProjName", "ProjNo", "Designer"};
    for (int i = 0; i < 3; ++i) {
        // Set rather than typed: key clicks take Latin letters only.
        dialog->findChild<QLineEdit*>(QLatin1String(editNames[i]))->setText(head[i]);
    }
    ReportSheet::setPrintDialogRunner([pdf](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("PrintButton")), Qt::LeftButton);
    ReportSheet::setPrintDialogRunner(nullptr);
    press(dialog, "BackButton");
    return true;
}

} // namespace

Q_DECLARE_METATYPE(korvan::Case)

class CasesInTheWizardTest : public test::ScreenSuite {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The settings of this test alone, read first here.
        QVERIFY(m_config.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
        setUpRoads();
    }

    void init()
    {
        freshRecord();
        ScreenSuite::init();
        resetAnalysisSheet();
        resetDesignSheet();
        setCaseFileChooser(nullptr);
        QSettings().remove(QStringLiteral("cases"));
    }

    void cleanup()
    {
        setCaseFileChooser(nullptr);
        ScreenSuite::cleanup();
    }

    void reportEqualsTheWizard_data();
    void reportEqualsTheWizard();
    void savedCaseReopensToTheSameReport_data();
    void savedCaseReopensToTheSameReport();
    void refusedFileChangesNothing();
    void failedSaveSaysWhy();
    void caseTooLargeWhenWrittenIsNotSaved();
    void textLongerThanAnEditIsRefused();
    void openedCaseIsOfferedForSavingAndKeptAsRecent();
    void openedModelIsKeptWhenSaved();

private:
    QTemporaryDir m_config;
    void buttonsStandInTheirRow();
};

void CasesInTheWizardTest::reportEqualsTheWizard_data()
{
    QTest::addColumn<Case>("kase");
    // Typical values, some as texts with blanks or in forms an edit shows
    // otherwise, and numbers that are no whole numbers.
    for (const AnalysisMethod method : {AnalysisMethod::Assumed, AnalysisMethod::Predicted,
                                        AnalysisMethod::Measured}) {
        Case c = templateCase(RunType::analysis(method));
        c.set(QStringLiteral("atmospheric_pressure_kPa"), CaseValue::fromText(QStringLiteral(" 99.5")));
        c.set(QStringLiteral("recycle_ratio_pct"), CaseValue::fromNumber(12.5));
        QTest::newRow(qPrintable(methodName(method))) << c;
    }
    for (const PathInfo& p : pathTable()) {
        Case c = templateCase(RunType::design(p.code));
        c.set(QStringLiteral("temperature_C"), CaseValue::fromText(QStringLiteral("18.5")));
        if (p.givenLoadings())
            c.setCase(QStringLiteral("hydraulic_loading_kg_m2s"), 1, CaseValue::fromText(QStringLiteral("25.0")));
        else
            c.setCase(QStringLiteral("saturator_diameter_m"), 0, CaseValue::fromText(QStringLiteral("1.75")));
        QTest::newRow(p.name) << c;
    }
}

void CasesInTheWizardTest::reportEqualsTheWizard()
{
    QFETCH(Case, kase);
    QVERIFY(walk(kase, true));
    QVERIFY2(faultMessages().isEmpty(), qPrintable(faultMessages().join(u'\n')));
    const CaseResult r = runCase(kase);
    QVERIFY2(r.ok(), qPrintable(r.message));
    QStringList written;
    for (const ReportValue& v : r.report)
        written << QString::fromStdString(v.label);
    for (const SheetLabel& label : reportSheetOf(kase)->page().labels) {
        const QString name = QLatin1String(label.name);
        // The date is the day's, the head is the report dialog's.
        if (label.box == LabelBox::Date || std::find(std::begin(headLabels), std::end(headLabels),
                                                     std::string_view(label.name)) != std::end(headLabels))
            continue;
        const qsizetype at = written.indexOf(name);
        const QString expected = at >= 0 ? QString::fromStdString(r.report[std::size_t(at)].text)
                                         : QString::fromUtf8(label.caption);
        const QString actual = sheetOf(kase)->caption(label.name);
        if (actual != expected)
            QFAIL(qPrintable(QStringLiteral("%1 is '%2' in the wizard, '%3' without screens")
                                 .arg(name, actual, expected)));
    }
    // Nothing written that the sheet does not have.
    for (const QString& label : written)
        QVERIFY2(std::any_of(reportSheetOf(kase)->page().labels.begin(),
                             reportSheetOf(kase)->page().labels.end(),
                             [&](const SheetLabel& l) { return label == QLatin1String(l.name); }),
                 qPrintable(label));
}

void CasesInTheWizardTest::savedCaseReopensToTheSameReport_data()
{
    QTest::addColumn<Case>("kase");
    Case predicted = templateCase(RunType::analysis(AnalysisMethod::Predicted));
    predicted.set(QStringLiteral("packing_depth_mm"), CaseValue::fromText(QStringLiteral("900 ")));
    predicted.projectName = QStringLiteral("Waterworks \"North\"");
    predicted.projectNumber = QStringLiteral("1500");
    predicted.projectDesigner = QStringLiteral("Zoë Engineer");
    QTest::newRow("predicted") << predicted;
    Case measured = templateCase(RunType::analysis(AnalysisMethod::Measured));
    measured.set(QStringLiteral("dissolved_oxygen_mg_L"), CaseValue::fromText(QStringLiteral("9.05")));
    QTest::newRow("measured") << measured;
    Case airZD = templateCase(RunType::design(PathCode::AirZD));
    airZD.setCase(QStringLiteral("saturator_diameter_m"), 2, CaseValue::fromText(QStringLiteral("2.50")));
    airZD.projectName = QStringLiteral("Waterworks South");
    QTest::newRow("AirZD") << airZD;
    QTest::newRow("RecnsL") << templateCase(RunType::design(PathCode::RecnsL));
}

void CasesInTheWizardTest::savedCaseReopensToTheSameReport()
{
    QFETCH(Case, kase);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("run.korvan.json"));
    QString suggested;
    setCaseFileChooser([&](QWidget*, CaseFileAction action, const QString& name) {
        if (action == CaseFileAction::Save)
            suggested = name;
        return file;
    });

    WizardScreen* end = walk(kase, true);
    QVERIFY(end);
    QVERIFY(printWithHead(end, kase, dir.filePath(QStringLiteral("report.pdf"))));
    end = expectScreen(kase.road == Road::Analysis ? "A_EndForm" : "D_EndForm");
    QVERIFY(end);
    const auto walked = captions(kase);
    press(end, "SaveCaseButton");
    QVERIFY2(faultMessages().isEmpty(), qPrintable(faultMessages().join(u'\n')));
    QVERIFY(suggested.endsWith(QLatin1String(".korvan.json")));

    // The file holds the case as typed, and the schema takes it.
    const CaseReading saved = readCaseFile(file);
    QVERIFY2(saved.ok(), qPrintable(saved.message));
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QString error;
        const QStringList verdict = schemaVerdicts({f.readAll()}, &error);
        QCOMPARE(verdict, (QStringList{error.isEmpty() ? QStringLiteral("valid") : error}));
    }
    QCOMPARE(saved.value->projectName, kase.projectName);
    QCOMPARE(saved.value->projectDesigner, kase.projectDesigner);
    for (const CaseEntry& e : kase.inputs)
        for (std::size_t i = 0; i < e.values.size(); ++i)
            QCOMPARE(saved.value->find(e.key)->values[i].typedText(), e.values[i].typedText());

    // A fresh program: the case reopened and walked with Next alone.
    closeAllScreens();
    freshRecord();
    resetAnalysisSheet();
    resetDesignSheet();
    WizardScreen* s = open("DesAnaForm");
    s->radio("RadioGroup1")->setItemIndex(kase.road == Road::Design ? 1 : 0);
    press(s, "OpenCaseButton");
    QVERIFY2(faultMessages().isEmpty(), qPrintable(faultMessages().join(u'\n')));
    QCOMPARE(s->radio("RadioGroup1")->itemIndex(), kase.road == Road::Design ? 0 : 1);
    end = walk(kase, false);
    QVERIFY(end);
    QVERIFY2(faultMessages().isEmpty(), qPrintable(faultMessages().join(u'\n')));
    const auto reopened = captions(kase);
    for (qsizetype i = 0; i < walked.size(); ++i)
        QVERIFY2(reopened[i] == walked[i],
                 qPrintable(QStringLiteral("%1 is '%2' after reopening, was '%3'")
                                .arg(walked[i].first, reopened[i].second, walked[i].second)));
    // The report dialog offers the head of the case.
    end->radio("RadioGroup1")->setItemIndex(0);
    press(end, "NextButton");
    QWidget* dialog = screen(kase.road == Road::Analysis ? "A_Rep1Form" : "D_Rep1Form");
    QVERIFY(dialog);
    QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("ProjName"))->text(), kase.projectName);
    QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("Designer"))->text(), kase.projectDesigner);
}

void CasesInTheWizardTest::refusedFileChangesNothing()
{
    QTemporaryDir dir;
    const QString bad = dir.filePath(QStringLiteral("bad.korvan.json"));
    QFile f(bad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QByteArray text = writeCase(templateCase(RunType::design(PathCode::RecZL)));
    text.replace("\"saturators\": 2", "\"saturators\": \"2 units\"");
    f.write(text);
    f.close();

    // An analysis under way: its record and report stay as they are.
    enterConditions(globalVar());
    runState(Road::Analysis).keep(quantity(QuantityId::TC), "20");
    const Global_Var before = globalVar();
    WizardScreen* s = open("DesAnaForm");
    s->radio("RadioGroup1")->setItemIndex(1);
    setCaseFileChooser([&](QWidget*, CaseFileAction, const QString&) { return bad; });
    press(s, "OpenCaseButton");
    QCOMPARE(faultMessages(),
             QStringList{bad + QStringLiteral(": inputs.saturators: \"2 units\" does not read as a number")});
    QCOMPARE(s->radio("RadioGroup1")->itemIndex(), 1);
    QCOMPARE(globalVar().TC, before.TC);
    QCOMPARE(globalVar().CsOeq, before.CsOeq);
    QCOMPARE(globalVar().NSat, before.NSat);
    QCOMPARE(analysisReport()->caption("TCOut"), QStringLiteral("20"));
    QCOMPARE(designReport()->caption("NSatOut"), QStringLiteral("   "));
    // Nothing fills the screens that open next.
    s = press(s, "NextButton");
    QVERIFY(expectScreen("A_MaxAirSol1Form"));
    QCOMPARE(s->edit("TempIn")->text(), QStringLiteral("20.00"));

    // A cancelled dialog does nothing either.
    faultMessages().clear();
    s = open("DesAnaForm");
    setCaseFileChooser([](QWidget*, CaseFileAction, const QString&) { return QString(); });
    press(s, "OpenCaseButton");
    QVERIFY(faultMessages().isEmpty());
    QCOMPARE(globalVar().TC, before.TC);
}

void CasesInTheWizardTest::failedSaveSaysWhy()
{
    QTemporaryDir dir;
    const QString nowhere = dir.filePath(QStringLiteral("gone/run.korvan.json"));
    const Case c = templateCase(RunType::analysis(AnalysisMethod::Assumed));
    WizardScreen* end = walk(c, true);
    QVERIFY(end);
    setCaseFileChooser([&](QWidget*, CaseFileAction, const QString&) { return nowhere; });
    press(end, "SaveCaseButton");
    QCOMPARE(faultMessages().size(), 1);
    QVERIFY(faultMessages().front().startsWith(nowhere + QStringLiteral(": cannot be written: ")));
    QVERIFY(expectScreen("A_EndForm"));
}

// A case opened from a compact file of nearly 4 MiB, walked to its end and
// saved: indented it would outgrow what the reader takes, so the save says
// so and writes nothing; the old file stays.
void CasesInTheWizardTest::caseTooLargeWhenWrittenIsNotSaved()
{
    QTemporaryDir dir;
    const QString opened = dir.filePath(QStringLiteral("big.korvan.json"));
    const QString saved = dir.filePath(QStringLiteral("again.korvan.json"));
    const Case kase = templateCase(RunType::analysis(AnalysisMethod::Assumed));
    QByteArray calibration = R"("calibration": {)";
    for (int i = 0; i < 330000; ++i)
        calibration += (i ? ",\"k" : "\"k") + QByteArray::number(i) + "\":1";
    QByteArray text = writeCase(kase).replace("\"version\": 1,", "\"version\": 1, " + calibration + "},");
    QVERIFY(text.size() < 4194304);
    for (const auto& [path, bytes] : {std::pair{opened, text}, std::pair{saved, QByteArray("old")}}) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    WizardScreen* s = open("DesAnaForm");
    setCaseFileChooser([&](QWidget*, CaseFileAction action, const QString&) {
        return action == CaseFileAction::Open ? opened : saved;
    });
    press(s, "OpenCaseButton");
    QVERIFY2(faultMessages().isEmpty(), qPrintable(faultMessages().join(u'\n')));
    WizardScreen* end = walk(kase, false);
    QVERIFY(end);
    press(end, "SaveCaseButton");
    QCOMPARE(faultMessages().size(), 1);
    QVERIFY2(faultMessages().front().startsWith(saved + QStringLiteral(": cannot be written: the case takes ")),
             qPrintable(faultMessages().front()));
    QVERIFY2(faultMessages().front().endsWith(
                 QStringLiteral("more than a case file holds (at most 4194304 bytes); nothing was written")),
             qPrintable(faultMessages().front()));
    QFile old(saved);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("old"));
}

// A project name of 40000 characters would be cut by its edit: the file is
// refused when it opens, naming the key and what an edit holds.
void CasesInTheWizardTest::textLongerThanAnEditIsRefused()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("long.korvan.json"));
    Case kase = templateCase(RunType::design(PathCode::RecnsL));
    kase.projectName = QString(40000, u'N');
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(writeCase(kase));
    f.close();
    WizardScreen* s = open("DesAnaForm");
    setCaseFileChooser([&](QWidget*, CaseFileAction, const QString&) { return file; });
    press(s, "OpenCaseButton");
    QCOMPARE(faultMessages(),
             QStringList{file + QStringLiteral(": project.name: 40000 characters, longer than an edit of "
                                               "the screens holds (at most 32767)")});
    QVERIFY(expectScreen("DesAnaForm"));
}

void CasesInTheWizardTest::buttonsStandInTheirRow()
{
    const struct {
        const char* screen;
        const char* button;
        const char* caption;
    } rows[] = {{"DesAnaForm", "OpenCaseButton", "&Open case…"},
                {"A_EndForm", "SaveCaseButton", "&Save case…"},
                {"D_EndForm", "SaveCaseButton", "&Save case…"}};
    for (const auto& row : rows) {
        WizardScreen* s = open(row.screen);
        QPushButton* b = s->button(row.button);
        QCOMPARE(b->geometry(), QRect(80, 296, 96, 25));
        QCOMPARE(b->text(), QString::fromUtf8(row.caption));
        // Its accelerator is the screen's only one of that letter.
        for (QPushButton* other : s->findChildren<QPushButton*>())
            if (other != b)
                QVERIFY(!other->text().contains(b->text().mid(0, 2), Qt::CaseInsensitive));
        closeAllScreens();
    }
}

// Save case… on a run opened from a file offers that file; the files opened
// and saved head the recent cases, which Open case… offers before its file
// dialog.
// A case that asks for the published model walks the wizard's classic
// screens; saved from the end screen it keeps asking for it.
void CasesInTheWizardTest::openedModelIsKeptWhenSaved()
{
    QTemporaryDir dir;
    const QString opened = dir.filePath(QStringLiteral("published.korvan.json"));
    const QString saved = dir.filePath(QStringLiteral("saved.korvan.json"));
    Case c = templateCase(RunType::design(PathCode::RecnsL));
    c.model = PropertyModel::Published;
    QCOMPARE(saveCaseFile(c, opened), QString());
    setCaseFileChooser([&](QWidget*, CaseFileAction action, const QString&) {
        return action == CaseFileAction::Open ? opened : saved;
    });
    press(open("DesAnaForm"), "OpenCaseButton");
    WizardScreen* end = walk(c, false);
    QVERIFY(end);
    press(end, "SaveCaseButton");
    QVERIFY2(faultMessages().isEmpty(), qPrintable(faultMessages().join(u'\n')));
    const CaseReading back = readCaseFile(saved);
    QVERIFY2(back.ok(), qPrintable(back.message));
    QCOMPARE(back.value->model, PropertyModel::Published);
}

void CasesInTheWizardTest::openedCaseIsOfferedForSavingAndKeptAsRecent()
{
    QTemporaryDir dir;
    const QString opened = dir.filePath(QStringLiteral("north.korvan.json"));
    const QString other = dir.filePath(QStringLiteral("south.korvan.json"));
    const Case c = templateCase(RunType::design(PathCode::RecZD));
    QCOMPARE(saveCaseFile(c, opened), QString());
    QCOMPARE(saveCaseFile(templateCase(RunType::analysis(AnalysisMethod::Assumed)), other), QString());

    QString suggested;
    setCaseFileChooser([&](QWidget*, CaseFileAction action, const QString& name) {
        if (action == CaseFileAction::Save)
            suggested = name;
        return action == CaseFileAction::Open ? other : opened;
    });
    press(open("DesAnaForm"), "OpenCaseButton");
    closeAllScreens();
    setCaseFileChooser([&](QWidget*, CaseFileAction action, const QString& name) {
        if (action == CaseFileAction::Save)
            suggested = name;
        return opened;
    });
    press(open("DesAnaForm"), "OpenCaseButton");
    WizardScreen* end = walk(c, false);
    QVERIFY(end);
    press(end, "SaveCaseButton");
    QVERIFY2(faultMessages().isEmpty(), qPrintable(faultMessages().join(u'\n')));
    QCOMPARE(suggested, opened);
    QCOMPARE(recentCases(), (QStringList{opened, other}));

    // Without a chooser of its own, Open case… offers the recent cases.
    closeAllScreens();
    setCaseFileChooser(nullptr);
    WizardScreen* road = open("DesAnaForm");
    QTimer::singleShot(0, [other] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), QStringLiteral("RecentCasesMenu"));
        for (QAction* a : menu->actions())
            if (a->data().toString() == other)
                menu->setActiveAction(a);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    press(road, "OpenCaseButton");
    QVERIFY2(faultMessages().isEmpty(), qPrintable(faultMessages().join(u'\n')));
    QCOMPARE(road->radio("RadioGroup1")->itemIndex(), 1);
    QCOMPARE(recentCases(), (QStringList{other, opened}));
    // A file that is gone is no longer offered.
    QVERIFY(QFile::remove(opened));
    QCOMPARE(recentCases(), QStringList{other});
}

QTEST_MAIN(CasesInTheWizardTest)
#include "tst_wizard.moc"
