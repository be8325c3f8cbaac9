// The input step: what it stores from a text, and what each road accepts and
// says, including the tests that depend on the record.
#include <gtest/gtest.h>

#include <string>

#include "CoreFixtures.h"
#include "InputStep.h"

namespace korvan {
namespace {

using G = Global_Var;

struct InputCase {
    const char* name;
    QuantityId id;
    Road road;
    const char* text;
    int caseIndex;
    RealField field;  // where the value goes
    double stored;
    bool accepted;
    const char* message;  // of a refusal; "" for none
};

constexpr const char* none = "";

const InputCase inputCases[] = {
    // A refused value stays stored.
    {"TemperatureAtItsTopRefused", QuantityId::TC, Road::Analysis, "100", 0, &G::TC, 100, false,
     "Temperature must lie between 0 and 100C"},
    {"TemperatureZeroAccepted", QuantityId::TC, Road::Design, " 0 ", 0, &G::TC, 0, true, none},
    // The test takes 60 to 110 kPa although the message names 80 to 100.
    {"PressureBelowTheNamedRangeAccepted", QuantityId::Pa, Road::Analysis, "60", 0, &G::Pa, 60,
     true, none},
    {"PressureAboveTheTestRefused", QuantityId::Pa, Road::Design, "110.5", 0, &G::Pa, 110.5,
     false, "Atmospheric pressure usually lies between 80 and 100kPa"},
    // Per cent stored as a fraction; the two roads word the refusal apart.
    {"SaturationStoredAsFraction", QuantityId::fQ, Road::Design, "50", 0, &G::fQ, 0.5, true,
     none},
    {"AnalysisSaturationMessage", QuantityId::fQ, Road::Analysis, "0", 0, &G::fQ, 0, false,
     "Oxygen saturation level must be between 0 and 100%"},
    {"DesignSaturationMessage", QuantityId::fQ, Road::Design, "101", 0, &G::fQ, 1.01, false,
     "Oxygen saturation level must lie between 0 and 100%"},
    {"FlowStoredPerSecond", QuantityId::Q, Road::Design, "3600", 0, &G::Q, 1, true, none},
    {"DepthStoredInMetres", QuantityId::z, Road::Analysis, "1500", 0, &G::z, 1.5, true, none},
    {"TextWithoutNumberIsZero", QuantityId::a, Road::Design, "abc", 0, &G::a, 0, false,
     "The entered value must be greater than 0"},
    // The loading test's bound is 100, though the message names 50.
    {"LoadingOfSixtyAccepted", QuantityId::L, Road::Design, "60", 1, &G::L2, 60, true, none},
    {"LoadingOfHundredRefused", QuantityId::L, Road::Design, "100", 2, &G::L3, 100, false,
     "The hydraulic loading should lie between 0 and 50 kg/m2s. At higher loadings, flooding "
     "may occur."},
    {"DiameterOfCaseOne", QuantityId::DSat, Road::Design, "0", 0, &G::DSat1, 0, false,
     "The saturator diameter must be greater than 0m"},
    // The volume has no message; the DO test is a test of the record.
    {"VolumeNotAboveZeroRefusedSilently", QuantityId::Vp, Road::Analysis, "0", 0, &G::Vp, 0,
     false, none},
    {"OxygenBelowSolubilityRefused", QuantityId::DOm, Road::Analysis, "8.8", 0, &G::DOm, 8.8,
     false,
     "The DO concentration must be equal\nor greater than the maximum solubility\nof oxygen at "
     "atmospheric conditions"},
    {"OxygenAtSolubilityAccepted", QuantityId::DOm, Road::Analysis, "8.9", 0, &G::DOm, 8.9, true,
     none},
};

class InputStep : public testing::TestWithParam<InputCase> {};

TEST_P(InputStep, StoresThenTests)
{
    const InputCase& c = GetParam();
    Global_Var g = test::typicalConditions();
    const InputOutcome out = enterInput(g, quantity(c.id), c.road, c.text, c.caseIndex);
    EXPECT_DOUBLE_EQ(g.*c.field, c.stored);
    EXPECT_EQ(out.accepted(), c.accepted);
    EXPECT_EQ(out.message, c.message);
    EXPECT_EQ(storedAccepted(g, quantity(c.id), c.road, c.caseIndex), c.accepted);
}

INSTANTIATE_TEST_SUITE_P(Quantities, InputStep, testing::ValuesIn(inputCases),
                         [](const testing::TestParamInfo<InputCase>& info) {
                             return std::string(info.param.name);
                         });

// What the step works out besides the value: the text of a case as typed,
// the dry part of a moist volume, the requirement as a volume.
TEST(InputStep, KeepsTypedTextsAndDerivedValues)
{
    Global_Var g = test::typicalConditions();
    enterInput(g, quantity(QuantityId::DSat), Road::Design, "1.50", 1);
    EXPECT_EQ(g.DSat2Text, "1.50");
    EXPECT_EQ(g.DSat2, 1.5);

    enterInput(g, quantity(QuantityId::Vp), Road::Analysis, "60");
    EXPECT_PRED3(test::near, g.Vp, 5.86118136804706037E+1, 1e-13);
    EXPECT_EQ(shownText(g, quantity(QuantityId::Vp)), " 60.0");

    enterInput(g, quantity(QuantityId::areq), Road::Design, "8");
    EXPECT_PRED3(test::near, g.Vreq, 6.64069822926653853E+0, 1e-13);
}

// A number too large to hold is refused before anything is stored.
TEST(InputStep, NumberTooLargeStoresNothing)
{
    Global_Var g = test::typicalConditions();
    g.DSat2Text = "1.50";
    const InputOutcome out = enterInput(g, quantity(QuantityId::DSat), Road::Design, "1e999", 1);
    EXPECT_EQ(out.verdict, InputVerdict::Refused);
    EXPECT_TRUE(out.tooLarge);
    EXPECT_EQ(out.message, "The entered number is too large");
    EXPECT_EQ(g.DSat2, 0);
    EXPECT_EQ(g.DSat2Text, "1.50");
    // The same number just inside the range is a value like another.
    EXPECT_FALSE(enterInput(g, quantity(QuantityId::Pa), Road::Analysis, "1e308").tooLarge);
    EXPECT_EQ(g.Pa, 1e308);
}

// A fault while storing is no refusal: nothing is tested, the message is
// the fault's.
TEST(InputStep, FaultWhileStoringIsReported)
{
    Global_Var g; // no pressure: the dry volume divides by 0
    const InputOutcome out = enterInput(g, quantity(QuantityId::Vp), Road::Analysis, "60");
    EXPECT_EQ(out.verdict, InputVerdict::Fault);
    EXPECT_EQ(out.message, faultMessage(out.fault));
}

// Every key of a road names one quantity the road takes, and the diameter
// key names the road's own.
TEST(Quantities, KeysAndFieldsLeadBackToTheirEntry)
{
    for (const QuantityDef& q : quantities()) {
        for (Road road : {Road::Analysis, Road::Design}) {
            if (q.check(road).typed) {
                EXPECT_EQ(quantityByKey(q.key, road), &q) << q.name;
            }
        }
        EXPECT_EQ(&quantity(q.id), &q);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(quantityOfField(q.fieldOf(i)), &q) << q.name;
    }
    EXPECT_EQ(quantityByKey("saturator_diameter_m", Road::Analysis)->id, QuantityId::D);
    EXPECT_EQ(quantityByKey("saturator_diameter_m", Road::Design)->id, QuantityId::DSat);
    EXPECT_EQ(quantityByKey("saturators", Road::Analysis), nullptr);
    EXPECT_EQ(quantityByKey("temperature_K", Road::Design), nullptr);
}

} // namespace
} // namespace korvan
