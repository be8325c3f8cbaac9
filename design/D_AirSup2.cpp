#include "D_AirSup2.h"

#include <QLabel>
#include <QLineEdit>

#include "PathTable.h"
#include "RunState.h"

namespace korvan {

namespace {

const LabelRow labels[] = {
    {"TitelLabel1", "The recycle ratio required to deliver the desired amount of excess air", 120,
     128, Look::Bold, 392, 16},
    {"TitelLabel2", "(per litre raw water) is:", 120, 144, Look::Bold},
    {"ResultLabel1", "Hydraulic loading:", 224, 168, Look::Navy},
    {"ResultLabel31", "", 328, 168, Look::Navy, 32, 14},
    {"ResultLabel32", "", 376, 168, Look::Navy, 32, 14},
    {"ResultLabel33", "", 424, 168, Look::Navy, 32, 14},
    {"UnitLabel", "kg/m2s", 456, 168, Look::Navy},
    {"ResultLabel2", "Actual excess air mass supplied [in mg/L]:", 112, 188, Look::Navy},
};
const OutputRow outputs[] = {
    outputOf("Result1Out", 312, 184, withField(results::asup, cases::asup[0])),
    outputOf("Result2Out", 360, 184, withField(results::asup, cases::asup[1])),
    outputOf("Result3Out", 408, 184, withField(results::asup, cases::asup[2])),
};
const char* const tabOrder[] = {"NextButton", "BackButton", "HelpButton", "QuitButton",
                                "Result1Out", "Result2Out", "Result3Out"};

const ScreenDef def = {
    .objectName = "D_AirSup2Form",
    .caption = "Design of a new system",
    .helpTopic = 50,
    .labels = labels,
    .outputs = outputs,
    .tabOrder = tabOrder,
    .nextScreen = "D_EndForm",
};

// The case headings stand in boxes as wide as the gap to the next heading.
const char* const resultNames[] = {"Result1Out", "Result2Out", "Result3Out"};
const char* const headingNames[] = {"ResultLabel31", "ResultLabel32", "ResultLabel33"};

} // namespace

TD_AirSup2Form::TD_AirSup2Form() : DesignResultScreen(def, 2) {}

void TD_AirSup2Form::formShow()
{
    const Global_Var& g = record();
    const PathInfo* path = pathByCode(g.DesPath);
    const bool recycle = path && path->fixedAir();
    const bool diameters = path && !path->givenLoadings();
    const char* resultText = recycle ? "Recycle ratio [%]:" : "Actual excess air mass supplied [in mg/L]:";
    // For the air supplied the bold heading repeats the row's label.
    label("TitelLabel1")->setText(QString::fromUtf8(
        recycle ? "The recycle ratio required to deliver the desired amount of excess air"
                : resultText));
    label("TitelLabel2")->setText(recycle ? QStringLiteral("(per litre raw water) is:") : QString());
    QLabel* heading = label("ResultLabel1");
    heading->setText(diameters ? QStringLiteral("Saturator diameter:")
                               : QStringLiteral("Hydraulic loading:"));
    heading->adjustSize();
    label("UnitLabel")->setText(diameters ? QStringLiteral("m") : QStringLiteral("kg/m2s"));
    QLabel* row = label("ResultLabel2");
    row->setText(QString::fromUtf8(resultText));
    row->adjustSize();
    row->move(recycle ? 208 : 112, row->y());
    // The recycle ratio each case needs is shown as the recycle ratio is.
    const ResultFormat& shown = recycle ? results::Rec : results::asup;
    for (int i = 0; i < 3; ++i) {
        const TextField heading = diameters ? cases::DSatText[i] : cases::LText[i];
        QLabel* h = label(headingNames[i]);
        h->setText(QString::fromStdString(g.*heading));
        edit(resultNames[i])->setText(
            strText(g, withField(shown, recycle ? cases::r[i] : cases::asup[i])));
    }
    runState(Road::Design).note({.kind = RunEvent::Kind::AirSupplyShown, .path = 2});
}

} // namespace korvan
