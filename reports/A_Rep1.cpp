#include "A_Rep1.h"

#include "A_Rep2.h"
#include "Reports.h"

namespace korvan {

namespace {

// An ordinary resizable window, 610 x 420 outside; its preview and print
// buttons have no accelerator.
const ReportDialogKind traits = {
    .objectName = "A_Rep1Form",
    .sheet = []() -> ReportSheet* { return analysisReport(); },
    .resizable = true,
    .width = 610,
    .height = 420,
    .previewCaption = "Preview",
    .printCaption = "Print",
    .endScreen = "A_EndForm",
    .road = Road::Analysis,
};

} // namespace

TA_Rep1Form::TA_Rep1Form() : ReportDialog(traits) {}

} // namespace korvan
