// Driving the screens of both roads in a test the way a user does: screens
// opened by the wizard's transition, text typed into edits and left with
// Tab, buttons clicked; and the run-record states the screens start from.
#pragma once

#include <QString>
#include <QStringList>

#include "GlobalVar.h"
#include "TypicalRecords.h"

class QWidget;

namespace korvan {
class WizardScreen;
}

namespace korvan::test {

// Fonts, recorders, every screen of the program and the report sheets; once.
void setUpRoads();

// A fresh run record (every field 0).
void freshRecord();
// enterConditions(), enterAirSupply(), enterPacking(): TypicalRecords.h.

// Opens a screen by the transition and waits until it is the active window.
WizardScreen* open(const char* screenName);
// The one window that is visible now (a wizard screen or a dialog), or null.
QWidget* shownWindow();
// The one wizard screen that is visible now, or null.
WizardScreen* current();
// The visible screen, which must be the named one.
WizardScreen* expectScreen(const char* screenName);

// Clicks into the edit, replaces its text by typing and leaves it with Tab;
// queued focus returns are delivered before it returns.
void typeInto(WizardScreen* screen, const char* edit, const QString& text);
// Clicks a button; returns the wizard screen visible afterwards (null when
// the window shown is no wizard screen).
WizardScreen* press(QWidget* screen, const char* button);
// Lets queued events (focus returns, fault messages) happen.
void settle();

// In the open report dialog of that name, types the project name and
// presses Print, the print dialog confirmed and pointed at a PDF file of
// that path; whether the dialog was open.
bool printFromDialog(const char* dialogName, const QString& pdf, const QString& projectName);
// The text of a PDF file as pdftotext lays it out.
QString pdfLayoutText(const QString& pdf);
// The same, one text per page.
QStringList pdfPages(const QString& pdf);

// A caption of the analysis report, and of the design report, as their
// run states give them now.
QString sheet(const char* label);
QString designSheetText(const char* label);

} // namespace korvan::test
