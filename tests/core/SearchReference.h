// The measured search as it was first written, trial after trial with
// nothing passed over, kept as the yardstick the program's search must match
// bit for bit (identity tests) and be timed against (core benchmark).
#pragma once

#include <cmath>

#include "AirSolubility.h"
#include "Checked.h"
#include "GlobalVar.h"
#include "MeasuredEfficiency.h"

namespace korvan::test::reference {

// The trials cover outlet oxygen concentrations up to CaOeq + 200 mg/L, more
// than twice the oxygen solubility of a saturator at 1000 kPa gauge and 0 °C;
// a reading that has found no stop by then never will.
inline constexpr int kMaxTrials = 20000;

// The search runs its trials in plain extended arithmetic and checks only
// their results: every fault of a trial (a division by zero, 0/0, a value
// beyond the double range on rounding) leaves a non-finite value in at least
// one result.  Sums, differences and products carry a non-finite operand
// into their result, and the only divisors are the oxygen rise (checked once,
// before the trials), nO + nN and 1 - ymO, which are non-finite only where a
// result before them already is.  Such a trial is run again with the checked
// arithmetic, which raises the fault at the operation that meets it.  The
// values are the same either way; checking every operation would cost more
// than the arithmetic itself over thousands of trials.
struct Plain {
    long double v;
};
inline Plain operator+(Plain a, Plain b) { return {a.v + b.v}; }
inline Plain operator-(Plain a, Plain b) { return {a.v - b.v}; }
inline Plain operator*(Plain a, Plain b) { return {a.v * b.v}; }
inline Plain operator/(Plain a, Plain b) { return {a.v / b.v}; }
inline bool operator>(Plain a, Plain b) { return a.v > b.v; }
inline double rounded(Plain x) { return static_cast<double>(x.v); }
inline long double plainValue(Plain x) { return x.v; }

inline double rounded(Ext x) { return toDouble(x); }
inline long double plainValue(Ext x) { return x.value(); }

// The fields a trial reads, and the factors that do not change from trial to
// trial (each the same operation on the same values that every trial would
// repeat, computed once with the checked arithmetic).
struct SearchInputs {
    Ext CaO, CaNeq, CsNeq, ap, DOm;
    Ext oxygenFactor, nitrogenFactor, temperatureFactor, pressureFactor, oxygenRise;
};

// One trial of the search: the working values it leaves in the record, as the
// doubles the record holds, and how far its two efficiencies lie apart.
struct Trial {
    double CsN, Crem, ymO, ymN, CmOeq, CmNeq, CsO;
    long double nsn, gap;
    // The signs of the two denominators of the gas composition: where one of
    // them changes sign between two trials, the balance efficiency jumps
    // through infinity, and a change of sign of the gap there is no crossing.
    bool molesPositive, nitrogenSharePositive;

    bool finite() const
    {
        return std::isfinite(CsN) && std::isfinite(Crem) && std::isfinite(ymO) && std::isfinite(ymN) &&
               std::isfinite(CmOeq) && std::isfinite(CmNeq) && std::isfinite(CsO) && std::isfinite(nsn) &&
               std::isfinite(gap);
    }
};

template <class N>
inline Trial runTrial(long double trial, const SearchInputs& in)
{
    const auto n = [](Ext x) { return N{x.value()}; };
    const N t{trial}, one{1}, CaO = n(in.CaO), CaNeq = n(in.CaNeq), CsNeq = n(in.CsNeq);
    const N ap = n(in.ap), DOm = n(in.DOm), rise = n(in.oxygenRise);
    Trial c;
    // The efficiency this outlet oxygen means, and the nitrogen that
    // efficiency leaves the saturator with.
    const N nsg = (t - CaO) / rise;
    c.CsN = rounded(nsg * CsNeq + (one - nsg) * CaNeq);
    // Nitrogen still dissolved after the unit, by mass balance.
    c.Crem = rounded(t + N{c.CsN} - ap - DOm);
    // Moles of oxygen and nitrogen that came out (1/32 and 1/28).
    const N nO = (t - DOm) * N{0.03125L};
    const N nN = (N{c.CsN} - N{c.Crem}) * N{0.0357142857142857L};
    const N moles = nO + nN;
    c.ymO = rounded(nO / moles);
    c.ymN = rounded(one - N{c.ymO});
    const N fT = n(in.temperatureFactor), fP = n(in.pressureFactor);
    c.CmOeq = rounded(n(in.oxygenFactor) * (N{44.6L} * N{c.ymO}) * fT * fP);
    c.CmNeq = rounded(n(in.nitrogenFactor) * (N{44.6L} * N{c.ymN}) * fT * fP);
    // The outlet oxygen the precipitated gas implies (32/28 = 8/7).
    c.CsO = rounded((N{c.ymO} / (one - N{c.ymO})) * N{1.1428571428571428571L} * (N{c.CsN} - N{c.CmNeq}) +
                    N{c.CmOeq});
    const N nsn = (N{c.CsO} - CaO) / rise;
    c.nsn = plainValue(nsn);
    c.gap = plainValue(nsn - nsg);
    c.molesPositive = moles > N{0};
    c.nitrogenSharePositive = one - N{c.ymO} > N{0};
    return c;
}

// What every trial leaves in the record, whether the search stops there or
// goes on: its working values, already the doubles the record holds.
inline void storeWorking(Global_Var& g, const Trial& t)
{
    g.CsN = t.CsN, g.Crem = t.Crem, g.ymO = t.ymO, g.ymN = t.ymN;
    g.CmOeq = t.CmOeq, g.CmNeq = t.CmNeq, g.CsO = t.CsO;
}

// The result of the trial the search stops at, whose working values the
// record already holds.
// The one rule added since: a stop at an efficiency outside 0-100 % is no
// agreement, and stores no result.
inline SearchOutcome storeResult(Global_Var& g, const Trial& t)
{
    const double ns = toDouble(Ext(t.nsn));
    if (!(ns >= 0 && ns <= 1))
        return SearchOutcome::OutOfRange;
    commit({{g.ns, Ext(t.nsn)}, {g.Cs, Ext(t.CsO) + Ext(t.CsN)}});
    return SearchOutcome::Stopped;
}

// How the search ended: in the band, on a change of sign, at its bound.
struct Ending {
    enum How { Band, Sign, Bound };
    SearchOutcome outcome;
    How how;
};

inline Ending search(Global_Var& g)
{
    const Ext CaOeq = g.CaOeq, CsOeq = g.CsOeq, CaO = g.CaO;
    const Ext HO = g.HO, HN = g.HN, TK = g.TK, pm = g.pm;
    SearchInputs in;
    in.CaO = CaO;
    in.CaNeq = g.CaNeq;
    in.CsNeq = g.CsNeq;
    in.ap = g.ap;
    in.DOm = g.DOm;
    in.oxygenFactor = 32 / HO;
    in.nitrogenFactor = 28 / HN;
    in.temperatureFactor = 273.15L / TK;
    in.pressureFactor = pm / 101.3L;
    in.oxygenRise = CsOeq - CaO;

    // Every trial leaves its working values in the record.  No trial reads
    // the record, so the values are written only where the search can be
    // seen to end, which is the same as writing them trial by trial: before
    // a trial that faults (the record then holds those of the trial before
    // it), at a stop and at the bound.
    Trial previous{};
    bool havePrevious = false;
    Ext t = CaOeq;
    for (int k = 0; k < kMaxTrials; ++k) {
        t = t + 0.01L;
        Trial c = runTrial<Plain>(t.value(), in);
        if (!c.finite()) [[unlikely]] {
            if (havePrevious)
                storeWorking(g, previous);
            c = runTrial<Ext>(t.value(), in);
        }
        const long double gap = c.gap < 0 ? -c.gap : c.gap;
        if (gap < 0.001L) {
            storeWorking(g, c);
            return {storeResult(g, c), Ending::Band};
        }
        // The two efficiencies crossed between two trials without meeting
        // within the band; from here on they only move apart, so the nearer
        // of the two trials is the answer.  A jump through a pole of the gas
        // composition is not a crossing, and the search goes on past it.
        if (havePrevious && (previous.gap < 0) != (c.gap < 0) &&
            previous.molesPositive == c.molesPositive &&
            previous.nitrogenSharePositive == c.nitrogenSharePositive) {
            const long double previousGap = previous.gap < 0 ? -previous.gap : previous.gap;
            const Trial& taken = gap < previousGap ? c : previous;
            storeWorking(g, taken);
            return {storeResult(g, taken), Ending::Sign};
        }
        previous = c;
        havePrevious = true;
    }
    if (havePrevious)
        storeWorking(g, previous);
    return {SearchOutcome::NoStop, Ending::Bound};
}

// The readings whose trials the search can pass over least: no precipitated
// air at a gauge pressure of 0.1 to 1 kPa, with the DO reading at its least
// (the atmospheric oxygen solubility).  Oxygen and nitrogen then both come
// out of the gas from nothing as the trials step up, and no trial stops.  The
// conditions other than the gauge pressure are those given.
inline Global_Var withoutAirAtLowPressure(Global_Var g, double Psg)
{
    g.Psg = Psg;
    runAirSolubility(g);
    calcpm(g);
    correctVp(g, 0);
    calcap(g);
    g.DOm = g.CaOeq;
    return g;
}

} // namespace korvan::test::reference
