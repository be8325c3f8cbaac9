// The input step: what it stores from a text, and what each road accepts and
// says, including the tests that depend on the record.
#include <gtest/gtest.h>

#include <cmath>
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

// A number too large to hold, or none at all, is refused before anything is
// stored: the record keeps what it held, and the message is never a range's
// that the number meets (1.5e308 is greater than 0).
struct UnheldCase {
    const char* name;
    QuantityId id;
    const char* text;  // typed; null: the number below, given as one
    double number;
    bool tooLarge;
    const char* message;
};

const char* const tooLarge = "The entered number is too large";

const UnheldCase unheldCases[] = {
    {"BeyondADouble", QuantityId::sigc, "1e999", 0, true, tooLarge},
    {"NegativeBeyondADouble", QuantityId::sigc, "-1e309", 0, true, tooLarge},
    {"AboveTheLargestTyped", QuantityId::sigc, "1.5e308", 0, true, tooLarge},
    {"TheLargestDouble", QuantityId::sigc, "1.7976931348623157e308", 0, true, tooLarge},
    {"NegativeAboveTheLargestTyped", QuantityId::TC, "-1.5e308", 0, true, tooLarge},
    {"InfinityGiven", QuantityId::sigc, nullptr, HUGE_VAL, true, tooLarge},
    {"NegativeInfinityGiven", QuantityId::TC, nullptr, -HUGE_VAL, true, tooLarge},
    {"NanGiven", QuantityId::TC, nullptr, NAN, false, "Temperature must lie between 0 and 100C"},
    {"LargestTypedGivenAsANumber", QuantityId::sigc, nullptr, 1.5e308, true, tooLarge},
};

// A number nearer 0 than a double holds reads as 0: where 0 is refused, the
// message says why instead of the range's "greater than 0", which the typed
// number meets; where 0 is taken, it is taken.
TEST(InputStep, NumberBelowADoubleIsNamedSo)
{
    Global_Var g = test::typicalConditions();
    const InputOutcome sigc = enterInput(g, quantity(QuantityId::sigc), Road::Design, "1e-999");
    EXPECT_EQ(sigc.verdict, InputVerdict::Refused);
    EXPECT_EQ(sigc.message, "The entered number is too small: nearer 0 than 2.2e-308, it reads as 0");
    EXPECT_EQ(enterInput(g, quantity(QuantityId::sigc), Road::Design, "-0.0e-5").message,
              quantity(QuantityId::sigc).check(Road::Design).message);
    EXPECT_TRUE(enterInput(g, quantity(QuantityId::TC), Road::Design, "1e-999").accepted());
    EXPECT_EQ(g.TC, 0);
}

class Unheld : public testing::TestWithParam<UnheldCase> {};

TEST_P(Unheld, StoresNothing)
{
    const UnheldCase& c = GetParam();
    Global_Var g = test::typicalConditions();
    const RealField field = quantity(c.id).field;
    g.*field = 0.05;
    const InputOutcome out = c.text ? enterInput(g, quantity(c.id), Road::Design, c.text)
                                    : enterNumber(g, quantity(c.id), Road::Design, c.number);
    EXPECT_EQ(out.verdict, InputVerdict::Refused);
    EXPECT_EQ(out.tooLarge, c.tooLarge);
    EXPECT_EQ(out.message, c.message);
    EXPECT_EQ(g.*field, 0.05);
    if (c.text) {
        EXPECT_EQ(tooLargeToHold(c.text), c.tooLarge);
    }
}

INSTANTIATE_TEST_SUITE_P(Numbers, Unheld, testing::ValuesIn(unheldCases),
                         [](const testing::TestParamInfo<UnheldCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(InputStep, TooLargeKeepsTheCaseText)
{
    Global_Var g = test::typicalConditions();
    g.DSat2Text = "1.50";
    EXPECT_TRUE(enterInput(g, quantity(QuantityId::DSat), Road::Design, "1e999", 1).tooLarge);
    EXPECT_EQ(g.DSat2, 0);
    EXPECT_EQ(g.DSat2Text, "1.50");
    // The largest typed number is a value like another, as a text or a
    // number, and a number is entered as its shortest text.
    EXPECT_FALSE(enterInput(g, quantity(QuantityId::Pa), Road::Analysis, "1e308").tooLarge);
    EXPECT_EQ(g.Pa, 1e308);
    EXPECT_TRUE(enterNumber(g, quantity(QuantityId::DSat), Road::Design, 2.5, 2).accepted());
    EXPECT_EQ(g.DSat3, 2.5);
    EXPECT_EQ(g.DSat3Text, "2.5");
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
