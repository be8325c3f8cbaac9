// The window every screen of the program sits in: a fixed-size dialog frame
// without minimise or maximise, centred on the desktop, in the screen font
// and the screens' light palette (Palette.h).
// It has no default (Enter) or cancel (Escape) button: Escape does nothing,
// and Enter on a focused push button presses it.  F1 opens the help topic of
// the focused control or of its nearest ancestor that has one.  A button's
// accelerator presses it at once, once.
#pragma once

#include <QDialog>

#include "Glyphs.h"

class QPushButton;

namespace korvan {

class FixedDialog : public QDialog {
    Q_OBJECT

public:
    // A fixed client area of width × height; resizable gives an ordinary
    // window frame of that outer size instead.
    FixedDialog(const char* objectName, const QString& caption, int width, int height,
                bool resizable = false);

    // A push button in the screen's look: no default or auto-default.  It
    // stands on the screen, or on a page of it.
    QPushButton* addButton(const char* name, const QString& caption, int x, int y, Glyph glyph,
                           int helpTopic = 0, QWidget* page = nullptr);

    // A button of the row of extra buttons under the screen's own controls
    // (y 296, 25 high; Save or Open case, Check, Explore): last in the tab
    // order, after the extra buttons added before it, or after `after` for
    // the first.
    QPushButton* addExtraButton(const char* name, const QString& caption, int x, int width,
                                QWidget* after);

    // The help topic of the control that has the focus, or of its nearest
    // ancestor that has one; 0 when none has.
    int focusedHelpTopic() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool m_centred = false;
    QPushButton* m_lastExtra = nullptr;
};

void setHelpTopic(QWidget* widget, int topic);

} // namespace korvan
