// Build tool: writes the window icon's pixels as a C++ table, so that the
// program shows its icon without decoding a PNG at start (the image reader
// looks through the image format plug-ins before it decodes anything).
//   korvan_icon_pixels ICON.png OUT.h
#include <QImage>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: korvan_icon_pixels ICON.png OUT.h\n");
        return 2;
    }
    const QImage icon = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32);
    if (icon.isNull()) {
        std::fprintf(stderr, "korvan_icon_pixels: cannot read %s\n", argv[1]);
        return 1;
    }
    std::FILE* out = std::fopen(argv[2], "w");
    if (!out) {
        std::fprintf(stderr, "korvan_icon_pixels: cannot write %s\n", argv[2]);
        return 1;
    }
    std::fprintf(out, "// Made by korvan_icon_pixels from %s.\n#pragma once\n\n", argv[1]);
    std::fprintf(out, "namespace korvan::windowicon {\n\nconstexpr int width = %d;\nconstexpr int height = %d;\n",
                 icon.width(), icon.height());
    std::fprintf(out, "// Unpremultiplied 0xAARRGGBB, row by row.\nconstexpr unsigned int pixels[] = {\n");
    for (int y = 0; y < icon.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(icon.constScanLine(y));
        for (int x = 0; x < icon.width(); ++x)
            std::fprintf(out, "%s0x%08x,", x % 8 ? " " : "\n    ", line[x]);
    }
    std::fprintf(out, "\n};\n\n} // namespace korvan::windowicon\n");
    return std::fclose(out) == 0 ? 0 : 1;
}
