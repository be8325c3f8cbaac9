// The two clearing sets of a new run: exactly their fields, nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "CoreFixtures.h"
#include "GlobalVar.h"

namespace korvan {
namespace {

using G = Global_Var;

struct ClearingSet {
    const char* name;
    void (*clear)(Global_Var&);
    std::vector<RealField> cleared;
};

class NewRun : public ::testing::TestWithParam<ClearingSet> {};

TEST_P(NewRun, ClearsExactlyItsFields)
{
    const ClearingSet& c = GetParam();
    Global_Var g;
    double v = 1;
    for (RealField f : test::allRealFields())
        g.*f = v++;
    g.nsMethod = 3;
    g.DesPath = 8;
    g.EndPath = 2;
    for (TextField t : cases::LText)
        g.*t = "12";
    for (TextField t : cases::DSatText)
        g.*t = "1.5";
    const Global_Var before = g;

    c.clear(g);

    for (RealField f : test::allRealFields()) {
        const bool inSet = std::find(c.cleared.begin(), c.cleared.end(), f) != c.cleared.end();
        EXPECT_EQ(g.*f, inSet ? 0.0 : before.*f) << "field number " << before.*f;
    }
    EXPECT_EQ(g.nsMethod, 3);
    EXPECT_EQ(g.DesPath, 8);
    EXPECT_EQ(g.EndPath, 2);
    for (TextField t : cases::LText)
        EXPECT_EQ(g.*t, "12");
    for (TextField t : cases::DSatText)
        EXPECT_EQ(g.*t, "1.5");
}

INSTANTIATE_TEST_SUITE_P(
    Sets, NewRun,
    ::testing::Values(ClearingSet{"Analysis", clearAnalysisSet,
                                  {&G::TC, &G::Pa, &G::Psg, &G::fr, &G::fQ, &G::Psabs, &G::Rec, &G::ns, &G::qs,
                                   &G::D, &G::a, &G::sigc, &G::dp, &G::z, &G::Vp, &G::DOm}},
                      ClearingSet{"Design", clearDesignSet,
                                  {&G::TC, &G::Pa, &G::Psg, &G::fr, &G::Q, &G::fQ, &G::Psabs, &G::Rec, &G::ns,
                                   &G::NSat, &G::areq, &G::a, &G::sigc, &G::dp, &G::z, &G::L1, &G::L2, &G::L3,
                                   &G::DSat1, &G::DSat2, &G::DSat3}}),
    [](const auto& info) { return std::string(info.param.name); });

// The record comparison of the core tests sees what == cannot.
TEST(SameRecord, ComparesBitForBit)
{
    Global_Var a, b;
    b.Vp = -0.0;
    EXPECT_FALSE(test::sameRecord(a, b));
    b.Vp = 0.0;
    a.ns = b.ns = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(test::sameRecord(a, b));
}

} // namespace
} // namespace korvan
