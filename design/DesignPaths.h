// The eight design paths.  A path is three choices (fixed recycle ratio or
// air requirement; fixed efficiency or packing depth; loadings or diameters)
// and a few quirks of its own.  Its code DesPath, its result screen, the
// geometry step, the case rows, the derived row, the report labels and the
// designer marks all follow from the choices; the three family screens
// (PathScreens.h) are built from this table.
#pragma once

#include <span>

#include "DesignChains.h"

namespace korvan {

struct DesignPath {
    const char* name;      // "RecnsL"
    DesignChoice choice;
    int desPath;           // the code Next of screen 3 sets
    // The three screens of the path: inputs, packing, results.
    const char* screens[3];
    // Quirks of the inputs screen.
    const char* inputsCaption = "Design a new system";
    int recycleLength = 4;          // typed length of RecIn or areqIn
    int nSatLength = 1;             // typed length of NSatIn
    bool volumeLastInTabs = false;  // VreqOut after Quit rather than before it
    bool liveLastCase = false;      // the Case 3 input is checked on every change
    // Quirks of the results screen.
    const char* resultsHeading =
        "Based on the input parameter the saturator data are as following:";
    bool resultsTypable = false;    // the results other than the concentrations take typing
};

// Every path of the design road, in DesPath order.
std::span<const DesignPath* const> designPaths();
// The path of that name ("RecnsL"); an unknown name stops the program.
const DesignPath& designPath(const char* name);

// The path chosen by the two groups of D_SatDes1Form (recycle item 0 or 1,
// saturator item 0 to 3).
const DesignPath& pathFor(int recycleItem, int saturatorItem);
// A path is in the program once its screens are registered.
bool pathBuilt(const DesignPath& path);
// The path of a DesPath code 1..8; null for another code.
const DesignPath* pathOfCode(int desPath);

// Which result screen a path leads to.
const char* resultScreen(const DesignPath& path);

} // namespace korvan
