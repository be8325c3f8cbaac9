// The run record: every quantity of one run of the program, from the typed
// operating conditions to the results of the three design cases.
#pragma once

#include <cstdint>
#include <string>

namespace korvan {

struct Global_Var {
    // Operating conditions and solubilities.
    double TC = 0, TK = 0, Pa = 0, Psg = 0, Psabs = 0, fr = 0;
    double HO = 0, HN = 0;
    double CaOeq = 0, CaNeq = 0, Caeq = 0, CaO = 0, Ca = 0;
    double ysO = 0, ysN = 0;
    double CsOeq = 0, CsNeq = 0, Cseq = 0;
    // One saturator.
    double Rec = 0, fQ = 0, ns = 0;
    double CsO = 0, CsN = 0, Cs = 0;
    double asup = 0;
    // Water properties.
    double rho = 0, vis = 0, sig = 0, DTO = 0, DTN = 0;
    // Saturator and packing.
    double qs = 0, D = 0, L = 0, a = 0, sigc = 0, aw = 0, dp = 0;
    double kLO = 0, kLN = 0, z = 0;
    // Measured efficiency.
    double pw = 0, pm = 0, Vp = 0, ap = 0, DOm = 0;
    double Crem = 0, ymO = 0, ymN = 0, CmOeq = 0, CmNeq = 0;
    std::int32_t nsMethod = 0;
    // Design.
    double Q = 0, NSat = 0;
    double L1 = 0, L2 = 0, L3 = 0;
    std::string L1Text, L2Text, L3Text;
    double Qr = 0;
    double DSat1 = 0, DSat2 = 0, DSat3 = 0;
    double aw1 = 0, aw2 = 0, aw3 = 0;
    double kLO1 = 0, kLN1 = 0, kLO2 = 0, kLN2 = 0, kLO3 = 0, kLN3 = 0;
    double z1 = 0, z2 = 0, z3 = 0;
    std::int32_t DesPath = 0;
    std::string DSat1Text, DSat2Text, DSat3Text;
    double CsO1 = 0, CsN1 = 0, Cs1 = 0;
    double CsO2 = 0, CsN2 = 0, Cs2 = 0;
    double CsO3 = 0, CsN3 = 0, Cs3 = 0;
    double ns1 = 0, ns2 = 0, ns3 = 0;
    double asup1 = 0, asup2 = 0, asup3 = 0;
    double areq = 0, Vreq = 0;
    double r1 = 0, r2 = 0, r3 = 0;
    double Qr1 = 0, Qr2 = 0, Qr3 = 0;
    double qs1 = 0, qs2 = 0, qs3 = 0;
    std::int32_t EndPath = 0;
};

// The design steps work on three cases side by side; each family of case
// fields is reachable by case index 0..2 through these tables.
using RealField = double Global_Var::*;
using TextField = std::string Global_Var::*;
using CaseFields = RealField[3];

namespace cases {
inline constexpr CaseFields L = {&Global_Var::L1, &Global_Var::L2, &Global_Var::L3};
inline constexpr TextField LText[3] = {&Global_Var::L1Text, &Global_Var::L2Text, &Global_Var::L3Text};
inline constexpr CaseFields DSat = {&Global_Var::DSat1, &Global_Var::DSat2, &Global_Var::DSat3};
inline constexpr TextField DSatText[3] = {&Global_Var::DSat1Text, &Global_Var::DSat2Text,
                                          &Global_Var::DSat3Text};
inline constexpr CaseFields aw = {&Global_Var::aw1, &Global_Var::aw2, &Global_Var::aw3};
inline constexpr CaseFields kLO = {&Global_Var::kLO1, &Global_Var::kLO2, &Global_Var::kLO3};
inline constexpr CaseFields kLN = {&Global_Var::kLN1, &Global_Var::kLN2, &Global_Var::kLN3};
inline constexpr CaseFields z = {&Global_Var::z1, &Global_Var::z2, &Global_Var::z3};
inline constexpr CaseFields CsO = {&Global_Var::CsO1, &Global_Var::CsO2, &Global_Var::CsO3};
inline constexpr CaseFields CsN = {&Global_Var::CsN1, &Global_Var::CsN2, &Global_Var::CsN3};
inline constexpr CaseFields Cs = {&Global_Var::Cs1, &Global_Var::Cs2, &Global_Var::Cs3};
inline constexpr CaseFields ns = {&Global_Var::ns1, &Global_Var::ns2, &Global_Var::ns3};
inline constexpr CaseFields asup = {&Global_Var::asup1, &Global_Var::asup2, &Global_Var::asup3};
inline constexpr CaseFields r = {&Global_Var::r1, &Global_Var::r2, &Global_Var::r3};
inline constexpr CaseFields Qr = {&Global_Var::Qr1, &Global_Var::Qr2, &Global_Var::Qr3};
inline constexpr CaseFields qs = {&Global_Var::qs1, &Global_Var::qs2, &Global_Var::qs3};
} // namespace cases

// The one record of the running program.
Global_Var& globalVar();

// Starting another analysis or another design from an end screen clears the
// inputs of the screens the new run shows, and nothing else.
void clearAnalysisSet(Global_Var& g);
void clearDesignSet(Global_Var& g);

} // namespace korvan
