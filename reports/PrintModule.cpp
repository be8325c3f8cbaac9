// The report sheets' printing code, built as the module korvan_print.so (see
// PrintModule.h): everything of the program that needs Qt's print support.
#include "PrintModule.h"

#include <QApplication>
#include <QComboBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace korvan {

namespace {

// Qt's printer properties open on the printer's own paper (Letter on many
// systems), not on the paper the printer was set to; the report is A4, so the
// page setup is put on the sheet's paper whenever the properties open.
class SheetPaper : public QObject {
public:
    explicit SheetPaper(QPageSize::PageSizeId paper) : m_paper(paper) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->inherits("QPrintPropertiesDialog"))
            if (auto* sizes = watched->findChild<QComboBox*>(QStringLiteral("pageSizeCombo")))
                for (int i = 0; i < sizes->count(); ++i)
                    if (qvariant_cast<QPageSize>(sizes->itemData(i)).id() == m_paper) {
                        sizes->setCurrentIndex(i);
                        break;
                    }
        return false;
    }

private:
    QPageSize::PageSizeId m_paper;
};

void configure(QPrinter& printer, const QString& docName)
{
    printer.setDocName(docName);
    // Full page first: the painter's origin is then the paper's corner, and
    // no printer's own least margins stand in the way of the sheet's.
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    printer.setCopyCount(1);
    printer.setCollateCopies(false);
    printer.setDuplex(QPrinter::DuplexNone);
    printer.setPrintRange(QPrinter::AllPages);
    printer.setFromTo(0, 0);
    printer.setPaperSource(QPrinter::Auto);
}

bool print(QPrinter& printer, const QString& docName, const PagePainter& paint)
{
    configure(printer, docName);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    paint(painter);
    return painter.end();
}

bool writePdf(const QString& path, const QString& docName, const PagePainter& paint)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return print(printer, docName, paint);
}

void preview(QWidget* parent, const QString& docName, const PagePainter& paint, ModalRunner runModal)
{
    QPrinter printer(QPrinter::HighResolution);
    configure(printer, docName);
    auto* dialog = new QPrintPreviewDialog(&printer, parent);
    dialog->setObjectName(QStringLiteral("PreviewDialog"));
    // The preview's own print button prints on the printer it asked for,
    // again with the sheet's settings.
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog,
                     [docName, paint](QPrinter* target) { print(*target, docName, paint); });
    // Destroyed by runModal before the printer it shows goes.
    runModal(dialog);
}

bool printWithDialog(QWidget* parent, const QString& docName, const PagePainter& paint,
                     const PrinterChooser& chooser, ModalRunner runModal)
{
    QPrinter printer(QPrinter::HighResolution);
    configure(printer, docName);
    bool confirmed = false;
    if (chooser) {
        confirmed = chooser(printer, parent);
    } else {
        SheetPaper paper(printer.pageLayout().pageSize().id());
        qApp->installEventFilter(&paper);
        // Modal dialogs of a screen live on the heap and run under the guard
        // that keeps their screen alive until they have returned.
        confirmed = runModal(new QPrintDialog(&printer, parent)) == QDialog::Accepted;
    }
    return confirmed && print(printer, docName, paint);
}

const PrintModule module{PrintModule::version, configure, print, writePdf, preview, printWithDialog};

} // namespace

} // namespace korvan

extern "C" Q_DECL_EXPORT const korvan::PrintModule* korvanPrintModule()
{
    return &korvan::module;
}
