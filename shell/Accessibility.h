// What a screen reader announces on a screen: every edit takes the caption
// label left of it on its row as its buddy (the label's accelerator letter
// then also moves the focus into the edit), and every focusable control that
// still has no name of its own gets one from its row, its column or its tab;
// a group of choices without a caption is named by the label above it.  A
// message in a screen's red label is announced when it appears, and while
// it shows it describes the field it speaks of.
//
// The program's own top-level windows that are no dialog (the design check,
// the explorer, the help) are windows to a screen reader, named by their
// title; a plain widget would be a filler.
#pragma once

#include <initializer_list>

class QLabel;
class QString;
class QWidget;

namespace korvan {

// One pass over a built screen; safe to run again (it only fills what is
// missing).  The screen's tab pages are passed over again when one is first
// shown, since a page may make its controls then.
void labelControls(QWidget* screen);

// Writes a message into a message label, alerting screen readers to it; an
// empty message clears the label.  Either way the label no longer speaks of
// the field it was tied to.
void showMessage(QLabel* label, const QString& message);
// Ties message labels to the field whose value they refuse: while they show
// text, that text (the labels' messages one after another) is the field's
// accessible description.
void tieMessage(QWidget* field, std::initializer_list<QLabel*> labels);

// What announces a message that appears: an alert event on its label.
// Tests replace it to hear what would be announced (on a platform without a
// screen reader the events go nowhere); null puts the alert back.
using Announcer = void (*)(QLabel* label);
void setAnnouncer(Announcer announcer);

} // namespace korvan
