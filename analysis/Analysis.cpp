#include "Analysis.h"

#include "A_AirSup1.h"
#include "A_AirSup2.h"
#include "A_Assuns1.h"
#include "A_MaxAirSol1.h"
#include "A_MaxAirSol2.h"
#include "A_Measns1.h"
#include "A_Measns2.h"
#include "A_Predns1.h"
#include "A_Predns2.h"
#include "Screens.h"

namespace korvan {

namespace {

template <class Form> QWidget* make() { return new Form; }

} // namespace

void registerAnalysisScreens()
{
    registerScreen("A_MaxAirSol1Form", make<TA_MaxAirSol1Form>);
    registerScreen("A_MaxAirSol2Form", make<TA_MaxAirSol2Form>);
    registerScreen("A_AirSup1Form", make<TA_AirSup1Form>);
    registerScreen("A_Assuns1Form", make<TA_Assuns1Form>);
    registerScreen("A_AirSup2Form", make<TA_AirSup2Form>);
    registerScreen("A_Predns1Form", make<TA_Predns1Form>);
    registerScreen("A_Predns2Form", make<TA_Predns2Form>);
    registerScreen("A_Measns1Form", make<TA_Measns1Form>);
    registerScreen("A_Measns2Form", make<TA_Measns2Form>);
}

} // namespace korvan
