// What a PDF of a report sheet shows, read back with poppler's pdftotext and
// pdffonts: the words with their boxes in millimetres from the paper's
// top-left corner, the pages and the fonts.
#pragma once

#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace korvan::test {

struct PdfWord {
    QString text;
    double left, top, right, bottom;  // mm
};

struct PdfText {
    QList<QSizeF> pages;  // mm
    QList<PdfWord> words; // on all pages, in the order pdftotext gives them
    QString error;        // empty when the file was read
};

PdfText readPdf(const QString& path);

// The fonts of the file, without the subset prefix, each with whether it is
// embedded ("LiberationSans yes").
QStringList pdfFonts(const QString& path);

// The words that start within tolerance of a point (mm).
QList<PdfWord> wordsAt(const PdfText& pdf, double left, double top, double tolerance = 0.3);

} // namespace korvan::test
