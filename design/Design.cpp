#include "Design.h"

#include "D_AirSup1.h"
#include "D_AirSup2.h"
#include "D_MaxAirSol1.h"
#include "D_MaxAirSol2.h"
#include "D_SatDes1.h"
#include "PathScreens.h"
#include "Screens.h"

namespace korvan {

namespace {

template <class Form> QWidget* make() { return new Form; }

} // namespace

void registerDesignScreens()
{
    registerScreen("D_MaxAirSol1Form", make<TD_MaxAirSol1Form>);
    registerScreen("D_MaxAirSol2Form", make<TD_MaxAirSol2Form>);
    registerScreen("D_SatDes1Form", make<TD_SatDes1Form>);
    // A path is offered on D_SatDes1Form once its three screens are here.
    registerPathScreens();
    registerScreen("D_AirSup1Form", make<TD_AirSup1Form>);
    registerScreen("D_AirSup2Form", make<TD_AirSup2Form>);
}

} // namespace korvan
