// The design paths as the design screens show them.  What a path is (its
// code, choices, screens and report rows) is the core's path table
// (PathTable.h); here are only the few points in which the screens of one
// path part from those of its family, and the choice of D_SatDes1Form.
#pragma once

#include "PathTable.h"

namespace korvan {

struct PathQuirks {
    // The inputs screen.
    const char* inputsCaption = "Design a new system";
    int recycleLength = 4;          // typed length of RecIn or areqIn
    int nSatLength = 1;             // typed length of NSatIn
    bool volumeLastInTabs = false;  // VreqOut after Quit rather than before it
    bool liveLastCase = false;      // the Case 3 input is checked on every change
    // The results screen.
    const char* resultsHeading =
        "Based on the input parameter the saturator specifications are as following:";
    bool resultsTypable = false;    // the results other than the concentrations take typing
};
const PathQuirks& quirksOf(const PathInfo& path);

// The path chosen by the two groups of D_SatDes1Form (recycle item 0 or 1,
// saturator item 0 to 3).
const PathInfo& pathFor(int recycleItem, int saturatorItem);
// A path is in the program once its screens are registered.
bool pathBuilt(const PathInfo& path);

} // namespace korvan
