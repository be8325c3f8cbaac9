#include "PublishedSolubility.h"

#include <cmath>

namespace korvan::published {

namespace {
double kelvin(double TC) { return TC + 273.15; }
} // namespace

double waterVapourPressure(double TC)
{
    const double T = kelvin(TC);
    return std::exp(11.8571 - 3840.70 / T - 216961 / (T * T)) * kAtm;
}

double oxygenFromAir(double TC)
{
    const double T = kelvin(TC);
    return std::exp(-139.34411 + 1.575701e5 / T - 6.642308e7 / (T * T)
                    + 1.243800e10 / (T * T * T) - 8.621949e11 / (T * T * T * T));
}

double nitrogenFromAir(double TC, double salinity)
{
    const double Ts = std::log((298.15 - TC) / kelvin(TC));
    const double A = 6.42931 + Ts * (2.92704 + Ts * (4.32531 + Ts * 4.69149));
    const double B = -7.44129e-3 + Ts * (-8.02566e-3 + Ts * -1.46775e-2);
    return std::exp(A + salinity * B);
}

// The relations give the gas from moist air at 1 atm: its own partial
// pressure there is its share of the dry air times (1 atm − vapour).
double oxygenPerKPa(double TC)
{
    return oxygenFromAir(TC) / (kOxygenInAir * (kAtm - waterVapourPressure(TC)));
}

double nitrogenPerKPa(double TC)
{
    const double mgPerL = nitrogenFromAir(TC) * kNitrogenMolarMass * waterDensity(TC) * 1e-6;
    return mgPerL / (kNitrogenInAir * (kAtm - waterVapourPressure(TC)));
}

SaturatorSolubility saturatorSolubility(double TC, double Pa, double Psabs, double fr)
{
    const double KO = oxygenPerKPa(TC), KN = nitrogenPerKPa(TC);
    const double pw = waterVapourPressure(TC);
    const double dryAtmosphere = Pa - pw, dryGas = Psabs - pw;
    // The balance: what the water takes up has the composition of the air
    // fed, in moles; k is nitrogen's Henry constant over oxygen's.
    const double k = (KO / kOxygenMolarMass) / (KN / kNitrogenMolarMass);
    SaturatorSolubility s;
    s.ysO = 0.209 * (0.791 * dryAtmosphere * (k * fr - 1) + dryGas) / (dryGas * (0.791 * k + 0.209));
    s.oxygen = KO * s.ysO * dryGas;
    s.nitrogen = KN * (1 - s.ysO) * dryGas;
    s.air = s.oxygen + s.nitrogen;
    return s;
}

} // namespace korvan::published
