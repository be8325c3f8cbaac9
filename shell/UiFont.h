// The fonts of the screens, chosen once for the whole program.
#pragma once

#include <QFont>

class QLabel;

namespace korvan {

// Loads the screen fonts into the application (call once, after the
// application object exists).  The screens use "MS Sans Serif" at 11 pixels;
// where that bitmap font is not installed, or where the screen has more
// device pixels than logical ones (it cannot be scaled), Liberation Sans at
// 11 pixels.
void loadScreenFonts();

QFont screenFont(bool bold = false);
// Whether text in the font is drawn struck twice: the bold of the bitmap
// screen face, which has no bold glyphs of its own.
bool struckTwice(const QFont& font);
// Sizes a label to its text, leaving room for the second stroke of bold
// bitmap text.
void sizeToText(QLabel* label);

// The serif face of the start screen's title lines, at a pixel size.
QFont titleFont(int pixelSize, bool bold);

} // namespace korvan
