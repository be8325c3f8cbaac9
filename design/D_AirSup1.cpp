#include "D_AirSup1.h"

#include <QLabel>
#include <QLineEdit>

#include "PathTable.h"
#include "RunState.h"

namespace korvan {

namespace {

const LabelRow labels[] = {
    {"TitelLabel1",
     "The actual excess air mass supplied (per litre raw water) by the saturator(s) is:", 88, 120,
     Look::Bold},
    {"TitelLabel2", "(per litre raw water) is:", 88, 136, Look::Bold},
    {"ResultLabel", "Actual excess air mass supplied [in mg/L]:", 128, 172, Look::Navy},
};
const OutputRow outputs[] = {outputOf("ResultOut", 336, 168, results::asup)};
const char* const tabOrder[] = {"NextButton", "BackButton", "HelpButton", "QuitButton",
                                "ResultOut"};

const ScreenDef def = {
    .objectName = "D_AirSup1Form",
    .caption = "Design a new system",
    .helpTopic = 50,
    .labels = labels,
    .outputs = outputs,
    .tabOrder = tabOrder,
    .nextScreen = "D_EndForm",
};

// What the screen shows for the quantity the path did not fix.
struct Shows {
    const char* title1;
    const char* title2;
    const char* result;
    int resultX;
    ResultFormat value;
    int outX;
};

const Shows airSupplied = {
    "The actual excess air mass supplied (per litre raw water) by the saturator(s) is:",
    "",
    "Actual excess air mass supplied [in mg/L]:",
    128,
    results::asup,
    336,
};
const Shows recycleRatio = {
    "The recycle ratio required to deliver the desired amount of excess air",
    "(per litre raw water) is:",
    "Recycle ratio [%]:",
    224,
    results::Rec,
    312,
};

} // namespace

TD_AirSup1Form::TD_AirSup1Form() : DesignResultScreen(def, 1) {}

void TD_AirSup1Form::formShow()
{
    const PathInfo* path = pathByCode(record().DesPath);
    const Shows& s = path && path->fixedAir() ? recycleRatio : airSupplied;
    label("TitelLabel1")->setText(QString::fromUtf8(s.title1));
    label("TitelLabel2")->setText(QString::fromUtf8(s.title2));
    QLabel* result = label("ResultLabel");
    result->setText(QString::fromUtf8(s.result));
    result->adjustSize();
    result->move(s.resultX, result->y());
    QLineEdit* out = edit("ResultOut");
    out->move(s.outX, out->y());
    out->setText(strText(record(), s.value));
    // The report prints the one result for all three cases.
    runState(Road::Design).note({.kind = RunEvent::Kind::AirSupplyShown, .path = 1});
}

} // namespace korvan
