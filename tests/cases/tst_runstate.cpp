// The run state of a road without screens: a case starts it and is written
// back from it as given; a text entered is kept while it stands for what the
// record holds; a new run keeps no text and no head.
#include <QtTest>
#include <random>

#include "CaseFile.h"
#include "LongTyping.h"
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

// The record's values the report reads, set at random between the steps of
// a walk.
void shake(Global_Var& g, std::mt19937& random)
{
    std::vector<RealField> fields = {
        results::TK.field,    results::Psabs.field, results::CaOeq.field, results::CaNeq.field,
        results::Caeq.field,  results::CaO.field,   results::Ca.field,    results::ysO.field,
        results::ysN.field,   results::CsOeq.field, results::CsNeq.field, results::Cseq.field,
        results::CsO.field,   results::CsN.field,   results::Cs.field,    results::ns.field,
        results::asup.field,  results::Rec.field};
    for (const CaseFields* family : {&cases::qs, &cases::L, &cases::DSat, &cases::ns, &cases::CsO,
                                     &cases::CsN, &cases::Cs, &cases::z, &cases::asup, &cases::r})
        fields.insert(fields.end(), std::begin(*family), std::end(*family));
    for (const QuantityDef& q : quantities())
        for (int i = 0; i < (q.isCaseFamily() ? 3 : 1); ++i)
            fields.push_back(q.fieldOf(i));
    std::uniform_real_distribution<double> value(-1e3, 1e6);
    for (int n = 0; n < 4; ++n)
        g.*fields[random() % fields.size()] = value(random);
    g.DesPath = int(random() % 10);
}

// A walk of many steps at random on the road: values entered and taken as
// shown, screens shown and steps run in any order, the record changing in
// between, the head given and taken back, new runs.  After each of some
// steps, the run's report is compared with the report of every event the
// walk noted, replayed from the start.
void walkAtRandom(Road road, unsigned seed, int steps)
{
    using K = RunEvent::Kind;
    std::mt19937 random(seed);
    Global_Var g;
    RunState state(road, g);
    std::vector<RunEvent> all;
    const char* const texts[] = {"", "12", " 7.50", "0", "-3", "abc", "1e309", "99.99", "250"};
    const std::span<const QuantityDef> qs = quantities();
    for (int step = 0; step < steps; ++step) {
        shake(g, random);
        const QuantityDef& q = qs[random() % qs.size()];
        const int caseIndex = q.isCaseFamily() ? int(random() % 3) : 0;
        const char* text = texts[random() % std::size(texts)];
        bool noted = true;
        switch (random() % 14) {
        case 0: case 1: case 2: case 3:
            try {
                noted = !state.enter(q, text, caseIndex).tooLarge;
            } catch (const FloatFault&) {
                noted = false;
            }
            break;
        case 4:
            try {
                state.keep(quantity(std::array{QuantityId::TC, QuantityId::Psg,
                                               QuantityId::Pa}[random() % 3]),
                           text);
            } catch (const FloatFault&) {
                noted = false;
            }
            break;
        case 5: case 6:
            state.note({.kind = K::EfficiencyStep,
                        .method = static_cast<AnalysisMethod>(1 + random() % 3),
                        .reached = static_cast<RunStage>(random() % 7),
                        .status = static_cast<RunStatus>(random() % 5)});
            break;
        case 7: state.note({.kind = K::SolubilityShown}); break;
        case 8: state.note({.kind = K::AirSupplied}); break;
        case 9:
            state.note({.kind = K::MethodUsed,
                        .method = static_cast<AnalysisMethod>(1 + random() % 3)});
            break;
        case 10:
            state.note({.kind = random() % 2 ? K::PathChosen : K::ResultsShown,
                        .path = int(1 + random() % 8)});
            break;
        case 11: state.note({.kind = K::AirSupplyShown, .path = int(1 + random() % 2)}); break;
        case 12:
            noted = false;
            if (random() % 3)
                state.head = ReportHead{"Name " + std::to_string(step), text, "Designer"};
            else
                state.head.reset();
            break;
        case 13:
            noted = false;
            if (random() % 20 == 0) {
                state.startAfresh();
                all.clear();
            }
            break;
        }
        if (noted)
            all.push_back(state.events().back());
        if (step % 37 != 0 && step != steps - 1)
            continue;
        const WalkReport bounded = state.report();
        const WalkReport whole = walkReport(road, all, state.head ? &*state.head : nullptr);
        QCOMPARE(bounded.texts.size(), whole.texts.size());
        for (std::size_t i = 0; i < whole.texts.size(); ++i) {
            QCOMPARE(bounded.texts[i].label, whole.texts[i].label);
            QCOMPARE(bounded.texts[i].text, whole.texts[i].text);
        }
        QCOMPARE(bounded.predictionAtStart, whole.predictionAtStart);
    }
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

    // A long walk holds its latest events only, and its report is the one of
    // every event it noted.  Each event a value entered again notes is
    // written over by the next keystroke, so replaying them all gives the
    // same report as the run's fewer.
    void longWalkReportsAsEveryEvent_data()
    {
        QTest::addColumn<int>("road");
        QTest::addColumn<unsigned>("seed");
        for (unsigned seed : {1u, 2u, 3u})
            for (Road road : {Road::Analysis, Road::Design})
                QTest::addRow("%s %u", road == Road::Analysis ? "analysis" : "design", seed)
                    << int(road) << seed;
    }
    void longWalkReportsAsEveryEvent()
    {
        QFETCH(int, road);
        QFETCH(unsigned, seed);
        walkAtRandom(static_cast<Road>(road), seed, 3000);
    }

    // Typing into the assumed efficiency, keystroke by keystroke, notes the
    // value and the step run on it each time: the run keeps a few events
    // however long the typing goes on.
    void typingKeepsFewEvents()
    {
        Global_Var g;
        RunState state(Road::Analysis, g);
        test::typeEfficiency(state, 10000);
        QVERIFY(state.events().size() < 100);
        QCOMPARE(state.events().back().kind, RunEvent::Kind::EfficiencyStep);
    }

    // A screen shown with a value no text can show: however long the walk
    // goes on after it, its report fails as it opens.
    void unshowableValueFailsTheReport()
    {
        Global_Var g;
        RunState state(Road::Analysis, g);
        g.TK = std::numeric_limits<double>::infinity();
        state.note({.kind = RunEvent::Kind::SolubilityShown});
        g.TK = 293.15;
        for (int key = 0; key < 200; ++key)
            state.note({.kind = RunEvent::Kind::SolubilityShown});
        QVERIFY_THROWS_EXCEPTION(FloatFault, state.report());
    }
};

QTEST_GUILESS_MAIN(RunStateTest)
#include "tst_runstate.moc"
