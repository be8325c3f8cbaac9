// The run state of a road without screens: a case starts it and is written
// back from it as given; a text entered is kept while it stands for what the
// record holds; a new run keeps no text and no head.
#include <QtTest>

#include "CaseFile.h"
#include "RunState.h"

using namespace korvan;

namespace {

QString savedText(const Case& c, const char* key, int caseIndex = 0)
{
    const CaseEntry* e = c.find(QString::fromLatin1(key));
    return e ? e->values[std::size_t(caseIndex)].typedText() : QStringLiteral("(none)");
}

bool savedAsNumber(const Case& c, const char* key)
{
    const CaseEntry* e = c.find(QString::fromLatin1(key));
    return e && e->values.front().isNumber;
}

} // namespace

class RunStateTest : public QObject {
    Q_OBJECT

private slots:
    // Texts with blanks, texts an edit would show otherwise and numbers: the
    // case written from the state holds each as given, and the head.
    void caseReadsBackAsGiven_data()
    {
        QTest::addColumn<int>("type");
        for (const RunType t : runTypes)
            QTest::newRow(qPrintable(t.road == Road::Analysis ? methodName(t.method) : pathName(t.path)))
                << int(runTypeIndex(t));
    }
    void caseReadsBackAsGiven()
    {
        QFETCH(int, type);
        Case c = templateCase(runTypes[std::size_t(type)]);
        c.set(QStringLiteral("temperature_C"), CaseValue::fromText(QStringLiteral(" 18.50")));
        c.set(QStringLiteral("atmospheric_pressure_kPa"), CaseValue::fromNumber(99.5));
        c.projectName = QStringLiteral("Waterworks \"North\"");
        c.projectDesigner = QStringLiteral("Zoë Engineer");
        c.calibration = QJsonObject{{QStringLiteral("k"), 1.5}};
        c.model = PropertyModel::Published;
        Global_Var g;
        RunState state(c.road, g);
        // The record says which method or path the run is walked as.
        g.nsMethod = int(c.method);
        g.DesPath = int(c.path);
        state.start(c);
        const Case back = state.toCase();
        QVERIFY(static_cast<const RunType&>(back) == static_cast<const RunType&>(c));
        QCOMPARE(back.inputs.size(), c.inputs.size());
        for (const CaseEntry& e : c.inputs)
            for (std::size_t i = 0; i < e.values.size(); ++i)
                QCOMPARE(back.find(e.key)->values[i].typedText(), e.values[i].typedText());
        QCOMPARE(back.projectName, c.projectName);
        QCOMPARE(back.projectNumber, QString());
        QCOMPARE(back.projectDesigner, c.projectDesigner);
        QVERIFY(back.calibration == c.calibration);
        // Saving puts the model in; a case written for a window runs classic.
        QVERIFY(back.model == PropertyModel::Classic);
        QVERIFY(state.model == PropertyModel::Published);
    }

    // A text entered is kept as typed while the record holds what it stored;
    // once the field holds something else, the record's value is written in
    // its shortest form.  A number too large to hold keeps nothing.
    void textStandsWhileTheRecordHoldsIt()
    {
        Global_Var g;
        RunState state(Road::Analysis, g);
        const QuantityDef& tc = quantity(QuantityId::TC);
        state.enter(tc, "20.0");
        QCOMPARE(g.TC, 20.0);
        QCOMPARE(*state.text(QuantityId::TC), std::string("20.0"));
        QCOMPARE(savedText(state.toCase(), "temperature_C"), QStringLiteral("20.0"));

        QVERIFY(state.enter(tc, "1e309").tooLarge);
        QCOMPARE(*state.text(QuantityId::TC), std::string("20.0"));
        QCOMPARE(g.TC, 20.0);

        g.TC = 21.25;
        QCOMPARE(savedText(state.toCase(), "temperature_C"), QStringLiteral("21.25"));
        QVERIFY(savedAsNumber(state.toCase(), "temperature_C"));

        // A text an edit shows is kept for what it would store, and stands
        // only where that is what the record holds.
        state.keep(tc, "21.25");
        QCOMPARE(savedText(state.toCase(), "temperature_C"), QStringLiteral("21.25"));
        QVERIFY(!savedAsNumber(state.toCase(), "temperature_C"));
        state.keep(tc, "21.3");
        QCOMPARE(g.TC, 21.25);
        QVERIFY(savedAsNumber(state.toCase(), "temperature_C"));
    }

    // The measured readings are not printed as typed: a case keeps them as
    // the record shows them.
    void readingsAreWrittenAsTheRecordShowsThem()
    {
        Global_Var g;
        g.nsMethod = int(AnalysisMethod::Measured);
        RunState state(Road::Analysis, g);
        state.enter(quantity(QuantityId::DOm), "9.050");
        QCOMPARE(*state.text(QuantityId::DOm), std::string("9.050"));
        QCOMPARE(savedText(state.toCase(), "dissolved_oxygen_mg_L"), QStringLiteral("9.05"));
        QVERIFY(savedAsNumber(state.toCase(), "dissolved_oxygen_mg_L"));
    }

    // A new run: no texts, no head, none of the earlier run's events (its
    // report starts blank); what an opened case brought stays until another
    // case is opened.
    void newRunKeepsNoText()
    {
        Global_Var g;
        RunState state(Road::Design, g);
        Case c = templateCase(RunType::design(PathCode::RecnsL));
        c.projectName = QStringLiteral("Weir Road");
        c.calibration = QJsonObject{{QStringLiteral("k"), 2}};
        state.start(c, QStringLiteral("/cases/weir.korvan.json"));
        state.note({.kind = RunEvent::Kind::PathChosen, .path = 1});
        QVERIFY(!state.events().empty());
        QVERIFY(state.text(QuantityId::NSat));
        QVERIFY(state.head);
        state.startAfresh();
        QVERIFY(state.events().empty());
        QVERIFY(!state.text(QuantityId::NSat));
        QVERIFY(state.typed().empty());
        QVERIFY(!state.head);
        QCOMPARE(state.file, QString());
        QCOMPARE(state.toCase().projectName, QString());
        QVERIFY(state.calibration == c.calibration);
        state.forgetCase();
        QVERIFY(!state.calibration);
    }

    // The report follows the walk in its order, without screens: a row of
    // the prediction typed after another way cleared the marks is marked
    // again, the others stay cleared; another method than the prediction
    // prints the prediction's rows as at start, and predicting after all
    // prints them again.
    void reportFollowsTheWalk()
    {
        Global_Var g;
        RunState state(Road::Analysis, g);
        auto reported = [&state](const char* label) {
            for (const ReportValue& v : state.report().texts)
                if (v.label == label)
                    return QString::fromStdString(v.text);
            return QStringLiteral("(at start)");
        };
        QCOMPARE(reported("Checkqs"), QStringLiteral("(at start)"));
        state.enter(quantity(QuantityId::qs), "20");
        QCOMPARE(reported("qsOut"), QStringLiteral("20"));
        QCOMPARE(reported("Checkqs"), QStringLiteral("x"));
        state.enter(quantity(QuantityId::ns), "70");
        QCOMPARE(reported("nsOut"), QStringLiteral("70"));
        QCOMPARE(reported("Checkns"), QStringLiteral("x"));
        QCOMPARE(reported("Checkqs"), QString());
        state.enter(quantity(QuantityId::D), "1");
        QCOMPARE(reported("CheckD"), QStringLiteral("x"));
        QCOMPARE(reported("Checkqs"), QString());
        QCOMPARE(reported("qsOut"), QStringLiteral("20"));

        using K = RunEvent::Kind;
        state.note({.kind = K::MethodUsed, .method = AnalysisMethod::Assumed});
        QVERIFY(state.report().predictionAtStart);
        state.note({.kind = K::MethodUsed, .method = AnalysisMethod::Predicted});
        QVERIFY(!state.report().predictionAtStart);
    }
};

QTEST_GUILESS_MAIN(RunStateTest)
#include "tst_runstate.moc"
