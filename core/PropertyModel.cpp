#include "PropertyModel.h"

#include "AirSolubility.h"
#include "Checked.h"
#include "MeasuredEfficiency.h"
#include "NumText.h"
#include "PublishedSolubility.h"
#include "PublishedWater.h"
#include "WaterProperties.h"

namespace korvan {

std::string_view modelName(PropertyModel model)
{
    return model == PropertyModel::Published ? "published" : "classic";
}

std::optional<PropertyModel> modelByName(std::string_view name)
{
    if (name == "classic")
        return PropertyModel::Classic;
    if (name == "published")
        return PropertyModel::Published;
    return std::nullopt;
}

std::string publishedRangeText()
{
    return shortestText(kPublishedLowestTC) + "\u2013" + shortestText(kPublishedHighestTC) + " \u00b0C";
}

std::string modelRefusal(PropertyModel model, double TC)
{
    if (model == PropertyModel::Classic || (TC >= kPublishedLowestTC && TC <= kPublishedHighestTC))
        return {};
    return "The published model holds for water temperatures of " + publishedRangeText() +
           " only (the range of Hamme & Emerson's nitrogen measurements, the narrowest of its sources), not " +
           shortestText(TC) + " \u00b0C.";
}

namespace {

void classicHenry(Global_Var& g)
{
    calcHO(g);
    calcHN(g);
}

// The published steps.  The relations themselves are those of
// PublishedSolubility.h and PublishedWater.h, in double precision; the
// steps combine them with the record's values in the checked arithmetic.

constexpr long double kGasConstant = 8.314462618L; // J/(mol K)
// Air of the published model: oxygen, and nitrogen with the argon.
constexpr long double kOxygenShare = 0.20946L, kNitrogenArgonShare = 0.7902L;

constexpr GasBasis kPublishedGas = {
    .oxygenMolarMass = published::kOxygenMolarMass,
    .nitrogenMolarMass = published::kNitrogenMolarMass,
    // 1000 / R mol K / (m3 kPa): with a reference state of 1 K and 1 kPa the
    // concentration is 1000 p / (R T).
    .molarDensity = 1000 / kGasConstant,
    .referenceTemperature = 1,
    .referencePressure = 1,
    .perOxygenMass = 1 / static_cast<long double>(published::kOxygenMolarMass),
    .perNitrogenMass = 1 / static_cast<long double>(published::kNitrogenMolarMass),
    .massRatio = static_cast<long double>(published::kOxygenMolarMass) / published::kNitrogenMolarMass,
    .oxygenShare = kOxygenShare / (kOxygenShare + kNitrogenArgonShare),
    .nitrogenShare = kNitrogenArgonShare / (kOxygenShare + kNitrogenArgonShare),
};

Ext vapourPressure(const Global_Var& g) { return Ext(published::wagnerPrussVapourPressure(g.TC)); }

// The gas concentration [mol/m3] of a share y of the gas at the dry pressure
// p [kPa], in the form the measured search uses.
Ext gasConcentration(Ext y, Ext TK, Ext p)
{
    const GasBasis& b = kPublishedGas;
    return (Ext(b.molarDensity) * y) * (Ext(b.referenceTemperature) / TK) * (p / Ext(b.referencePressure));
}

// H = x (P0 - pw) M / (R T C*): the gas in the moist air at 1 atm over the
// gas dissolved from it, both in mg/L.
void publishedHenry(Global_Var& g)
{
    const Ext TK = g.TK, pw = vapourPressure(g);
    // The solubilities are those from moist air at 1 atm.
    const Ext dryAtmosphere = (Ext(published::kAtm) - pw) * 1000; // Pa
    const Ext oxygen = published::oxygenFromAir(g.TC);    // mg/L
    const Ext nitrogen = Ext(published::nitrogenFromAir(g.TC)) * 1E-6L *
                         Ext(published::kNitrogenMolarMass) * Ext(published::waterDensity(g.TC));
    const Ext HO = Ext(published::kOxygenInAir) * dryAtmosphere * Ext(published::kOxygenMolarMass) /
                   (kGasConstant * TK * oxygen);
    const Ext HN = Ext(published::kNitrogenInAir) * dryAtmosphere * Ext(published::kNitrogenMolarMass) /
                   (kGasConstant * TK * nitrogen);
    commit({{g.HO, HO}, {g.HN, HN}});
}

struct Dissolved {
    Ext O, N;
};

// Each gas in water under a dry gas of oxygen share yO at p [kPa].
Dissolved dissolvedUnder(const Global_Var& g, Ext yO, Ext yN, Ext p)
{
    const Ext HO = g.HO, HN = g.HN, TK = g.TK;
    const GasBasis& b = kPublishedGas;
    return {(Ext(b.oxygenMolarMass) / HO) * gasConcentration(yO, TK, p),
            (Ext(b.nitrogenMolarMass) / HN) * gasConcentration(yN, TK, p)};
}

Ext dryAtmosphere(const Global_Var& g) { return Ext(g.Pa) - vapourPressure(g); }

void publishedAtmosphere(Global_Var& g)
{
    const Dissolved a = dissolvedUnder(g, kOxygenShare, kNitrogenArgonShare, dryAtmosphere(g));
    commit({{g.CaOeq, a.O}, {g.CaNeq, a.N}, {g.Caeq, roundToDouble(a.O) + roundToDouble(a.N)}});
}

void publishedRecycle(Global_Var& g)
{
    // Afresh rather than fr times CaOeq, as the classic step does.
    const Ext CaO = dissolvedUnder(g, kOxygenShare, kNitrogenArgonShare, dryAtmosphere(g)).O * Ext(g.fr);
    commit({{g.CaO, CaO}, {g.Ca, roundToDouble(CaO) + Ext(g.CaNeq)}});
}

// The classic balance with the published air and the dry pressures: what
// the water takes up in the saturator has the composition of the air fed.
void publishedComposition(Global_Var& g)
{
    const Ext HO = g.HO, HN = g.HN, fr = g.fr;
    const Ext Pa = dryAtmosphere(g), Psabs = Ext(g.Psabs) - vapourPressure(g);
    const Ext xO = kOxygenShare, xN = kNitrogenArgonShare;
    const Ext k = HN / HO;
    const Ext ysO = xO * (xN * Pa * (k * fr - 1) + Psabs) / (Psabs * (xN * k + xO));
    commit({{g.ysO, ysO}, {g.ysN, 1 - roundToDouble(ysO)}});
}

void publishedSaturator(Global_Var& g)
{
    const Dissolved s = dissolvedUnder(g, Ext(g.ysO), Ext(g.ysN), Ext(g.Psabs) - vapourPressure(g));
    commit({{g.CsOeq, s.O}, {g.CsNeq, s.N}, {g.Cseq, roundToDouble(s.O) + roundToDouble(s.N)}});
}

void publishedDensity(Global_Var& g) { commit({{g.rho, Ext(published::waterDensity(g.TC))}}); }

void publishedViscosity(Global_Var& g) { commit({{g.vis, Ext(published::iapwsViscosity(g.TK, g.rho))}}); }

void publishedSurfaceTension(Global_Var& g) { commit({{g.sig, Ext(published::iapwsSurfaceTension(g.TK))}}); }

void publishedVapour(Global_Var& g)
{
    const Ext pw = vapourPressure(g);
    commit({{g.pw, pw}, {g.pm, Ext(g.Pa) - roundToDouble(pw)}});
}

const PropertySteps kClassic = {
    .henry = classicHenry,
    .atmosphere = calcCaeq,
    .recycle = calcCa,
    .composition = calcys,
    .saturator = calcCseq,
    .density = calcrho,
    .viscosity = calcvis,
    .surfaceTension = calcsig,
    .vapour = calcpm,
    // 44.6 mol/m3 at 0 °C and 101.3 kPa; 1/32, 1/28 and 32/28 as written.
    .gas = {.oxygenMolarMass = 32,
            .nitrogenMolarMass = 28,
            .molarDensity = 44.6L,
            .referenceTemperature = 273.15L,
            .referencePressure = 101.3L,
            .perOxygenMass = 0.03125L,
            .perNitrogenMass = 0.0357142857142857L,
            .massRatio = 1.1428571428571428571L,
            .oxygenShare = 0.209L,
            .nitrogenShare = 0.791L},
};

const PropertySteps kPublished = {
    .henry = publishedHenry,
    .atmosphere = publishedAtmosphere,
    .recycle = publishedRecycle,
    .composition = publishedComposition,
    .saturator = publishedSaturator,
    .density = publishedDensity,
    .viscosity = publishedViscosity,
    .surfaceTension = publishedSurfaceTension,
    .vapour = publishedVapour,
    .gas = kPublishedGas,
};

} // namespace

const PropertySteps& propertySteps(PropertyModel model)
{
    return model == PropertyModel::Published ? kPublished : kClassic;
}

} // namespace korvan
