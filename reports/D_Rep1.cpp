#include "D_Rep1.h"

#include "D_Rep2.h"
#include "Reports.h"

namespace korvan {

namespace {

// A fixed dialog frame of the standard client area.
const ReportDialogKind traits = {
    .objectName = "D_Rep1Form",
    .sheet = []() -> ReportSheet* { return designReport(); },
    .resizable = false,
    .width = 602,
    .height = 393,
    .previewCaption = "Pre&view",
    .printCaption = "&Print",
    .endScreen = "D_EndForm",
    .road = Road::Design,
};

} // namespace

TD_Rep1Form::TD_Rep1Form() : ReportDialog(traits) {}

} // namespace korvan
