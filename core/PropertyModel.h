// The property models a run can use.  The classic model is the program's
// own set of fits (linear Henry constants, no water vapour in the gas, the
// argon counted as nitrogen, polynomials for the water): the wizard's
// screens and reports use it, and every run uses it unless told otherwise.
// The published model keeps the same two gases, Henry's law and gas balance
// and takes its properties from published reference equations:
//   oxygen           Benson & Krause 1984, mg/L from moist air at 1 atm;
//   nitrogen         Hamme & Emerson 2004, Table 4, fresh water, from moist
//                    air at 1 atm;
//   Henry constants  dimensionless, from those solubilities:
//                    H = x (P0 - pw) M / (R T C*);
//   gas pressures    those of the dry gas: the vapour pressure subtracted
//                    from the atmospheric and the saturator pressure;
//   vapour pressure  Wagner & Pruss 1993;
//   water            Tanaka et al. 2001 density, IAPWS R12-08 viscosity,
//                    IAPWS R1-76 surface tension.
// The argon stays counted as nitrogen, as in the classic model: the
// published air is 20.946 % oxygen and 79.02 % nitrogen and argon (the
// rest, carbon dioxide and the other trace gases, left out), the nitrogen
// and argon dissolving as nitrogen does.  The diffusivities keep the
// program's relation (their values at 25 °C scaled by the temperature over
// the viscosity), fed with the model's viscosity.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "GlobalVar.h"

namespace korvan {

enum class PropertyModel { Classic, Published };

// "classic", "published"; and back (nullopt for any other name).
std::string_view modelName(PropertyModel model);
std::optional<PropertyModel> modelByName(std::string_view name);

// The water temperatures [°C] the published model holds for, both
// included: the narrowest of its sources' ranges, that of Hamme & Emerson's
// nitrogen, whose measurements (and so their fit) span 1-30 °C.  Benson &
// Krause fitted 0-40 °C, Tanaka et al. 0-40 °C; the IAPWS releases and
// Wagner & Pruss hold from the triple point (0.01 °C) up.
inline constexpr double kPublishedLowestTC = 1;
inline constexpr double kPublishedHighestTC = 30;
// "1–30 °C".
std::string publishedRangeText();

// Whether a run in the model may go on at the water temperature TC [°C]:
// an empty text where it may, else the message that refuses it (it names
// the range).  The classic model refuses no temperature here.
std::string modelRefusal(PropertyModel model, double TC);

// The ideal-gas basis a model's steps share, as the measured search and the
// depth of the design cases use it: the gas concentration of a share y of a
// gas at the dry pressure p [kPa] and the temperature TK [K] is
// molarDensity * y * (referenceTemperature / TK) * (p / referencePressure)
// [mol/m3], a concentration in water M / H times that [mg/L].
struct GasBasis {
    long double oxygenMolarMass, nitrogenMolarMass;   // g/mol
    long double molarDensity;                         // mol/m3 at the reference state
    long double referenceTemperature, referencePressure; // K, kPa
    // 1/MO, 1/MN and MO/MN as the measured search uses them.
    long double perOxygenMass, perNitrogenMass, massRatio;
    // The shares of the two gases in the air fed, by which the depths at
    // which each gas alone reaches an efficiency are weighted.
    long double oxygenShare, nitrogenShare;
};

// One property interface, two models: the steps of a run whose relations
// depend on the model, each storing what it works out in the record as the
// classic steps do (AirSolubility.h, WaterProperties.h, calcpm of
// MeasuredEfficiency.h), and the gas basis.  The steps that do not depend on
// the model (the saturator pressure, the diffusivities, the bed and the
// balances) are the same for both.
struct PropertySteps {
    void (*henry)(Global_Var&);          // HO, HN
    void (*atmosphere)(Global_Var&);     // CaOeq, CaNeq, Caeq
    void (*recycle)(Global_Var&);        // CaO, Ca
    void (*composition)(Global_Var&);    // ysO, ysN
    void (*saturator)(Global_Var&);      // CsOeq, CsNeq, Cseq
    void (*density)(Global_Var&);        // rho
    void (*viscosity)(Global_Var&);      // vis, from rho
    void (*surfaceTension)(Global_Var&); // sig
    void (*vapour)(Global_Var&);         // pw, pm of the measuring unit
    GasBasis gas;
};
const PropertySteps& propertySteps(PropertyModel model);

} // namespace korvan
