#include "Palette.h"

namespace korvan {

namespace {

QPalette makeScreenPalette()
{
    const QColor face(0xef, 0xef, 0xef);
    const QColor black(0x00, 0x00, 0x00);
    const QColor white(0xff, 0xff, 0xff);
    const QColor greyedText(0xbe, 0xbe, 0xbe);

    QPalette p;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool off = group == QPalette::Disabled;
        p.setColor(group, QPalette::Window, face);
        p.setColor(group, QPalette::WindowText, off ? greyedText : black);
        p.setColor(group, QPalette::Base, off ? face : white);
        p.setColor(group, QPalette::AlternateBase, QColor(0xf7, 0xf7, 0xf7));
        p.setColor(group, QPalette::Text, off ? greyedText : black);
        p.setColor(group, QPalette::PlaceholderText, QColor(0x00, 0x00, 0x00, 0x80));
        p.setColor(group, QPalette::Button, face);
        p.setColor(group, QPalette::ButtonText, off ? greyedText : black);
        p.setColor(group, QPalette::BrightText, white);
        p.setColor(group, QPalette::Light, white);
        p.setColor(group, QPalette::Midlight, QColor(0xca, 0xca, 0xca));
        p.setColor(group, QPalette::Mid, QColor(0xb8, 0xb8, 0xb8));
        p.setColor(group, QPalette::Dark, off ? greyedText : QColor(0x9f, 0x9f, 0x9f));
        p.setColor(group, QPalette::Shadow, off ? QColor(0xb1, 0xb1, 0xb1) : QColor(0x76, 0x76, 0x76));
        p.setColor(group, QPalette::Highlight, off ? QColor(0x91, 0x91, 0x91) : QColor(0x30, 0x8c, 0xc6));
        p.setColor(group, QPalette::HighlightedText, white);
        p.setColor(group, QPalette::Link, QColor(0x00, 0x00, 0xff));
        p.setColor(group, QPalette::LinkVisited, QColor(0xff, 0x00, 0xff));
        p.setColor(group, QPalette::ToolTipBase, QColor(0xff, 0xff, 0xdc));
        p.setColor(group, QPalette::ToolTipText, black);
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        p.setColor(group, QPalette::Accent, p.color(group, QPalette::Highlight));
#endif
    }
    // Any role the list above does not name still comes from here, not from
    // the desktop.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            if (role != QPalette::NoRole)
                p.setBrush(group, QPalette::ColorRole(role), p.brush(group, QPalette::ColorRole(role)));
    return p;
}

} // namespace

const QPalette& screenPalette()
{
    static const QPalette palette = makeScreenPalette();
    return palette;
}

} // namespace korvan
