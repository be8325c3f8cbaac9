#include "D_SatDes1.h"

#include <QRadioButton>

#include "DesignPaths.h"
#include "RunState.h"
#include "RadioGroup.h"
#include "Screens.h"

namespace korvan {

namespace {

const char* const recycleItems[] = {"Design for a fixed recycle ratio",
                                    "Design for a fixed air requirement"};
const char* const saturatorItems[] = {
    "Design for a fixed saturator efficiency and fixed hydraulic loading",
    "Design for a fixed saturator efficiency and saturator diameter",
    "Design for a fixed packing depth and fixed hydraulic loading",
    "Design for a fixed packing depth and fixed saturator diameter"};

const LabelRow labels[] = {
    {"Label1",
     "Choose from the options below on which parameters the design of the recycle system ", 80,
     48},
    {"Label2", "and the saturator will be based:", 80, 64},
};
const RadioRow radios[] = {
    {"RecOptions", 112, 96, 193, 65, recycleItems, 0, "Recycle system"},
    {"SatOptions", 112, 184, 353, 121, saturatorItems, 0, "Saturator"},
};
const char* const tabOrder[] = {"RecOptions", "SatOptions", "NextButton",
                                "BackButton", "HelpButton", "QuitButton"};

const ScreenDef def = {
    .objectName = "D_SatDes1Form",
    .caption = "Design a new system",
    .helpTopic = 400,
    .labels = labels,
    .radios = radios,
    .tabOrder = tabOrder,
    .firstFocus = "RecOptions",
    .backScreen = "D_MaxAirSol2Form",
};

} // namespace

TD_SatDes1Form::TD_SatDes1Form() : WizardScreen(def)
{
    RadioGroup* recycle = radio("RecOptions");
    for (int i = 0; i < recycle->count(); ++i)
        connect(recycle->item(i), &QRadioButton::toggled, this, [this] { offerBuiltPaths(); });
    offerBuiltPaths();
}

void TD_SatDes1Form::offerBuiltPaths()
{
    RadioGroup* recycle = radio("RecOptions");
    RadioGroup* saturator = radio("SatOptions");
    for (int r = 0; r < recycle->count(); ++r) {
        bool any = false;
        for (int s = 0; s < saturator->count(); ++s)
            any = any || pathBuilt(pathFor(r, s));
        recycle->setItemEnabled(r, any);
    }
    const int r = recycle->itemIndex();
    for (int s = 0; s < saturator->count(); ++s)
        saturator->setItemEnabled(s, pathBuilt(pathFor(r, s)));
}

void TD_SatDes1Form::next()
{
    const PathInfo& path =
        pathFor(radio("RecOptions")->itemIndex(), radio("SatOptions")->itemIndex());
    if (!pathBuilt(path))
        return;
    // The report's case rows follow the path: those another path filled
    // differently start afresh.
    runState(Road::Design).note({.kind = RunEvent::Kind::PathChosen, .path = path.desPath()});
    // The screen goes first; its groups are read while it still exists.
    leaveScreen(this);
    transition(nullptr, path.screens[0]);
}

} // namespace korvan
