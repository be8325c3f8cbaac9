// What both report test programs set up: the program's fonts and sheets, and
// recorders in place of everything that would block or end the run (the help
// viewer, the fault box, the end of the program).
#pragma once

#include "Reports.h"
#include "Screens.h"
#include "TestSupport.h"

namespace korvan::test {

inline void setUpReportTests()
{
    setUpScreens();
    createReportSheets();
    registerReportScreens();
}

} // namespace korvan::test
