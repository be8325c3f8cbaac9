// The printing code of the report sheets as a module (korvan_print.so,
// Modules.h): the printer, the PDF writer, the print preview and the print
// dialog, the one part of the program linked to Qt's print support, loaded
// the first time a sheet is previewed, printed or written as PDF.
//
// The module knows nothing of the sheets: it is handed the sheet's title, a
// painter of its pages, and the program's way of running a modal dialog.
#pragma once

#include <QString>
#include <functional>

#include "ModuleBuild.h"

class QDialog;
class QPainter;
class QPalette;
class QPrinter;
class QWidget;

namespace korvan {

struct PrintJob {
    // The print job's and the PDF's document title.
    QString title;
    // The pages, painted in turn on one painter whose device's origin is the
    // paper's top-left corner.
    int pages = 1;
    // On A4 landscape in place of portrait.
    bool landscape = false;
    std::function<void(QPainter& painter, int page)> paint;
};

// Runs a modal dialog on the heap and destroys it (the screens' runModal).
using ModalRunner = int (*)(QDialog* dialog);
// Asks for the printer; returns whether the user confirmed.
using PrinterChooser = std::function<bool(QPrinter& printer, QWidget* parent)>;

struct PrintModule {
    ModuleHeader header;
    // Sets the printer to the sheets' settings (A4 portrait or landscape, full page, 1
    // copy, no duplex, all pages, paper bin automatic, named by the title),
    // then prints the pages once; whether it printed.
    bool (*print)(QPrinter& printer, const PrintJob& job);
    // The pages as a PDF file, without any dialog.
    bool (*writePdf)(const QString& path, const PrintJob& job);
    // The print preview of the pages, in that palette; returns when closed.
    void (*preview)(QWidget* parent, const PrintJob& job, const QPalette& palette, ModalRunner runModal);
    // Asks for the printer (with the chooser, or else the print dialog, which
    // offers pdfFile for printing to a file), then prints; whether it did.
    bool (*printWithDialog)(QWidget* parent, const PrintJob& job, const PrinterChooser& chooser,
                            const QString& pdfFile, ModalRunner runModal);
};

} // namespace korvan

// The module's one exported function.
extern "C" const korvan::ModuleHeader* korvan_print_module();
