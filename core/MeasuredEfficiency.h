// The saturator efficiency from two readings of a measuring unit: the
// precipitated air volume and the dissolved oxygen left in the water.
#pragma once

#include <string_view>

#include "GlobalVar.h"
#include "PropertyModel.h"

namespace korvan {

void calcpm(Global_Var& g);                          // pw, pm
void correctVp(Global_Var& g, double typedVolume);   // Vp, dry, after calcpm
double typedVolume(const Global_Var& g);             // Vp shown back as read (moist); may throw FloatFault
void calcap(Global_Var& g);                          // ap
void readDOm(Global_Var& g, std::string_view text);  // DOm
bool acceptedDO(const Global_Var& g);                // DOm >= CaOeq

// Measured form of calcns: steps an outlet oxygen trial up from CaOeq in
// 0.01 mg/L until the balance efficiency and the trial efficiency agree
// within 0.001, or their difference changes sign between two trials (the
// trial with the smaller difference is taken).  Every trial stores its
// working values CsN, Crem, ymO, ymN, CmOeq, CmNeq and CsO as it goes, so a
// fault in a trial leaves those of the trial before it.  On a stop the
// record holds the working values of the trial taken, and ns (its balance
// efficiency) and Cs = CsO + CsN are stored (Stopped).  No efficiency agrees
// with the readings, and ns and Cs stay as they were, where the search ends
// at its bound (trials up to CaOeq + 200 mg/L) without a stop (NoStop; the
// working values of its last trial are no result), or where the trial it
// stops at has an efficiency below 0 or above 100 % (OutOfRange; the record
// holds that trial's working values).
enum class SearchOutcome { Stopped, NoStop, OutOfRange };
SearchOutcome calcnsMeasured(Global_Var& g);
// The same in a model: it gives the gas basis of the working values (the
// molar masses, the gas concentration at the unit's temperature and dry
// pressure pm).
SearchOutcome calcnsMeasuredInModel(Global_Var& g, PropertyModel model);

} // namespace korvan
