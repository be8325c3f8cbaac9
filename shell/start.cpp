#include "start.h"

#include <cmath>
#include <cstring>
#include <optional>
#include <sys/stat.h>
#include <vector>

#include <fontconfig/fontconfig.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QFrame>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "FirstPaint.h"
#include "Screens.h"
#include "UiFont.h"

namespace korvan {

namespace {

const char* const noticeText =
    "<p><b>Notice to users</b></p>"
    "<p>Korvan designs new, and analyses existing, packed air saturators for dissolved air "
    "flotation. It is distributed with its help file; open the help from any screen with the "
    "Help button.</p>"
    "<p>Updates of the program and of its help file are published together with each new "
    "version, on the same channel from which this copy was obtained. The version and the date "
    "of the latest update are shown on the Start tab.</p>"
    "<p>Questions about running the program, and reports of results that look wrong, are "
    "welcome: send them, with the values typed on each screen and the printed report of the run, "
    "to the maintainers of the copy you received.</p>";

const char* const disclaimerText =
    "<p><b>Disclaimer</b></p>"
    "<p>This program is provided \"as is\", without warranty of any kind, express or implied, "
    "including but not limited to the warranties of merchantability, fitness for a particular "
    "purpose and non-infringement.</p>"
    "<p>The results are estimates from engineering correlations and simple mass balances. They "
    "do not replace the judgement of a qualified engineer, the checking of a design against the "
    "codes and standards that apply, or measurements on the plant.</p>"
    "<p>In no event shall the authors or distributors be liable for any claim, damages or other "
    "liability arising from the use of the program or of its results.</p>";

QLabel* addLabel(QWidget* parent, const QString& text, int x, int y, const QFont& font)
{
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    label->move(x, y);
    sizeToText(label);
    return label;
}

// Text in one colour, set in the label's palette: a style sheet would do the
// same but costs its own style object, polish and paint path.
void setTextColour(QWidget* widget, QColor colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

std::span<const TitlePicture>& titlePictures()
{
    static std::span<const TitlePicture> pictures;
    return pictures;
}

// The title lines: one line each, centred, on the baseline and at the size
// a label would lay them out on and ask for, but without the label's text
// layout, which for the title faces measures the whole font's side bearings
// from its glyphs (and, in a frame, the width of an "x" for an indent that
// centred text does not use).  The text is measured as it is drawn, by its
// advances alone; the size asked for is that of a label: the text's width
// and height, rounded up to whole pixels.  Where it has a picture of itself
// that looks the same, it shows that instead (TitlePicture).
class TitleLine : public QLabel {
public:
    using QLabel::QLabel;

    QSize sizeHint() const override
    {
        if (const TitlePicture* picture = pictureOfText())
            return QSize(picture->hintWidth, picture->hintHeight);
        const QSizeF text = measured();
        const QMargins frame = contentsMargins();
        return QSize(int(std::ceil(text.width())) + frame.left() + frame.right(),
                     int(std::ceil(text.height())) + frame.top() + frame.bottom());
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::FontChange)
            m_measuredText.clear();
        QLabel::changeEvent(event);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        drawFrame(&painter);
        const QRect r = contentsRect();
        if (const TitlePicture* picture = pictureOfText()) {
            const QPoint at = mapTo(window(), r.topLeft());
            if (QRect(at, r.size()) == QRect(picture->x, picture->y, picture->width, picture->height) &&
                painter.device()->devicePixelRatioF() == 1 && lookKey(this) == picture->look) {
                // Until the font configuration has been read for the line's
                // face, the picture is taken as it is, and the
                // configuration is read just after this frame.
                const std::optional<quint32> rendering = knownRenderingKey(font(), picture->fontFile);
                if (!rendering)
                    checkRenderingAfterFrame();
                if (!rendering || *rendering == picture->rendering) {
                    painter.drawImage(r.topLeft(), QImage(reinterpret_cast<const uchar*>(picture->pixels),
                                                          picture->width, picture->height,
                                                          picture->width * 4, QImage::Format_RGB32));
                    return;
                }
            }
        }
        const QSizeF text = measured();
        const QPointF baseline(r.x() + (r.width() - text.width()) / 2,
                               r.y() + (r.height() - text.height()) / 2 + m_ascent);
        painter.setPen(QPen(palette().brush(foregroundRole()), painter.pen().widthF()));
        painter.drawText(baseline, m_measuredText);
    }

private:
    // Reads how the user's font configuration has the line's face drawn a
    // tenth of a second after the frame being painted is done, and draws
    // the line live if that is not how its picture shows it.  Reading the
    // configuration costs more than the rest of the start screen's first
    // paint, and the frame need not wait for it; a tenth of a second is
    // before one reads the title, and well after the frame is on the screen
    // (a check of no delay would run in the very pass of the event loop
    // that put the frame up, before the loop takes anything else).
    void checkRenderingAfterFrame()
    {
        if (m_check)
            return;
        m_check = new QTimer(this);
        m_check->setSingleShot(true);
        m_check->setInterval(100);
        connect(m_check, &QTimer::timeout, this, [this] {
            m_check->deleteLater();
            m_check = nullptr;
            const TitlePicture* picture = pictureOfText();
            if (!picture || renderingKey(font(), picture->fontFile) != picture->rendering)
                update();
        });
        // Started once the frame is painted and flushed: the rest of the
        // frame may take a while where the machine is slow.
        QMetaObject::invokeMethod(m_check, qOverload<>(&QTimer::start), Qt::QueuedConnection);
    }

    // The picture of this text in this font, if there is one and the face
    // is installed (without it the line is drawn in another face).
    const TitlePicture* pictureOfText() const
    {
        if (devicePixelRatioF() != 1)
            return nullptr;
        for (const TitlePicture& picture : titlePictures())
            if (text() == QLatin1String(picture.text) && font().pixelSize() == picture.pixelSize &&
                font().bold() == picture.bold &&
                font().family() == titleFont(picture.pixelSize, picture.bold).family()) {
                static const bool installed = QFontDatabase::families().contains(font().family());
                return installed ? &picture : nullptr;
            }
        return nullptr;
    }

    // The text's advance and height, measured once for the text and font it
    // has (the layout asks for the size again and again).
    QSizeF measured() const
    {
        if (m_measuredText.isEmpty() || m_measuredText != text()) {
            const QFontMetricsF fm(font());
            m_measuredText = text();
            m_ascent = fm.ascent();
            m_size = QSizeF(fm.horizontalAdvance(m_measuredText), fm.ascent() + fm.descent());
        }
        return m_size;
    }

    mutable QString m_measuredText;
    mutable QSizeF m_size;
    mutable qreal m_ascent = 0;
    QTimer* m_check = nullptr;
};

QTextEdit* addText(QWidget* page, const char* name, const char* html)
{
    auto* edit = new QTextEdit(page);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(40, 20, 521, 300);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit->setFont(screenFont());
    edit->setHtml(QString::fromUtf8(html));
    return edit;
}

} // namespace

TStartForm::TStartForm() : FixedDialog("StartForm", QStringLiteral("Start"), 602, 393)
{
    setFont(screenFont(true));
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("PageControl1"));
    m_tabs->setGeometry(0, 0, 602, 393);

    auto* startPage = new QWidget;
    startPage->setObjectName(QStringLiteral("StartTab"));
    auto* titleBox = new TitleLine(QStringLiteral("KORVAN"), startPage);
    titleBox->setObjectName(QStringLiteral("TitleLabel"));
    titleBox->setFrameStyle(QFrame::Box | QFrame::Plain);
    titleBox->setAlignment(Qt::AlignCenter);
    titleBox->setFont(titleFont(32, false));
    setTextColour(titleBox, QColor(0x00, 0x00, 0x80));
    titleBox->setGeometry(228, 40, 145, 41);

    auto* linesBox = new QFrame(startPage);
    linesBox->setObjectName(QStringLiteral("SubtitleBox"));
    linesBox->setFrameStyle(QFrame::Box | QFrame::Plain);
    linesBox->setGeometry(97, 104, 409, 97);
    auto* linesLayout = new QVBoxLayout(linesBox);
    linesLayout->setContentsMargins(4, 8, 4, 8);
    for (const char* line : {"A PROGRAM FOR THE DESIGN AND ANALYSIS", "OF PACKED SATURATORS",
                             "IN DISSOLVED AIR FLOTATION"}) {
        auto* label = new TitleLine(QString::fromLatin1(line), linesBox);
        label->setFont(titleFont(16, true));
        setTextColour(label, QColor(0x80, 0x00, 0x00));
        label->setAlignment(Qt::AlignCenter);
        linesLayout->addWidget(label);
    }

    addLabel(startPage, QStringLiteral("Developed by the Korvan engineering team"), 100, 240,
             screenFont(true))
        ->setObjectName(QStringLiteral("DeveloperLabel"));
    addLabel(startPage, QStringLiteral("Distributed with the Korvan project's releases"), 100, 260,
             screenFont(true))
        ->setObjectName(QStringLiteral("DistributorLabel"));
    addLabel(startPage, QStringLiteral("Version: 1.0"), 100, 312, screenFont(false))
        ->setObjectName(QStringLiteral("VersionLabel"));
    addLabel(startPage, QStringLiteral("Latest update: 28/07/2000"), 100, 328, screenFont(false))
        ->setObjectName(QStringLiteral("UpdateLabel"));

    QPushButton* quitButton =
        addButton("QuitButton", QStringLiteral("&Quit"), 312, 312, Glyph::Abort, 0, startPage);
    QPushButton* startButton =
        addButton("StartButton", QStringLiteral("Start"), 440, 312, Glyph::Start, 0, startPage);
    connect(startButton, &QPushButton::clicked, this, &TStartForm::start);
    connect(quitButton, &QPushButton::clicked, this, &QWidget::close);

    auto* noticePage = new QWidget;
    noticePage->setObjectName(QStringLiteral("NoticeTab"));
    auto* disclaimerPage = new QWidget;
    disclaimerPage->setObjectName(QStringLiteral("DisclaimerTab"));
    // The two text boxes are made when their tab is first shown: the start
    // screen is up sooner, and what the user types there lasts just as long.
    connect(m_tabs, &QTabWidget::currentChanged, this, [noticePage, disclaimerPage](int index) {
        if (index == 1 && !noticePage->findChild<QTextEdit*>())
            addText(noticePage, "RichEdit1", noticeText)->show();
        if (index == 2 && !disclaimerPage->findChild<QTextEdit*>())
            addText(disclaimerPage, "RichEdit2", disclaimerText)->show();
    });

    m_tabs->addTab(startPage, QStringLiteral("Start"));
    m_tabs->addTab(noticePage, QStringLiteral("Notice"));
    m_tabs->addTab(disclaimerPage, QStringLiteral("Disclaimer"));
    m_tabs->setCurrentIndex(0);
    // Start, then Quit.  Set once the page is in the tabs: putting it there
    // orders its controls afresh.
    setTabOrder(startButton, quitButton);
    startButton->setFocus();
}

void TStartForm::start()
{
    hide();
    transition(nullptr, "DesAnaForm");
}

void setTitlePictures(std::span<const TitlePicture> pictures) { titlePictures() = pictures; }

namespace {

// FNV-1a, four bytes at a time.
struct LookHash {
    quint32 key = 2166136261u;
    void add(quint32 value)
    {
        for (int i = 0; i < 4; ++i) {
            key ^= (value >> (8 * i)) & 0xff;
            key *= 16777619u;
        }
    }
    void add(const QByteArray& bytes)
    {
        add(quint32(bytes.size()));
        for (char c : bytes)
            add(quint32(uchar(c)));
    }
};

// The face of a font file among the fonts fontconfig knows, and whether
// another file has the same face (which Qt might take instead); looked up in
// fontconfig's list, not matched: a match weighs every installed font.
FcPattern* faceOfFile(const char* fontFile, bool* twice)
{
    FcPattern* face = nullptr;
    *twice = false;
    const auto sameFace = [](FcPattern* a, FcPattern* b) {
        FcChar8 *x = nullptr, *y = nullptr;
        if (FcPatternGetString(a, FC_FAMILY, 0, &x) != FcResultMatch ||
            FcPatternGetString(b, FC_FAMILY, 0, &y) != FcResultMatch || FcStrCmp(x, y) != 0)
            return false;
        for (const char* property : {FC_WEIGHT, FC_SLANT, FC_WIDTH}) {
            int p = -1, q = -1;
            FcPatternGetInteger(a, property, 0, &p);
            FcPatternGetInteger(b, property, 0, &q);
            if (p != q)
                return false;
        }
        return true;
    };
    for (FcSetName which : {FcSetSystem, FcSetApplication}) {
        const FcFontSet* set = FcConfigGetFonts(nullptr, which);
        for (int i = 0; set && i < set->nfont && !face; ++i) {
            FcChar8* file = nullptr;
            int index = -1;
            if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch &&
                std::strcmp(reinterpret_cast<const char*>(file), fontFile) == 0 &&
                FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index) == FcResultMatch && index == 0)
                face = set->fonts[i];
        }
    }
    for (FcSetName which : {FcSetSystem, FcSetApplication}) {
        const FcFontSet* set = FcConfigGetFonts(nullptr, which);
        for (int i = 0; face && set && i < set->nfont; ++i)
            *twice = *twice || (set->fonts[i] != face && sameFace(set->fonts[i], face));
    }
    return face;
}

// How the font engine will draw a font's glyphs from a font file, as the
// user's font configuration has it for the face at that size: antialiasing,
// hinting and its style, the subpixel order, the LCD filter, the resolution,
// and the file itself (its size and time, which a font update changes).  Qt
// asks fontconfig the same for the file when it sets up the face's font
// engine.  A file that fontconfig does not know, or one whose face another
// file has too, gives a key of its own, which no picture is made with
// (soleFaceFile).
std::optional<quint32> renderingKey(const QFont& font, const char* fontFile, bool readConfiguration)
{
    struct Known {
        QString family;
        int pixelSize;
        bool bold;
        QByteArray file;
        quint32 key;
    };
    // The user's configuration is read once per run, as Qt does.
    static std::vector<Known> known;
    for (const Known& k : known)
        if (k.family == font.family() && k.pixelSize == font.pixelSize() && k.bold == font.bold() &&
            k.file == fontFile)
            return k.key;
    if (!readConfiguration)
        return std::nullopt;

    LookHash hash;
    hash.add(QByteArray(fontFile));
    bool twice = false;
    FcPattern* face = faceOfFile(fontFile, &twice);
    hash.add(face ? 1u : 0u);
    hash.add(twice ? 1u : 0u);
    if (face && !twice) {
        FcPattern* pattern = FcPatternCreate();
        const QByteArray family = font.family().toUtf8();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.constData()));
        FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(fontFile));
        FcPatternAddInteger(pattern, FC_INDEX, 0);
        FcPatternAddDouble(pattern, FC_PIXEL_SIZE, font.pixelSize());
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        if (FcPattern* match = FcFontRenderPrepare(nullptr, pattern, face)) {
            // Each value, or 0 where the match has none.
            for (const char* property :
                 {FC_ANTIALIAS, FC_HINTING, FC_AUTOHINT, FC_EMBOLDEN, FC_EMBEDDED_BITMAP}) {
                FcBool value = FcDontCare;
                const bool has = FcPatternGetBool(match, property, 0, &value) == FcResultMatch;
                hash.add(has ? quint32(value) + 1 : 0);
            }
            for (const char* property : {FC_HINT_STYLE, FC_RGBA, FC_LCD_FILTER}) {
                int value = 0;
                const bool has = FcPatternGetInteger(match, property, 0, &value) == FcResultMatch;
                hash.add(has ? quint32(value) + 1 : 0);
            }
            double dpi = 0;
            const bool hasDpi = FcPatternGetDouble(match, FC_DPI, 0, &dpi) == FcResultMatch;
            hash.add(hasDpi ? quint32(std::lround(dpi * 100)) : 0);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
        struct stat info {};
        if (stat(fontFile, &info) == 0) {
            hash.add(quint32(info.st_size));
            hash.add(quint32(info.st_mtime));
        }
    }
    known.push_back({font.family(), font.pixelSize(), font.bold(), QByteArray(fontFile), hash.key});
    return hash.key;
}

// On X, Qt takes the desktop's own font settings (the X resources
// Xft.antialias, Xft.hintstyle, Xft.rgba) over fontconfig's under these
// desktops; the pictures were not made with them.
bool desktopFontSettings()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return false;
    const QByteArray desktop =
        qgetenv("XDG_CURRENT_DESKTOP").toUpper() + ':' + qgetenv("DESKTOP_SESSION").toUpper();
    for (const char* name : {"GNOME", "UNITY", "XFCE"})
        if (desktop.contains(name))
            return true;
    return false;
}

} // namespace

QByteArray fontFileOf(const QFont& font)
{
    FcPattern* pattern = FcPatternCreate();
    const QByteArray family = font.family().toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.constData()));
    FcPatternAddDouble(pattern, FC_PIXEL_SIZE, font.pixelSize());
    FcPatternAddInteger(pattern, FC_WEIGHT, font.bold() ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    QByteArray file;
    FcChar8* name = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &name) == FcResultMatch)
        file = reinterpret_cast<const char*>(name);
    if (match)
        FcPatternDestroy(match);
    return file;
}

bool soleFaceFile(const char* fontFile)
{
    bool twice = false;
    return faceOfFile(fontFile, &twice) && !twice;
}

quint32 lookKey(const QWidget* line)
{
    // The colours of the palette's group the line is drawn in, the style's
    // name, the screen's resolution, and whether the desktop's font
    // settings stand over fontconfig's.
    LookHash hash;
    const QPalette& palette = line->palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role)
        if (role != QPalette::NoRole)
            hash.add(palette.color(palette.currentColorGroup(), QPalette::ColorRole(role)).rgba());
    for (QChar c : line->style()->name())
        hash.add(c.unicode());
    hash.add(quint32(std::lround(line->logicalDpiX() * 100)));
    hash.add(quint32(std::lround(line->logicalDpiY() * 100)));
    hash.add(desktopFontSettings());
    return hash.key;
}

quint32 renderingKey(const QFont& font, const char* fontFile) { return *renderingKey(font, fontFile, true); }

std::optional<quint32> knownRenderingKey(const QFont& font, const char* fontFile)
{
    return renderingKey(font, fontFile, false);
}

void quitAfterFirstPaint(QWidget* window)
{
    QCoreApplication::instance()->installEventFilter(new FirstPaint(window));
}

void TStartForm::closeEvent(QCloseEvent* event)
{
    event->accept();
    endProgram();
}

} // namespace korvan
