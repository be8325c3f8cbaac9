// The colours of the program's windows.  The screens' fixed colours (navy
// labels, red messages, the maroon title) were chosen for a light
// button-face background; every window of the program keeps that light
// palette, whatever the desktop's theme, so that they stay readable under a
// dark one too.
#pragma once

#include <QPalette>

namespace korvan {

// The light palette of the screens: button face #efefef, black text on white
// fields.  Every role of every colour group is set, so that nothing of the
// desktop's palette shows through, not even after it changes.
const QPalette& screenPalette();

} // namespace korvan
