// Published relations for the properties of liquid water, for the published
// property model and for the checks against published data:
//   density          M. Tanaka, G. Girard, R. Davis, A. Peuto, N. Bignell,
//                    Metrologia 38 (2001) 301-309 (air-free water, 0-40 °C);
//   vapour pressure  W. Wagner, A. Pruss, J. Phys. Chem. Ref. Data 22 (1993)
//                    783-787, the saturation pressure of IAPWS (from the
//                    triple point to the critical point);
//   viscosity        IAPWS R12-08, the Formulation 2008 for the Viscosity of
//                    Ordinary Water Substance, its industrial form (the
//                    dilute-gas term times the residual term, without the
//                    critical enhancement);
//   surface tension  IAPWS R1-76 (2014), the surface tension of ordinary
//                    water substance (from the triple point to the critical
//                    point).
// Plain C++ in double precision, no state.
#pragma once

namespace korvan::published {

// Density of air-free water [kg/m3] at TC [°C] at 101.325 kPa (Tanaka et al.
// 2001): 999.975 kg/m3 at 4 °C.
double waterDensity(double TC);

// Saturation vapour pressure of water [kPa] at TC [°C] (Wagner & Pruss
// 1993): 2.3392 kPa at 20 °C, 101.418 kPa at 100 °C.
double wagnerPrussVapourPressure(double TC);

// Viscosity of water [Pa s] at TK [K] and density rho [kg/m3] (IAPWS R12-08):
// 889.735100 uPa s at 998 kg/m3 and 298.15 K, the release's check value.
double iapwsViscosity(double TK, double rho);

// Surface tension of water against its vapour [N/m] at TK [K] (IAPWS R1-76):
// 72.74 mN/m at 20 °C.
double iapwsSurfaceTension(double TK);

} // namespace korvan::published
