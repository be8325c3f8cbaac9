// Published solubility relations of oxygen and nitrogen in fresh water, for
// checking the program's own Henry's-law fits against:
//   oxygen   B. B. Benson, D. Krause, Limnol. Oceanogr. 29 (1984) 620-632,
//            their fresh-water equation in mg/L (as APHA Standard Methods
//            4500-O quote it), with their water vapour pressure;
//   nitrogen R. C. Hamme, S. R. Emerson, Deep-Sea Res. I 51 (2004)
//            1517-1528, Table 4, at salinity 0;
//   water    M. Tanaka et al., Metrologia 38 (2001) 301-309, the density of
//            air-free water (to turn umol/kg into mg/L; PublishedWater.h).
// Both relations give the gas dissolved from water-saturated air at 1 atm;
// the water vapour is subtracted to get the solubility per atmosphere of the
// gas's own partial pressure.  Plain C++, no state: the functions can serve
// any model that wants the published figures.
#pragma once

#include "PublishedWater.h" // waterDensity

namespace korvan::published {

inline constexpr double kAtm = 101.325; // kPa

// Water vapour pressure [kPa] at TC [°C] (Benson & Krause 1984).
double waterVapourPressure(double TC);

// Oxygen [mg/L] in fresh water saturated from water-saturated air at
// 101.325 kPa total (Benson & Krause 1984): 9.092 mg/L at 20 °C.
double oxygenFromAir(double TC);
// Nitrogen [umol/kg] in water of salinity S saturated from water-saturated
// air at 101.325 kPa total (Hamme & Emerson 2004): 500.885 umol/kg at
// 10 °C, S = 35, their check value.
double nitrogenFromAir(double TC, double salinity = 0);

// The mole fractions of dry air the relations refer to, and the molar
// masses [g/mol] of the two gases.
inline constexpr double kOxygenInAir = 0.20946;
inline constexpr double kNitrogenInAir = 0.780840;
inline constexpr double kOxygenMolarMass = 31.9988;
inline constexpr double kNitrogenMolarMass = 28.0134;

// Dissolved gas [mg/L] per kPa of the gas's own partial pressure, at TC [°C]
// in fresh water.
double oxygenPerKPa(double TC);
double nitrogenPerKPa(double TC);

// The saturator solubility by the published relations, with the program's
// gas balance: air of 20.9 % oxygen and 79.1 % nitrogen (argon counted as
// nitrogen, as the program counts it) fed to a saturator at Psabs [kPa],
// recycle water entering with fr times its oxygen saturation at Pa [kPa] and
// saturated with nitrogen, the gas taking up the water's vapour at the
// temperature.  The oxygen share ysO is of the dry gas.
struct SaturatorSolubility {
    double ysO = 0;
    double oxygen = 0, nitrogen = 0, air = 0; // mg/L
};
SaturatorSolubility saturatorSolubility(double TC, double Pa, double Psabs, double fr);

} // namespace korvan::published
