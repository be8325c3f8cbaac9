// The published property model: its relations against the published tables
// they come from, its conditions against reference/reference.py
// (published_model()), and the temperatures it refuses.  Its whole runs are
// in RunsTest.cpp.
#include <gtest/gtest.h>

#include "CoreFixtures.h"
#include "PropertyModel.h"
#include "PublishedSolubility.h"
#include "PublishedWater.h"
#include "Runs.h"

namespace korvan {
namespace {

using test::near;

// Benson & Krause's oxygen as the APHA 4500-O table gives it at 0 and 10 °C
// (5, 20 and 30 °C are in DesignCheckTest.cpp); the IAPWS R12-08 check
// values of the viscosity in the liquid; Tanaka et al.'s table at 20 °C;
// the IAPWS R1-76 table of the surface tension; the IAPWS saturation
// pressure at 20 °C (2.339 kPa) and 100 °C (101.418 kPa).
TEST(PublishedRelations, MatchThePublishedTables)
{
    EXPECT_NEAR(published::oxygenFromAir(0), 14.621, 0.0005);
    EXPECT_NEAR(published::oxygenFromAir(10), 11.288, 0.0005);

    struct Check {
        double TK, rho, uPas;
    };
    for (const Check c : {Check{298.15, 998, 889.735100}, Check{298.15, 1200, 1437.649467},
                          Check{373.15, 1000, 307.883622}})
        EXPECT_NEAR(published::iapwsViscosity(c.TK, c.rho) * 1e6, c.uPas, 5e-7) << c.TK << " " << c.rho;

    EXPECT_NEAR(published::waterDensity(20), 998.2067, 0.00005);

    struct Tension {
        double TC, mNm;
    };
    for (const Tension t : {Tension{0.01, 75.65}, Tension{10, 74.22}, Tension{20, 72.74}, Tension{25, 71.97},
                            Tension{30, 71.19}, Tension{40, 69.60}, Tension{50, 67.94}, Tension{100, 58.91}})
        EXPECT_NEAR(published::iapwsSurfaceTension(t.TC + 273.15) * 1000, t.mNm, 0.005) << t.TC;

    EXPECT_NEAR(published::wagnerPrussVapourPressure(20), 2.339, 0.0005);
    EXPECT_NEAR(published::wagnerPrussVapourPressure(100), 101.418, 0.0005);
}

// 20 °C, 101.3 kPa, 500 kPa gauge, recycle 90 %: every value the conditions
// work out, and the temperature dependence at the ends of the range.
TEST(PublishedModel, ConditionsAgreeWithTheReference)
{
    Global_Var g = test::typicalInputs();
    runAirSolubility(g, PropertyModel::Published);
    runWaterProperties(g, PropertyModel::Published);
    constexpr double kClose = 1e-13;
    struct Value {
        const char* name;
        double actual, expected;
    };
    for (const Value v : {Value{"HO", g.HO, 2.99366951745903392E+1}, Value{"HN", g.HN, 5.91095676803516035E+1},
                          Value{"CaOeq", g.CaOeq, 9.09012964646650199E+0},
                          Value{"CaNeq", g.CaNeq, 1.52049223399249210E+1},
                          Value{"Caeq", g.Caeq, 2.42950519863914230E+1}, Value{"CaO", g.CaO, 8.18111668181985179E+0},
                          Value{"Ca", g.Ca, 2.33860390217447728E+1}, Value{"ysO", g.ysO, 1.30366451937243648E-1},
                          Value{"ysN", g.ysN, 8.69633548062756352E-1},
                          Value{"CsOeq", g.CsOeq, 3.42428579125611030E+1},
                          Value{"CsNeq", g.CsNeq, 1.01278823093667582E+2},
                          Value{"Cseq", g.Cseq, 1.35521681006228685E+2}, Value{"rho", g.rho, 9.98206745559616677E+2},
                          Value{"vis", g.vis, 1.00159641541789627E-3}, Value{"sig", g.sig, 7.27361404216075681E-2},
                          Value{"DTO", g.DTO, 2.18518133990008998E-9},
                          Value{"DTN", g.DTN, 1.66073781832406838E-9}})
        EXPECT_PRED3(near, v.actual, v.expected, kClose) << v.name;

    struct Row {
        double TC, HO, HN, Cseq, vis;
    };
    for (const Row r : {Row{1, 2.08215595793719519E+1, 4.26376202133198063E+1, 2.02663792892847731E+2,
                            1.73102203794561582E-3},
                        Row{30, 3.41516416540741957E+1, 6.59649876508262813E+1, 1.16626904284842352E+2,
                            7.97221829851685875E-4}}) {
        Global_Var h = test::typicalInputs();
        h.TC = r.TC;
        runAirSolubility(h, PropertyModel::Published);
        runWaterProperties(h, PropertyModel::Published);
        EXPECT_PRED3(near, h.HO, r.HO, kClose) << r.TC;
        EXPECT_PRED3(near, h.HN, r.HN, kClose) << r.TC;
        EXPECT_PRED3(near, h.Cseq, r.Cseq, kClose) << r.TC;
        EXPECT_PRED3(near, h.vis, r.vis, kClose) << r.TC;
    }
}

// Outside 1-30 °C a published run is refused before any step, with the
// range in its message; at the ends it runs, and the classic model refuses
// no temperature.
TEST(PublishedModel, RefusesTemperaturesOutsideItsRange)
{
    EXPECT_EQ(publishedRangeText(), "1\u201330 \u00b0C");
    struct Row {
        double TC;
        bool refused;
    };
    for (const Row r : {Row{0, true}, Row{0.99, true}, Row{1, false}, Row{30, false}, Row{30.01, true},
                        Row{35, true}}) {
        for (bool design : {false, true}) {
            Global_Var g = test::typicalInputs();
            g.TC = r.TC;
            g.ns = 0.8;
            g.Q = 1000.0 / 3600, g.NSat = 2, g.L1 = 10, g.L2 = 20, g.L3 = 30;
            const RunOutcome out = design ? runDesign(g, *pathByName("RecnsL"), kMaxLoadingPasses,
                                                      DerivedTexts::Write, PropertyModel::Published)
                                          : runAssumed(g, PropertyModel::Published);
            SCOPED_TRACE(testing::Message() << r.TC << (design ? " design" : " analysis"));
            if (!r.refused) {
                EXPECT_TRUE(out.ok()) << out.message;
                continue;
            }
            EXPECT_EQ(out.status, RunStatus::OutsideModel);
            EXPECT_EQ(out.reached, RunStage::None);
            EXPECT_NE(out.message.find("1\u201330 \u00b0C"), std::string::npos) << out.message;
            EXPECT_EQ(out.message, modelRefusal(PropertyModel::Published, r.TC));
            EXPECT_EQ(g.TK, 0);
            EXPECT_EQ(g.nsMethod, 0);
            EXPECT_EQ(g.DesPath, 0);
        }
        EXPECT_EQ(modelRefusal(PropertyModel::Classic, r.TC), "");
    }
    EXPECT_EQ(modelRefusal(PropertyModel::Published, 35),
              "The published model holds for water temperatures of 1\u201330 \u00b0C only (the range of "
              "Hamme & Emerson's nitrogen measurements, the narrowest of its sources), not 35 \u00b0C.");
    EXPECT_EQ(modelByName("published"), PropertyModel::Published);
    EXPECT_EQ(modelByName("classic"), PropertyModel::Classic);
    EXPECT_EQ(modelByName("both"), std::nullopt);
    EXPECT_EQ(modelName(PropertyModel::Published), "published");
}

} // namespace
} // namespace korvan
