// The checked arithmetic: which operations fault, with which message, and
// that a step stores all of its results or none.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <string>

#include "AirSolubility.h"
#include "Checked.h"
#include "CoreFixtures.h"

namespace korvan {
namespace {

struct OpFault {
    const char* name;
    std::function<void()> operation;
    FpFault kind;
    const char* message;
};

class CheckedFault : public ::testing::TestWithParam<OpFault> {};

TEST_P(CheckedFault, RaisesItsKindWithItsMessage)
{
    const OpFault& c = GetParam();
    try {
        c.operation();
        FAIL() << "no fault";
    } catch (const FloatFault& f) {
        EXPECT_EQ(f.kind(), c.kind);
        EXPECT_STREQ(f.what(), c.message);
    }
}

constexpr const char* kInvalid = "Invalid floating point operation.";
constexpr const char* kDivision = "Floating point division by zero.";
constexpr const char* kOverflow = "Floating point overflow.";

INSTANTIATE_TEST_SUITE_P(
    Operations, CheckedFault,
    ::testing::Values(
        OpFault{"ZeroByZero", [] { (void)(Ext(0) / Ext(0)); }, FpFault::InvalidOperation, kInvalid},
        OpFault{"ValueByZero", [] { (void)(Ext(3) / Ext(0)); }, FpFault::DivisionByZero, kDivision},
        OpFault{"NegativeByZero", [] { (void)(Ext(-3) / Ext(0)); }, FpFault::DivisionByZero, kDivision},
        OpFault{"LnOfZero", [] { (void)ln(Ext(0)); }, FpFault::DivisionByZero, kDivision},
        OpFault{"LnOfNegative", [] { (void)ln(Ext(-1)); }, FpFault::InvalidOperation, kInvalid},
        OpFault{"SqrtOfNegative", [] { (void)sqrt(Ext(-1e-300)); }, FpFault::InvalidOperation, kInvalid},
        OpFault{"PowerOfZero", [] { (void)power(Ext(0), 0.5L); }, FpFault::DivisionByZero, kDivision},
        OpFault{"PowerOfNegative", [] { (void)power(Ext(-2), 2.0L); }, FpFault::InvalidOperation, kInvalid},
        OpFault{"ExpOverflow", [] { (void)exp(Ext(12000)); }, FpFault::Overflow, kOverflow},
        OpFault{"ProductOverflow", [] { (void)(Ext(1e4000L) * Ext(1e4000L)); }, FpFault::Overflow, kOverflow},
        OpFault{"PowerOverflowsDouble", [] { (void)power(Ext(1e300), 2.0L); }, FpFault::Overflow, kOverflow},
        OpFault{"RoundingOverflow", [] { (void)toDouble(Ext(2 * static_cast<long double>(DBL_MAX))); },
                FpFault::Overflow, kOverflow}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Checked, UnderflowIsSilent)
{
    EXPECT_EQ(exp(Ext(-20000)).value(), 0);
    EXPECT_EQ(toDouble(Ext(1e-300) * Ext(1e-300)), 0);
    EXPECT_EQ(toDouble(Ext(-1e-400L)), 0);
    EXPECT_GT(toDouble(Ext(DBL_MIN) / Ext(4)), 0); // a subnormal, kept
}

TEST(Checked, PowerIsRoundedToDouble)
{
    for (long double x : {7.3L, 0.0123L, 1234.5L}) {
        const long double p = power(Ext(x), 0.1L).value();
        EXPECT_EQ(p, static_cast<long double>(static_cast<double>(p)));
        EXPECT_NEAR(static_cast<double>(p), std::pow(static_cast<double>(x), 0.1), 1e-15 * static_cast<double>(p));
    }
    EXPECT_EQ(power(Ext(8), 0.3333333333333333).value(), 2.0L);
}

TEST(Checked, CommitStoresAllOrNothing)
{
    double a = 1, b = 2, c = 3;
    EXPECT_THROW(commit({{a, Ext(10)}, {b, Ext(20)}, {c, Ext(1e400L)}}), FloatFault);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 3);
    commit({{a, Ext(10)}, {b, Ext(20)}, {c, Ext(30)}});
    EXPECT_EQ(a + b + c, 60);
}

// A fault in the solubility chain stops it at the faulting step: the steps
// before it keep what they stored, the faulting step and those after it store
// nothing.
struct ChainFault {
    const char* name;
    double Pa, Psg;
    FpFault kind;
};

class SolubilityChainFault : public ::testing::TestWithParam<ChainFault> {};

TEST_P(SolubilityChainFault, FaultsAtCalcysAndStoresNothingThere)
{
    const ChainFault& c = GetParam();
    Global_Var g;
    for (RealField f : test::allRealFields())
        g.*f = 123.5; // marks what no step wrote
    g.TC = 20;
    g.Pa = c.Pa;
    g.Psg = c.Psg;
    g.fr = 0.9;

    std::function<void(Global_Var&)> steps[] = {TCtoTK, psabs, calcHO, calcHN, calcCaeq, calcCa, calcys, calcCseq};
    int faultedAt = -1;
    try {
        for (int i = 0; i < 8; ++i) {
            faultedAt = i;
            steps[i](g);
        }
        FAIL() << "no fault";
    } catch (const FloatFault& f) {
        EXPECT_EQ(f.kind(), c.kind);
    }
    EXPECT_EQ(faultedAt, 6); // calcys

    EXPECT_DOUBLE_EQ(g.TK, 293.15);
    EXPECT_EQ(g.Psabs, 0);
    EXPECT_DOUBLE_EQ(g.HO, 31.333);
    EXPECT_DOUBLE_EQ(g.HN, 62.332);
    for (RealField f : {&Global_Var::CaOeq, &Global_Var::CaNeq, &Global_Var::Caeq, &Global_Var::CaO,
                        &Global_Var::Ca})
        EXPECT_NE(g.*f, 123.5);
    for (RealField f : {&Global_Var::ysO, &Global_Var::ysN, &Global_Var::CsOeq, &Global_Var::CsNeq,
                        &Global_Var::Cseq})
        EXPECT_EQ(g.*f, 123.5);
}

INSTANTIATE_TEST_SUITE_P(Pressures, SolubilityChainFault,
                         ::testing::Values(ChainFault{"NoPressures", 0, 0, FpFault::InvalidOperation},
                                           ChainFault{"GaugeCancelsAtmosphere", 101.3, -101.3,
                                                      FpFault::DivisionByZero}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace korvan
