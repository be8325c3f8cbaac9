#include "UiFont.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QPainter>
#include <QProxyStyle>
#include <QStringList>

namespace korvan {

namespace {

QString& screenFamily()
{
    static QString family = QStringLiteral("Liberation Sans");
    return family;
}

QString& serifFamily()
{
    static QString family = QStringLiteral("Liberation Serif");
    return family;
}

QtMessageHandler previousHandler = nullptr;

// Qt warns about every bitmap face that it cannot measure the side bearings
// of; that says nothing about the program, so keep it out of the output.
void dropBearingWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("Failed to compute left/right minimum bearings")))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
}

// The screen font is a bitmap face without a bold weight, and bitmap faces
// are not emboldened by the font engine.  Bold text is drawn the classic way
// for such faces instead: struck twice, one pixel apart.
class ScreenStyle : public QProxyStyle {
public:
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal,
                      bool enabled, const QString& text,
                      QPalette::ColorRole textRole = QPalette::NoRole) const override
    {
        QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, text, textRole);
        const QFont& font = painter->font();
        if (font.bold() && font.family() == screenFamily() && isBitmapFamily())
            QProxyStyle::drawItemText(painter, rect.translated(1, 0), flags, pal, enabled, text,
                                      textRole);
    }

    static bool isBitmapFamily() { return screenFamily() == QLatin1String("MS Sans Serif"); }
};

} // namespace

void loadScreenFonts()
{
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;
    previousHandler = qInstallMessageHandler(dropBearingWarnings);
    // Debian's fonts-wine ships the faces in a folder fontconfig does not
    // index; add them to the application by hand.  The sans face is taken
    // from its outline copy of the bitmap glyphs: the .fon file marks its
    // faces fixed-pitch, and text set from it comes out monospaced and far
    // wider than the screens' geometry allows.
    // The face holds bitmaps only (13, 16 and 20 pixels), which no font
    // engine scales: on a screen of more device pixels than logical ones its
    // glyphs would come out at their own size, small and strewn along lines
    // laid out for the larger one.  There Liberation Sans stands in.
    const bool scaled = qGuiApp && qGuiApp->devicePixelRatio() > 1.0;
    for (const char* file : {"/usr/share/wine/fonts/ms_sans_serif.ttf"}) {
        if (scaled)
            break;
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
        if (id < 0)
            continue;
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (families.contains(QStringLiteral("MS Sans Serif")))
            screenFamily() = QStringLiteral("MS Sans Serif");
        if (families.contains(QStringLiteral("MS Serif")))
            serifFamily() = QStringLiteral("MS Serif");
    }
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::setStyle(new ScreenStyle);
}

QFont screenFont(bool bold)
{
    QFont font(screenFamily());
    font.setPixelSize(11);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferDefault);
    // The outline stand-in sets a little wider than the bitmap face; narrowed
    // to 92 % its texts fit the boxes the screens' geometry gives them.
    if (screenFamily() != QLatin1String("MS Sans Serif"))
        font.setStretch(92);
    return font;
}

QFont titleFont(int pixelSize, bool bold)
{
    QFont font(serifFamily());
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace korvan

namespace korvan {

void sizeToText(QLabel* label)
{
    label->adjustSize();
    const QFont& font = label->font();
    if (font.bold() && font.family() == QLatin1String("MS Sans Serif"))
        label->resize(label->width() + 1, label->height());
}

} // namespace korvan
