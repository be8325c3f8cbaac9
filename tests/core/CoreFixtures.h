// Shared inputs and helpers of the core tests.
#pragma once

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "AirSolubility.h"
#include "GlobalVar.h"
#include "WaterProperties.h"

namespace korvan::test {

// Every real field of the run record, in declared order.
inline const std::vector<RealField>& allRealFields()
{
    using G = Global_Var;
    static const std::vector<RealField> fields = {
        &G::TC, &G::TK, &G::Pa, &G::Psg, &G::Psabs, &G::fr, &G::HO, &G::HN, &G::CaOeq, &G::CaNeq,
        &G::Caeq, &G::CaO, &G::Ca, &G::ysO, &G::ysN, &G::CsOeq, &G::CsNeq, &G::Cseq, &G::Rec, &G::fQ,
        &G::ns, &G::CsO, &G::CsN, &G::Cs, &G::asup, &G::rho, &G::vis, &G::sig, &G::DTO, &G::DTN,
        &G::qs, &G::D, &G::L, &G::a, &G::sigc, &G::aw, &G::dp, &G::kLO, &G::kLN, &G::z,
        &G::pw, &G::pm, &G::Vp, &G::ap, &G::DOm, &G::Crem, &G::ymO, &G::ymN, &G::CmOeq, &G::CmNeq,
        &G::Q, &G::NSat, &G::L1, &G::L2, &G::L3, &G::Qr, &G::DSat1, &G::DSat2, &G::DSat3,
        &G::aw1, &G::aw2, &G::aw3, &G::kLO1, &G::kLN1, &G::kLO2, &G::kLN2, &G::kLO3, &G::kLN3,
        &G::z1, &G::z2, &G::z3, &G::CsO1, &G::CsN1, &G::Cs1, &G::CsO2, &G::CsN2, &G::Cs2,
        &G::CsO3, &G::CsN3, &G::Cs3, &G::ns1, &G::ns2, &G::ns3, &G::asup1, &G::asup2, &G::asup3,
        &G::areq, &G::Vreq, &G::r1, &G::r2, &G::r3, &G::Qr1, &G::Qr2, &G::Qr3, &G::qs1, &G::qs2, &G::qs3,
    };
    return fields;
}

// Field by field, bit for bit (so that a NaN or a sign of zero would show).
inline bool sameRecord(const Global_Var& a, const Global_Var& b)
{
    for (RealField f : allRealFields())
        if (std::bit_cast<std::uint64_t>(a.*f) != std::bit_cast<std::uint64_t>(b.*f))
            return false;
    return a.nsMethod == b.nsMethod && a.DesPath == b.DesPath && a.EndPath == b.EndPath &&
           a.L1Text == b.L1Text && a.L2Text == b.L2Text && a.L3Text == b.L3Text &&
           a.DSat1Text == b.DSat1Text && a.DSat2Text == b.DSat2Text && a.DSat3Text == b.DSat3Text;
}

// The typical inputs of the reference values: 20 °C, 101.3 kPa, 500 kPa
// gauge, 90 % saturation of the recycle and of the raw water, 10 % recycle,
// packing a = 100 m2/m3, dp = 25 mm, sigc = 0.033 kg/s2.
inline Global_Var typicalInputs()
{
    Global_Var g;
    g.TC = 20;
    g.Pa = 101.3;
    g.Psg = 500;
    g.fr = 0.9;
    g.fQ = 0.9;
    g.Rec = 0.1;
    g.a = 100;
    g.dp = 0.025;
    g.sigc = 0.033;
    return g;
}

// The same with the solubilities and the water properties computed.
inline Global_Var typicalConditions()
{
    Global_Var g = typicalInputs();
    runAirSolubility(g);
    runWaterProperties(g);
    return g;
}

// Relative agreement with a reference value.
inline bool near(double actual, double expected, double relative)
{
    const double scale = expected < 0 ? -expected : expected;
    const double diff = actual > expected ? actual - expected : expected - actual;
    return diff <= relative * scale;
}

} // namespace korvan::test
