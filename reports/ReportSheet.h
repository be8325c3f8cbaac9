// A report sheet: one A4 portrait page with one band of named text labels
// and a date field, declared as a table.  The program only ever sets the
// captions of its labels; the sheet lays itself out when the page is
// produced, and offers preview, print (through the print dialog) and a PDF
// file written without any dialog.
//
// The sheet is an object of the application, not a window: it lives for the
// whole run and is never shown as a screen.
#pragma once

#include <QMarginsF>
#include <QObject>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "LabelSheet.h"

class QFont;
class QPainter;
class QPaintDevice;
class QPrinter;
class QWidget;

namespace korvan {

// Arial 10 pt, regular unless the label is bold or underlined.
enum class LabelFont { Regular, Bold, Underlined };

// How a label's box behaves when the page is produced:
//  FitsText  the box takes the width of its caption (never past the next box
//            on its line or the band's edge; a longer text wraps there);
//  Fixed     the box keeps its width and height, a longer text wraps inside
//            and what does not fit the height is not printed;
//  GrowsDown fits text, and the box also grows down to take every line;
//  Date      the date field: fits text, prints the date of the day the page
//            is produced in the system's short date format.
enum class LabelBox { FitsText, Fixed, GrowsDown, Date };

// One label of a sheet; positions and sizes in millimetres from the band's
// top-left corner.
struct SheetLabel {
    const char* name;
    const char* caption;
    double left, top, width, height;
    LabelFont font;
    LabelBox box;
};

struct SheetPage {
    const char* objectName;
    const char* bandName;
    // Page margins in millimetres (left, top, right, bottom) on A4 portrait.
    QMarginsF margins;
    // The band, at the top-left corner inside the margins.
    QSizeF band;
    std::span<const SheetLabel> labels;
};

class ReportSheet : public QObject, public LabelSheet {
    Q_OBJECT

public:
    explicit ReportSheet(const SheetPage& page, QObject* parent = nullptr);

    // A name the sheet has no label of (the date field included) stops the
    // program: the screens rely on the names being right.
    void setCaption(std::string_view name, const QString& text) override;
    QString caption(std::string_view name) const override;

    const SheetPage& page() const { return m_page; }

    // The box a label takes on the page as it would be produced now, in
    // millimetres from the band's top-left corner.
    QRectF box(std::string_view name) const;
    // The text of the date field, as the page would print it now.
    static QString dateText();
    // The face of the sheets: Arial where installed, else Liberation Sans
    // (the same metrics).
    static QFont labelFont(LabelFont look);

    // Sets a printer to the sheet's own settings: A4 portrait, full page (the
    // sheet places its margins itself), 1 copy, no duplex, all pages, paper
    // bin automatic.  The output device and file are left as they are.
    void configure(QPrinter& printer) const;
    // Paints the page on a painter whose device's origin is the paper's
    // top-left corner (a full-page printer, a PDF or an image of the page).
    void paint(QPainter& painter) const;
    // Prints the sheet once, on one page, with its own settings.
    bool print(QPrinter& printer) const;
    // Writes the sheet as a one-page PDF file, without any dialog.
    bool writePdf(const QString& path) const;
    // Opens the print preview on the sheet; returns when it is closed.
    void preview(QWidget* parent) const;
    // Asks for the printer with the print dialog, then prints the sheet once;
    // prints nothing when the dialog is cancelled.  Returns whether it printed.
    bool printWithDialog(QWidget* parent) const;

    // The print dialog, replaceable so a test can confirm it (and point the
    // printer at a PDF file) or cancel it without a window.  It returns
    // whether the user confirmed.
    using PrintDialogRunner = std::function<bool(QPrinter& printer, QWidget* parent)>;
    static void setPrintDialogRunner(PrintDialogRunner runner);

private:
    struct Placed;
    std::vector<Placed> layOut(const QPaintDevice& device) const;
    int indexOf(std::string_view name) const;
    int labelIndex(std::string_view name, const char* operation) const;

    const SheetPage& m_page;
    std::vector<QString> m_captions;
    // Where each label's box must end at the latest, in mm from the band's
    // left: the next box to its right on its line, or the band's edge.
    std::vector<double> m_room;
};

} // namespace korvan
