// The start screen: the program's main window, with the title, the notice
// and the disclaimer on three tabs.  Closing it ends the program.
#pragma once

#include <QtGlobal>
#include <optional>
#include <span>

#include "FixedDialog.h"

class QTabWidget;

namespace korvan {

class TStartForm : public FixedDialog {
public:
    TStartForm();
    QTabWidget* tabs() const { return m_tabs; }
    // Start: the start screen gives way to the road choice.
    void start();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QTabWidget* m_tabs;
};

// The title lines as pictures made when the program is built: the tool
// korvan_title_pixels shows the start screen, drawing its title lines live in
// the title face, and keeps what each line's contents show.  Given them, a
// line shows its picture instead, as long as it would look the same: the same
// text in the same font (its face installed), the same place and size in the
// window, one device pixel to a pixel, the same colours and style around it
// (lookKey), and the same font rendering (renderingKey).  Otherwise, or
// without pictures,
// the line is drawn live.  The title face's two sizes then need no font
// engines at start, which cost the start screen more than anything else it
// draws.  The font rendering is read from the user's font configuration
// right after the first frame, which shows the pictures; where it differs,
// the lines are drawn live from the next frame on.
struct TitlePicture {
    const char* text;
    int pixelSize;
    bool bold;
    // The line's contents rectangle, in the window.
    int x, y, width, height;
    // The size the line asks for.
    int hintWidth, hintHeight;
    // The font file the line was drawn from, lookKey() of the line then,
    // and renderingKey() of its font and that file then.
    const char* fontFile;
    quint32 look;
    quint32 rendering;
    // Opaque 0xffRRGGBB, row by row.
    const unsigned int* pixels;
};
void setTitlePictures(std::span<const TitlePicture> pictures);
// What a title line's picture depends on beyond its text, font and place:
// the colours of its palette as it is drawn now, the style, the screen's
// resolution, and whether the desktop's font settings stand over
// fontconfig's.
quint32 lookKey(const QWidget* line);
// How the user's font configuration has a font drawn from a font file at its
// size (antialiasing, hinting, subpixel order, LCD filter, resolution, and
// the font file, which must be the one fontconfig knows the face by).  The
// configuration is read once a run for each font and file.
quint32 renderingKey(const QFont& font, const char* fontFile);
// renderingKey() where the configuration has been read for the font and
// file already, none otherwise.
std::optional<quint32> knownRenderingKey(const QFont& font, const char* fontFile);
// The font file fontconfig gives for a font: what the title lines are drawn
// from (a full match, for the build's tool: too slow for the start).
QByteArray fontFileOf(const QFont& font);
// Whether fontconfig knows a font file, and no other file of the same face:
// only then is a picture drawn from it made.
bool soleFaceFile(const char* fontFile);

// Ends the event loop as soon as the window has painted its first frame:
// the point up to which the cold start is timed.
void quitAfterFirstPaint(QWidget* window);

} // namespace korvan
