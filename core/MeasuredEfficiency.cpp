#include "MeasuredEfficiency.h"

#include <algorithm>
#include <cmath>

#include "Checked.h"
#include "NumText.h"

namespace korvan {

void calcpm(Global_Var& g)
{
    const Ext TC = g.TC, Pa = g.Pa;
    const Ext pw = exp(16.844L - 4132.4L / (TC + 238.4L));
    commit({{g.pw, pw}, {g.pm, Pa - roundToDouble(pw)}});
}

void correctVp(Global_Var& g, double typedVolume)
{
    // The unit reads moist air at atmospheric pressure; keep its dry part.
    const Ext v = typedVolume, pw = g.pw, Pa = g.Pa;
    commit({{g.Vp, v * (1 - pw / Pa)}});
}

double typedVolume(const Global_Var& g)
{
    const Ext Vp = g.Vp, pw = g.pw, Pa = g.Pa;
    return toDouble(Vp / (1 - pw / Pa));
}

void calcap(Global_Var& g)
{
    // Air weighs 1.2929 mg/mL at 0 °C and 101.3 kPa.
    const Ext TK = g.TK, Vp = g.Vp, pm = g.pm;
    commit({{g.ap, (273.15L / TK) * (Vp * 1.2929L) * (pm / 101.3L)}});
}

void readDOm(Global_Var& g, std::string_view text)
{
    g.DOm = textToNumber(text);
}

bool acceptedDO(const Global_Var& g)
{
    return g.DOm >= g.CaOeq;
}

namespace {

// The trials cover outlet oxygen concentrations up to CaOeq + 200 mg/L, more
// than twice the oxygen solubility of a saturator at 1000 kPa gauge and 0 °C;
// a reading that has found no stop by then never will.
constexpr int kMaxTrials = 20000;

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
inline Plain rounded(Plain x) { return {static_cast<double>(x.v)}; }

inline Ext rounded(Ext x) { return roundToDouble(x); }

// A range of values of one working quantity over a run of consecutive trials.
// Every operation of a trial rounds its exact result to the nearest extended
// value, and that rounding never reverses an order: of two exact results the
// larger never rounds below the smaller.  The same operation on the ends of
// its operands' ranges (on all four pairs of ends for a product or quotient)
// therefore gives ends that hold the rounded result of every trial in the
// run, exactly as the trials compute it; the rounding to a double keeps order
// as well.  A range that meets a division by a range holding zero, or whose
// ends are not finite, proves nothing (ok = false).
struct Range {
    long double lo, hi;
    bool ok;
};
inline bool finiteEnds(long double lo, long double hi)
{
    // Written so that a NaN end fails too.
    return lo >= -__LDBL_MAX__ && hi <= __LDBL_MAX__;
}
inline Range made(long double lo, long double hi, bool ok) { return {lo, hi, ok && finiteEnds(lo, hi)}; }
inline Range operator+(Range a, Range b) { return made(a.lo + b.lo, a.hi + b.hi, a.ok && b.ok); }
inline Range operator-(Range a, Range b) { return made(a.lo - b.hi, a.hi - b.lo, a.ok && b.ok); }
inline long double lower(long double a, long double b) { return b < a ? b : a; }
inline long double upper(long double a, long double b) { return b > a ? b : a; }
inline Range operator*(Range a, Range b)
{
    const long double p1 = a.lo * b.lo, p2 = a.lo * b.hi, p3 = a.hi * b.lo, p4 = a.hi * b.hi;
    return made(lower(lower(p1, p2), lower(p3, p4)), upper(upper(p1, p2), upper(p3, p4)), a.ok && b.ok);
}
inline Range operator/(Range a, Range b)
{
    if (!(b.lo > 0 || b.hi < 0))
        return {0, 0, false};
    const long double q1 = a.lo / b.lo, q2 = a.lo / b.hi, q3 = a.hi / b.lo, q4 = a.hi / b.hi;
    return made(lower(lower(q1, q2), lower(q3, q4)), upper(upper(q1, q2), upper(q3, q4)), a.ok && b.ok);
}
inline Range rounded(Range x)
{
    const double lo = static_cast<double>(x.lo), hi = static_cast<double>(x.hi);
    return made(lo, hi, x.ok && std::isfinite(lo) && std::isfinite(hi));
}

// A constant or an input of the search, the same for every trial.
template <class N>
N point(long double v);
template <>
inline Plain point<Plain>(long double v) { return {v}; }
template <>
inline Ext point<Ext>(long double v) { return Ext(v); }
template <>
inline Range point<Range>(long double v) { return {v, v, true}; }

// The fields a trial reads, and the factors that do not change from trial to
// trial (each the same operation on the same values that every trial would
// repeat, computed once with the checked arithmetic).
struct SearchInputs {
    Ext CaO, CaNeq, CsNeq, ap, DOm;
    Ext oxygenFactor, nitrogenFactor, temperatureFactor, pressureFactor, oxygenRise;
    // The model's gas basis (PropertyModel.h).
    Ext molarDensity, perOxygenMass, perNitrogenMass, massRatio;
};

// The operations of one trial, in one kind of arithmetic: the working values
// it leaves in the record (rounded to doubles), its balance efficiency, the
// gap between its two efficiencies, and the two denominators of the gas
// composition.
template <class N>
struct Working {
    N CsN, Crem, ymO, ymN, CmOeq, CmNeq, CsO, nsn, gap, moles, nitrogenShare;
};

// Inlined into its callers: the plain trials run one by one keep their
// values on the floating-point stack instead of passing them through memory.
template <class N>
[[gnu::always_inline]] inline Working<N> trialOf(N t, const SearchInputs& in)
{
    const auto n = [](Ext x) { return point<N>(x.value()); };
    const N one = point<N>(1), CaO = n(in.CaO), CaNeq = n(in.CaNeq), CsNeq = n(in.CsNeq);
    const N ap = n(in.ap), DOm = n(in.DOm), rise = n(in.oxygenRise);
    Working<N> c;
    // The efficiency this outlet oxygen means, and the nitrogen that
    // efficiency leaves the saturator with.
    const N nsg = (t - CaO) / rise;
    c.CsN = rounded(nsg * CsNeq + (one - nsg) * CaNeq);
    // Nitrogen still dissolved after the unit, by mass balance.
    c.Crem = rounded(t + c.CsN - ap - DOm);
    // Moles of oxygen and nitrogen that came out (1/32 and 1/28 in the
    // classic model).
    const N nO = (t - DOm) * n(in.perOxygenMass);
    const N nN = (c.CsN - c.Crem) * n(in.perNitrogenMass);
    c.moles = nO + nN;
    c.ymO = rounded(nO / c.moles);
    c.ymN = rounded(one - c.ymO);
    const N fT = n(in.temperatureFactor), fP = n(in.pressureFactor);
    const N G = n(in.molarDensity);
    c.CmOeq = rounded(n(in.oxygenFactor) * (G * c.ymO) * fT * fP);
    c.CmNeq = rounded(n(in.nitrogenFactor) * (G * c.ymN) * fT * fP);
    // The outlet oxygen the precipitated gas implies (32/28 = 8/7 in the
    // classic model).
    c.nitrogenShare = one - c.ymO;
    c.CsO = rounded((c.ymO / c.nitrogenShare) * n(in.massRatio) * (c.CsN - c.CmNeq) + c.CmOeq);
    c.nsn = (c.CsO - CaO) / rise;
    c.gap = c.nsn - nsg;
    return c;
}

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

inline long double valueOf(Plain x) { return x.v; }
inline long double valueOf(Ext x) { return x.value(); }

template <class N>
[[gnu::always_inline]] inline Trial runTrial(long double trial, const SearchInputs& in)
{
    const Working<N> w = trialOf(point<N>(trial), in);
    const auto d = [](N x) { return static_cast<double>(valueOf(x)); };
    return {d(w.CsN),         d(w.Crem),          d(w.ymO),
            d(w.ymN),         d(w.CmOeq),         d(w.CmNeq),
            d(w.CsO),         valueOf(w.nsn),     valueOf(w.gap),
            valueOf(w.moles) > 0, valueOf(w.nitrogenShare) > 0};
}

// A trial again in the checked arithmetic, which raises the fault its plain
// run met; out of line, so that the plain trials around it stay lean.
[[gnu::noinline]] Trial checkedTrial(long double trial, const SearchInputs& in) { return runTrial<Ext>(trial, in); }

// Whether no trial of a run can end the search: over the whole run every
// trial is finite and its two efficiencies lie 0.001 or more apart, always on
// the same side (negative when below is true).  Such trials only hand the
// search on to the next one.
bool passesOver(const Range& gap, bool& below)
{
    if (!gap.ok)
        return false;
    if (gap.lo >= 0.001L) {
        below = false;
        return true;
    }
    if (gap.hi <= -0.001L) {
        below = true;
        return true;
    }
    return false;
}

// What every trial leaves in the record, whether the search stops there or
// goes on: its working values, already the doubles the record holds.
void storeWorking(Global_Var& g, const Trial& t)
{
    g.CsN = t.CsN, g.Crem = t.Crem, g.ymO = t.ymO, g.ymN = t.ymN;
    g.CmOeq = t.CmOeq, g.CmNeq = t.CmNeq, g.CsO = t.CsO;
}

// The result of the trial the search stops at, whose working values the
// record already holds.  An efficiency below 0 or above 100 % is no
// agreement the saturator can have reached: the two balances met only by
// the trials' arithmetic stepping past what the readings allow (a DO
// reading above the oxygen any saturation gives, for instance), and such a
// stop is reported as none.
SearchOutcome storeResult(Global_Var& g, const Trial& t)
{
    const double ns = toDouble(Ext(t.nsn));
    if (!(ns >= 0 && ns <= 1))
        return SearchOutcome::OutOfRange;
    commit({{g.ns, Ext(t.nsn)}, {g.Cs, Ext(t.CsO) + Ext(t.CsN)}});
    return SearchOutcome::Stopped;
}

// Runs n trials one by one from the trial value t, each the one before plus
// 0.01, and says whether one of them ends the search (and how, in outcome).
// Otherwise t is the value of the trial after them, and previous the last
// of them.  The trials keep their own copies of what they change: no store
// of theirs can then touch what the next trial reads, and they run as fast
// as a search that runs every trial.
[[gnu::noinline]] bool stepTrials(Global_Var& g, const SearchInputs& inputs, long double& trial, int n,
                                  Trial& last, bool& haveLast, SearchOutcome& outcome)
{
    const SearchInputs in = inputs;
    Trial previous = last;
    bool havePrevious = haveLast;
    long double t = trial;
    for (int k = 0; k < n; ++k, t = t + 0.01L) {
        Trial c = runTrial<Plain>(t, in);
        if (!c.finite()) [[unlikely]] {
            if (havePrevious)
                storeWorking(g, previous);
            c = checkedTrial(t, in);
        }
        const long double gap = c.gap < 0 ? -c.gap : c.gap;
        if (gap < 0.001L) {
            storeWorking(g, c);
            outcome = storeResult(g, c);
            return true;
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
            outcome = storeResult(g, taken);
            return true;
        }
        previous = c;
        havePrevious = true;
    }
    trial = t;
    last = previous;
    haveLast = havePrevious;
    return false;
}

// Runs of trials whose range is worked out at once: the longest and shortest
// tried.  A run that may hold a stop is halved until it is shorter than the
// shortest; those trials then go one by one.
constexpr int kLongestRun = 2048;
constexpr int kShortestRun = 8;

// What the ranges of a run cost to work out, against the trials they spare,
// in tenths of a trial: a try costs about nine trials (its products and
// quotients work on every pair of ends); each trial passed over spares one;
// each trial run one by one costs a tenth less than in a search that runs
// every trial, whose trial values are stepped in the checked arithmetic.
// Ranges are tried only as far as the search has earned them, so that it is
// never slower than one that runs every trial: also not where it stops
// within its first hundred trials, or where no range ever passes.
constexpr int kTryCost = 90;
constexpr int kPassedTrial = 10;
constexpr int kSteppedTrial = 1;

} // namespace

SearchOutcome calcnsMeasured(Global_Var& g) { return calcnsMeasuredInModel(g, PropertyModel::Classic); }

SearchOutcome calcnsMeasuredInModel(Global_Var& g, PropertyModel model)
{
    const GasBasis& gas = propertySteps(model).gas;
    const Ext CaOeq = g.CaOeq, CsOeq = g.CsOeq, CaO = g.CaO;
    const Ext HO = g.HO, HN = g.HN, TK = g.TK, pm = g.pm;
    SearchInputs in;
    in.CaO = CaO;
    in.CaNeq = g.CaNeq;
    in.CsNeq = g.CsNeq;
    in.ap = g.ap;
    in.DOm = g.DOm;
    in.oxygenFactor = gas.oxygenMolarMass / HO;
    in.nitrogenFactor = gas.nitrogenMolarMass / HN;
    in.temperatureFactor = gas.referenceTemperature / TK;
    in.pressureFactor = pm / gas.referencePressure;
    in.oxygenRise = CsOeq - CaO;
    in.molarDensity = gas.molarDensity;
    in.perOxygenMass = gas.perOxygenMass;
    in.perNitrogenMass = gas.perNitrogenMass;
    in.massRatio = gas.massRatio;

    // Every trial leaves its working values in the record.  No trial reads
    // the record, so the values are written only where the search can be
    // seen to end, which is the same as writing them trial by trial: before
    // a trial that faults (the record then holds those of the trial before
    // it), at a stop and at the bound.
    Trial previous{};
    bool havePrevious = false;

    // The trial values, each the one before plus 0.01 as the search steps
    // them, worked out ahead of the trials that use them.  The first step is
    // checked; from a finite start no later one can leave the range.
    const Ext firstTrial = CaOeq + 0.01L;
    long double ahead[2 * kLongestRun];
    ahead[0] = firstTrial.value();
    int base = 0, count = 1;
    const auto trialValue = [&](int i) {
        if (count <= i) {
            if (base + i >= 2 * kLongestRun) {
                std::copy(ahead + base, ahead + base + count, ahead);
                base = 0;
            }
            // Stepped in a register: the value goes through memory only to
            // be kept.
            long double next = ahead[base + count - 1];
            for (; count <= i; ++count) {
                next = next + 0.01L;
                ahead[base + count] = next;
            }
        }
        return ahead[base + i];
    };
    // Passes over n trials; the value of the last stays as the start of the
    // next step.
    const auto advance = [&](int n) {
        trialValue(n);
        base += n;
        count -= n;
    };

    // Most trials lie far from any stop.  A run of them is passed over at
    // once where the ranges of its working values show that none of its
    // trials can stop or fault and that its first trial keeps the sign of the
    // one before; its last trial is worked out to be the one before the next.
    // Near a stop the trials go one by one, so the search ends at the very
    // trial, with the very values, of one that runs every trial.
    int done = 0;
    int run = 64;
    // A run grows after two passed over in a row: after one that had to be
    // halved, the next is as long as the one that passed.  Where runs keep
    // failing (a gas composition near its pole widens every range, and so
    // does one whose oxygen and nitrogen both come out of nothing, as with
    // no precipitated air and the DO at its least), the stretches worked
    // trial by trial double, without a limit, before ranges are tried again:
    // a reading whose ranges never pass costs a few tries of them, not one
    // every few dozen trials.
    int stretch = kShortestRun;
    bool halved = false;
    int earned = 0;
    SearchOutcome outcome = SearchOutcome::NoStop;
    // Trial by trial: n trials from the next one.
    const auto step = [&](int n) {
        long double t = trialValue(0);
        if (stepTrials(g, in, t, n, previous, havePrevious, outcome))
            return true;
        // The next trial starts the values worked out ahead again.
        ahead[0] = t;
        base = 0;
        count = 1;
        done += n;
        earned += n * kSteppedTrial;
        return false;
    };
    while (done < kMaxTrials) {
        const int length = std::min(run, kMaxTrials - done);
        if (length >= kShortestRun && earned < kTryCost) {
            // Trial by trial until a try of the ranges is paid for.
            if (step(std::min((kTryCost - earned + kSteppedTrial - 1) / kSteppedTrial, kMaxTrials - done)))
                return outcome;
            continue;
        }
        if (length >= kShortestRun) {
            earned -= kTryCost;
            const long double first = trialValue(0), last = trialValue(length - 1);
            const Working<Range> r = trialOf(Range{first, last, true}, in);
            bool below = false;
            if (passesOver(r.gap, below) && (!havePrevious || (previous.gap < 0) == below)) {
                advance(length);
                done += length;
                previous = runTrial<Plain>(last, in);
                havePrevious = true;
                // The last trial of the run is worked out after all.
                earned += (length - 1) * kPassedTrial;
                if (!halved)
                    run = std::min(2 * run, kLongestRun);
                halved = false;
                stretch = kShortestRun;
                continue;
            }
            run /= 2;
            halved = true;
            if (run >= kShortestRun)
                continue;
        }
        // Trial by trial for a stretch, then ranges again.
        if (step(std::min(stretch, kMaxTrials - done)))
            return outcome;
        run = 2 * kShortestRun;
        stretch = std::min(2 * stretch, kMaxTrials);
    }
    if (havePrevious)
        storeWorking(g, previous);
    return SearchOutcome::NoStop;
}

} // namespace korvan
