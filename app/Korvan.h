// The program's start sequence.
#pragma once

class QApplication;
class QString;
class QImage;

namespace korvan {

// Sets up the application (names, help file, fonts), registers every screen
// of the wizard and creates the start screen and the two report sheets.
// Returns the start screen, shown.
class TStartForm;
TStartForm* startProgram();

// Leaves the start screen for the road choice and opens the case file there
// as Open case… does (a case file named on the command line).
void openCaseArgument(TStartForm* start, const QString& path);

// The window icon built into the program: the 48 × 48 pixel icon of the
// desktop packaging.
QImage windowIconImage();

// The whole program: start, then the event loop until the start screen closes.
int runKorvan(int argc, char** argv);

} // namespace korvan
