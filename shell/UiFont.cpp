#include "UiFont.h"

#include <QApplication>
#include <QPaintEngine>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QPainter>
#include <QProxyStyle>
#include <QStringList>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>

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

bool isBitmapFamily() { return screenFamily() == QLatin1String("MS Sans Serif"); }

// The screen font is a bitmap face without a bold weight, and bitmap faces
// are not emboldened by the font engine: asked for bold, it draws the very
// glyphs, with the very advances, of the regular weight.  Bold text is drawn
// the classic way for such faces instead: struck twice, one pixel apart.
class ScreenStyle : public QProxyStyle {
public:
    // A tab widget's frame is drawn in bands of rows, one device pixel to a
    // pixel.  Drawn whole, each of its lines is one span a row, and the
    // raster engine hands a fill of so many spans to worker threads, which
    // it starts for the first frame there is (five threads in the start
    // screen's first paint, a millisecond or more on a busy machine).  In
    // bands of fewer rows the very pixels are drawn on the one thread.  (At
    // a scale of 2 the frame's lines are drawn otherwise, and a band's edge
    // would show.)
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override
    {
        if (element != PE_FrameTabWidget || !painter->paintEngine() ||
            painter->paintEngine()->type() != QPaintEngine::Raster ||
            painter->device()->devicePixelRatioF() != 1) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        // The engine shares out a fill of 96 spans or more; the frame's
        // two upright lines and its edges stay under that in 40 rows.
        constexpr int band = 40;
        const QRect& r = option->rect;
        for (int top = r.top(); top <= r.bottom(); top += band) {
            painter->save();
            painter->setClipRect(QRect(r.left(), top, r.width(), band), Qt::IntersectClip);
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            painter->restore();
        }
    }

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal,
                      bool enabled, const QString& text,
                      QPalette::ColorRole textRole = QPalette::NoRole) const override
    {
        QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, text, textRole);
        if (struckTwice(painter->font()))
            QProxyStyle::drawItemText(painter, rect.translated(1, 0), flags, pal, enabled, text,
                                      textRole);
    }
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

// The bold screen font of the bitmap face is its regular weight with a mark
// that the style strikes twice: an absolute letter spacing of 0, which moves
// no glyph.  Asking Qt for the bold weight would only set up a second font
// engine, at some millions of instructions, for the same glyphs.  Both fonts
// state their letter spacing, so that neither takes the other's from a
// parent widget.
QFont screenFont(bool bold)
{
    QFont font(screenFamily());
    font.setPixelSize(11);
    font.setStyleStrategy(QFont::PreferDefault);
    if (isBitmapFamily()) {
        // The face positions no glyph (its positioning table is empty), and
        // the only ligatures it has turn "..." and "TM" into single glyphs,
        // which text the user types should not become.  Set glyph by glyph
        // by their advances, its text comes out as the shaper would lay it
        // out otherwise, without the shaper's cost at every layout.
        font.setStyleStrategy(QFont::PreferNoShaping);
        font.setBold(false);
        if (bold)
            font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
        else
            font.setLetterSpacing(QFont::PercentageSpacing, 100);
    } else {
        font.setBold(bold);
        // The outline stand-in sets a little wider than the bitmap face;
        // narrowed to 92 % its texts fit the boxes the screens' geometry
        // gives them.
        font.setStretch(92);
    }
    return font;
}

bool struckTwice(const QFont& font)
{
    return isBitmapFamily() && font.family() == screenFamily() && !font.bold() &&
           font.letterSpacingType() == QFont::AbsoluteSpacing && font.letterSpacing() == 0;
}

QFont titleFont(int pixelSize, bool bold)
{
    QFont font(serifFamily());
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    // Stated, so that the title is shaped (kerned) although the screen font
    // of the window around it is not.
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

} // namespace korvan

namespace korvan {

namespace {

// A label of one line of plain text, with nothing around the text: no
// margin, indent, frame or buddy.
bool isBareTextLine(const QLabel* label)
{
    return !label->wordWrap() && label->margin() == 0 && label->indent() <= 0 &&
           label->frameWidth() == 0 && label->contentsMargins().isNull() && !label->buddy() &&
           label->minimumSize().isNull() &&
           (label->textFormat() == Qt::PlainText ||
            (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text())));
}

} // namespace

void sizeToText(QLabel* label)
{
    label->ensurePolished();
    QSize size;
    if (isBareTextLine(label)) {
        // The size a label asks for such a text: its bounding box, set from
        // the left at a width of 2000 pixels.  The label itself lays its
        // text out three times (for its minimum size too); once will do.
        const int flags = QStyle::visualAlignment(label->layoutDirection(), label->alignment()) &
                          ~(Qt::AlignVCenter | Qt::AlignHCenter);
        size = QFontMetrics(label->font())
                   .boundingRect(0, 0, 2000, 2000, flags | Qt::TextExpandTabs, label->text())
                   .size();
    } else {
        size = label->sizeHint();
    }
    if (struckTwice(label->font()))
        size.rwidth() += 1;
    label->resize(size);
}

} // namespace korvan
