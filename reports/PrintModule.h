// The printing code of the report sheets: the printer, the print preview and
// the print dialog.  It lives in a module of its own (korvan_print.so), the
// one part of the program linked to Qt's print support, which is loaded the
// first time a sheet is previewed, printed or written as PDF: loading that
// library at start would cost the start screen as much as a third of its
// first paint, for the one screen in a run that prints.
//
// The module knows nothing of the sheets: it is handed the sheet's name and
// a painter of its page, and the program's way of running a modal dialog.
// Both sides are built from this header in the same build; the module is
// taken only if it was built from the same header version.
#pragma once

#include <functional>

class QDialog;
class QPainter;
class QPrinter;
class QString;
class QWidget;

namespace korvan {

// Paints the page on a painter whose device's origin is the paper's corner
// (and a second page after it, where the report has one).
using PagePainter = std::function<void(QPainter& painter)>;
// Runs a modal dialog on the heap and destroys it (the program's runModal).
using ModalRunner = int (*)(QDialog* dialog);
// Asks for the printer; returns whether the user confirmed.  Empty: the
// print dialog.
using PrinterChooser = std::function<bool(QPrinter& printer, QWidget* parent)>;

struct PrintModule {
    // Raised whenever a function below changes, is added or changes meaning.
    static constexpr int version = 1;
    int builtVersion;

    // Sets a printer to a sheet's settings: A4 portrait, full page, no
    // margins of the printer's own, 1 copy, no duplex, all pages, paper bin
    // automatic, the document named after the sheet.
    void (*configure)(QPrinter& printer, const QString& docName);
    // Configures the printer and prints the page once; whether it printed.
    bool (*print)(QPrinter& printer, const QString& docName, const PagePainter& paint);
    // The page as a one-page PDF file, without any dialog.
    bool (*writePdf)(const QString& path, const QString& docName, const PagePainter& paint);
    // The print preview of the page; returns when it is closed.
    void (*preview)(QWidget* parent, const QString& docName, const PagePainter& paint,
                    ModalRunner runModal);
    // Asks for the printer (with the chooser, or the print dialog), then
    // prints the page once; whether it printed.
    bool (*printWithDialog)(QWidget* parent, const QString& docName, const PagePainter& paint,
                            const PrinterChooser& chooser, ModalRunner runModal);
};

} // namespace korvan

// The one symbol the module exports.
extern "C" const korvan::PrintModule* korvanPrintModule();
