// Build tool: shows the start screen as the program does, with its title
// lines drawn live in the title face, and writes what each line's contents
// show as a C++ table of pictures (TitlePicture), which the program shows in
// their place: its start then sets up no font engine for the title face.
//   korvan_title_pixels OUT.h      (on the offscreen platform, at scale 1)
// Without the title face on this machine it writes an empty table: the
// program then draws its title lines live.
#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <cstdio>

#include "UiFont.h"
#include "start.h"

using namespace korvan;

namespace {

bool isTitleLine(const QLabel* label)
{
    const QFont font = label->font();
    return font.family() == titleFont(16, false).family() && font.pixelSize() > 0;
}

QByteArray cString(const QString& text)
{
    QByteArray out = "\"";
    for (char c : text.toUtf8()) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + '"';
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: korvan_title_pixels OUT.h\n");
        return 2;
    }
    QApplication app(argc, argv);
    loadScreenFonts();
    TStartForm form;
    form.show();
    form.activateWindow();
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();

    QByteArray tables, entries;
    int n = 0;
    for (QLabel* line : form.findChildren<QLabel*>()) {
        if (!isTitleLine(line))
            continue;
        const QByteArray file = fontFileOf(line->font());
        if (QFontInfo(line->font()).family() != line->font().family() ||
            line->devicePixelRatioF() != 1 || file.isEmpty() || !soleFaceFile(file.constData())) {
            std::fprintf(stderr, "korvan_title_pixels: the title face %s is not installed, or not "
                                 "from one font file alone, or the scale is not 1: no pictures; "
                                 "the title is drawn live\n",
                         qPrintable(line->font().family()));
            tables.clear();
            entries.clear();
            n = 0;
            break;
        }
        const QRect contents = line->contentsRect();
        const QPoint at = line->mapTo(&form, contents.topLeft());
        const QImage picture =
            form.grab(QRect(at, contents.size())).toImage().convertToFormat(QImage::Format_RGB32);
        if (picture.size() != contents.size()) {
            std::fprintf(stderr, "korvan_title_pixels: %s did not draw at its size\n",
                         qPrintable(line->text()));
            return 1;
        }
        tables += QByteArray("constexpr unsigned int pixels") + QByteArray::number(n) + "[] = {";
        for (int y = 0; y < picture.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
            for (int x = 0; x < picture.width(); ++x)
                tables += QByteArray((y * picture.width() + x) % 8 ? " " : "\n    ") + "0x" +
                          QByteArray::number(row[x] | 0xff000000u, 16) + ",";
        }
        tables += "\n};\n";
        const QSize hint = line->sizeHint();
        entries += QByteArray("    {") + cString(line->text()) + ", " +
                   QByteArray::number(line->font().pixelSize()) + ", " +
                   (line->font().bold() ? "true" : "false") + ", " + QByteArray::number(at.x()) + ", " +
                   QByteArray::number(at.y()) + ", " + QByteArray::number(contents.width()) + ", " +
                   QByteArray::number(contents.height()) + ", " + QByteArray::number(hint.width()) +
                   ", " + QByteArray::number(hint.height()) + ", " + cString(QString::fromLocal8Bit(file)) +
                   ", 0x" + QByteArray::number(lookKey(line), 16) + "u, 0x" +
                   QByteArray::number(renderingKey(line->font(), file.constData()), 16) + "u, pixels" +
                   QByteArray::number(n) + "},\n";
        ++n;
    }

    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::fprintf(stderr, "korvan_title_pixels: cannot write %s\n", argv[1]);
        return 1;
    }
    std::fprintf(out, "// Made by korvan_title_pixels: the start screen's title lines as drawn.\n"
                      "#pragma once\n\n#include <span>\n\n#include \"start.h\"\n\n"
                      "namespace korvan::titlepictures {\n\n%s\n",
                 tables.constData());
    if (n)
        std::fprintf(out, "constexpr TitlePicture pictures[] = {\n%s};\n", entries.constData());
    else
        std::fprintf(out, "constexpr std::span<const TitlePicture> pictures;\n");
    std::fprintf(out, "\n} // namespace korvan::titlepictures\n");
    return std::fclose(out) == 0 ? 0 : 1;
}
