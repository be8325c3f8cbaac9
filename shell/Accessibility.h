// What a screen reader announces on a screen: every edit takes the caption
// label left of it on its row as its buddy (the label's accelerator letter
// then also moves the focus into the edit), and every focusable control that
// still has no name of its own gets one from its row, its column or its tab.
#pragma once

class QWidget;

namespace korvan {

// One pass over a built screen; safe to run again (it only fills what is
// missing).  The screen's tab pages are passed over again when one is first
// shown, since a page may make its controls then.
void labelControls(QWidget* screen);

} // namespace korvan
