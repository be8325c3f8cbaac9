#include "Design.h"

#include "D_AirSup1.h"
#include "D_AirSup2.h"
#include "D_AirZL1.h"
#include "D_AirZL2.h"
#include "D_AirZL3.h"
#include "D_AirZD1.h"
#include "D_AirZD2.h"
#include "D_AirZD3.h"
#include "D_RecZL1.h"
#include "D_RecZL2.h"
#include "D_RecZL3.h"
#include "D_RecZD1.h"
#include "D_RecZD2.h"
#include "D_RecZD3.h"
#include "D_AirnsD1.h"
#include "D_AirnsD2.h"
#include "D_AirnsD3.h"
#include "D_AirnsL1.h"
#include "D_AirnsL2.h"
#include "D_AirnsL3.h"
#include "D_MaxAirSol1.h"
#include "D_MaxAirSol2.h"
#include "D_RecnsD1.h"
#include "D_RecnsD2.h"
#include "D_RecnsD3.h"
#include "D_RecnsL1.h"
#include "D_RecnsL2.h"
#include "D_RecnsL3.h"
#include "D_SatDes1.h"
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
    registerScreen("D_RecnsL1Form", make<TD_RecnsL1Form>);
    registerScreen("D_RecnsL2Form", make<TD_RecnsL2Form>);
    registerScreen("D_RecnsL3Form", make<TD_RecnsL3Form>);
    registerScreen("D_RecnsD1Form", make<TD_RecnsD1Form>);
    registerScreen("D_RecnsD2Form", make<TD_RecnsD2Form>);
    registerScreen("D_RecnsD3Form", make<TD_RecnsD3Form>);
    registerScreen("D_AirnsL1Form", make<TD_AirnsL1Form>);
    registerScreen("D_AirnsL2Form", make<TD_AirnsL2Form>);
    registerScreen("D_AirnsL3Form", make<TD_AirnsL3Form>);
    registerScreen("D_AirnsD1Form", make<TD_AirnsD1Form>);
    registerScreen("D_AirnsD2Form", make<TD_AirnsD2Form>);
    registerScreen("D_AirnsD3Form", make<TD_AirnsD3Form>);
    registerScreen("D_RecZL1Form", make<TD_RecZL1Form>);
    registerScreen("D_RecZL2Form", make<TD_RecZL2Form>);
    registerScreen("D_RecZL3Form", make<TD_RecZL3Form>);
    registerScreen("D_RecZD1Form", make<TD_RecZD1Form>);
    registerScreen("D_RecZD2Form", make<TD_RecZD2Form>);
    registerScreen("D_RecZD3Form", make<TD_RecZD3Form>);
    registerScreen("D_AirZL1Form", make<TD_AirZL1Form>);
    registerScreen("D_AirZL2Form", make<TD_AirZL2Form>);
    registerScreen("D_AirZL3Form", make<TD_AirZL3Form>);
    registerScreen("D_AirZD1Form", make<TD_AirZD1Form>);
    registerScreen("D_AirZD2Form", make<TD_AirZD2Form>);
    registerScreen("D_AirZD3Form", make<TD_AirZD3Form>);
    registerScreen("D_AirSup1Form", make<TD_AirSup1Form>);
    registerScreen("D_AirSup2Form", make<TD_AirSup2Form>);
}

} // namespace korvan
