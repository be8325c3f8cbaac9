// A report sheet: one A4 portrait page with one band of named text labels
// and a date field, declared as a table.  The program only ever sets the
// captions of its labels; the sheet lays itself out when the page is
// produced, and offers preview, print (through the print dialog) and a PDF
// file written without any dialog, through the printing module
// (PrintModule.h), loaded when a sheet first prints: where it is missing or
// refused, the program says so, and the sheet prints nothing.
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

#include "ReportTexts.h"

class QColor;
class QFont;
class QPainter;
class QPaintDevice;
class QPrinter;
class QWidget;

namespace korvan {

struct PrintJob;

// Arial 10 pt, regular unless the label is bold or underlined; the small
// ones 7 pt, for a table of many rows.
enum class LabelFont { Regular, Bold, Underlined, Small, SmallBold };

// How a label's box behaves when the page is produced.  The room of a label
// ends a little before the next box to its right on its line, or at the
// band's edge.
//  FitsText  the box takes the width of its caption, up to its room;
//  Fixed     the box keeps its width and height; a text a little wider than
//            the box runs on into the free room, a text of several words
//            wraps inside a box high enough for its lines;
//  GrowsDown fits text, wraps within its room and grows down, at most to the
//            next row below it; a longer text is cut at a line's end and
//            ends in an ellipsis;
//  Date      the date field: fits text, prints the date of the day the page
//            is produced in the system's short date format.
// No character of a FitsText, Fixed or Date text is ever lost: a text that
// does not fit its room that way prints horizontally condensed, at its box's
// place and in its font's height, as narrow as it must to end within its
// room (and within the box's lines).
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
    // What the report is, as its title names it ("Analysis report").
    const char* reportName;
    const char* bandName;
    // Page margins in millimetres (left, top, right, bottom) on A4 portrait.
    QMarginsF margins;
    // The band, at the top-left corner inside the margins.
    QSizeF band;
    std::span<const SheetLabel> labels;
    // A4 landscape in place of portrait (a table of many columns).
    bool landscape = false;
    // Boxes shaded behind the labels' texts, in millimetres from the band's
    // top-left corner, in the sheet's grey (shadeGrey()).
    std::span<const QRectF> shaded{};
};

class ReportSheet : public QObject {
    Q_OBJECT

public:
    explicit ReportSheet(const SheetPage& page, QObject* parent = nullptr);

    // A name the sheet has no label of (the date field included) stops the
    // program: the screens rely on the names being right.
    void setCaption(std::string_view name, const QString& text);
    QString caption(std::string_view name) const;

    // The three head fields (project name, number, designer).
    void setHead(const ReportHead& head);

    // Every label back to its caption at start, and every label printing its
    // own caption again: the sheet as program start made it.
    void resetToStart();
    // While set, the labels print their captions at start, whatever was
    // written into them; their own captions are kept for when it is unset.
    void printAtStart(std::span<const char* const> names, bool atStart);

    const SheetPage& page() const { return m_page; }

    // The box a label takes on the page as it would be produced now, in
    // millimetres from the band's top-left corner.
    QRectF box(std::string_view name) const;
    // The text of the date field, as the page would print it now.
    static QString dateText();
    // The face of the sheets: Arial where installed, else Liberation Sans
    // (the same metrics).
    static QFont labelFont(LabelFont look);
    // The grey of the shaded boxes: 15 % black, a tint that printers put on
    // paper (lighter ones some leave white) and under which black text of
    // 7 pt still reads.
    static QColor shadeGrey();

    // The report's title, as the print job, the PDF's document title and the
    // print preview name it: "Korvan – Analysis report – " and the project
    // name written into the sheet, or without the project name where none is.
    QString title() const;
    // A file name for a PDF of a report of that title: the title with every
    // character that cannot stand in a file name made "_", cut to what a
    // file system takes, and ".pdf".
    static QString pdfFileName(const QString& title);

    // Paints the page on a painter whose device's origin is the paper's
    // top-left corner (a full-page printer, a PDF or an image of the page).
    void paint(QPainter& painter) const;

    // A page printed after this one, in the same document (the design
    // check, the plant figures), or null for none: the sheet alone.  The
    // page may have a following page of its own.  Set while a report with it
    // is previewed or printed; the page must outlive that.
    void setFollowingPage(const ReportSheet* page) { m_following = page; }

    // Prints the sheet once, on one page (and each following page on one more),
    // with its own settings: A4 portrait, full page (the sheet places its
    // margins itself), 1 copy, no duplex, all pages, paper bin automatic,
    // named by its title.  The output device and file are left as they are.
    bool print(QPrinter& printer) const;
    // Writes the sheet as a PDF file, without any dialog.
    bool writePdf(const QString& path) const;
    // Opens the print preview on the sheet; returns when it is closed.
    void preview(QWidget* parent) const;
    // Asks for the printer with the print dialog, then prints the sheet once;
    // prints nothing when the dialog is cancelled.  Returns whether it printed.
    // The dialog offers to print to a PDF file named by pdfFileName(title()).
    bool printWithDialog(QWidget* parent) const;

    // The print dialog, replaceable so a test can confirm it (and point the
    // printer at a PDF file) or cancel it without a window.  It returns
    // whether the user confirmed; empty: the print dialog again.
    using PrintDialogRunner = std::function<bool(QPrinter& printer, QWidget* parent)>;
    static void setPrintDialogRunner(PrintDialogRunner runner);

private:
    // The sheet, and a following page, as the printing module prints them.
    PrintJob printJob() const;

    struct Placed;
    std::vector<Placed> layOut(const QPaintDevice& device) const;
    int indexOf(std::string_view name) const;
    // Works out m_room and m_floor, once.
    void findRoom() const;
    int labelIndex(std::string_view name, const char* operation) const;

    Placed placedOf(std::string_view name, const char* operation) const;

    const SheetPage& m_page;
    std::vector<QString> m_captions;
    // The labels that print their caption at start for now.
    std::vector<bool> m_atStart;
    // Where each label's text must end at the latest, in mm from the band's
    // left: a little before the next box to its right on its line, or the
    // band's edge.
    mutable std::vector<double> m_room;
    // How far down a growing box may reach, in mm from the band's top: the
    // top of the next box below it within its room, or the band's bottom.
    mutable std::vector<double> m_floor;
    const ReportSheet* m_following = nullptr;
};

} // namespace korvan
