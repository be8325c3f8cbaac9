#include "PrintModule.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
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
// page setup is put on the sheet's paper whenever the properties open.  The
// print dialog's file name (printing to a PDF file) is made from the report's
// title: left alone, Qt makes it from the document name only on X, and takes
// whatever of it looks like an extension off.
class PrintDialogSetup : public QObject {
public:
    PrintDialogSetup(QPageSize::PageSizeId paper, QString pdfFile)
        : m_paper(paper), m_pdfFile(std::move(pdfFile))
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        if (watched->inherits("QPrintPropertiesDialog")) {
            if (auto* sizes = watched->findChild<QComboBox*>(QStringLiteral("pageSizeCombo")))
                for (int i = 0; i < sizes->count(); ++i)
                    if (qvariant_cast<QPageSize>(sizes->itemData(i)).id() == m_paper) {
                        sizes->setCurrentIndex(i);
                        break;
                    }
        } else if (qobject_cast<QPrintDialog*>(watched) && !m_fileNamed) {
            m_fileNamed = true;
            if (auto* file = watched->findChild<QLineEdit*>(QStringLiteral("filename")))
                file->setText(m_pdfFile);
        }
        return false;
    }

private:
    QPageSize::PageSizeId m_paper;
    QString m_pdfFile;
    bool m_fileNamed = false;
};

void configure(QPrinter& printer, const PrintJob& job)
{
    // The print job and the PDF's document title.
    printer.setDocName(job.title);
    printer.setCreator(QStringLiteral("Korvan"));
    // Full page first: the painter's origin is then the paper's corner, and
    // no printer's own least margins stand in the way of the sheet's.
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(job.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    printer.setCopyCount(1);
    printer.setCollateCopies(false);
    printer.setDuplex(QPrinter::DuplexNone);
    printer.setPrintRange(QPrinter::AllPages);
    printer.setFromTo(0, 0);
    printer.setPaperSource(QPrinter::Auto);
}

bool print(QPrinter& printer, const PrintJob& job)
{
    configure(printer, job);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (int page = 0; page < job.pages; ++page) {
        if (page > 0 && !printer.newPage())
            break;
        job.paint(painter, page);
    }
    return painter.end();
}

bool writePdf(const QString& path, const PrintJob& job)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return print(printer, job);
}

void preview(QWidget* parent, const PrintJob& job, const QPalette& palette, ModalRunner runModal)
{
    QPrinter printer(QPrinter::HighResolution);
    configure(printer, job);
    auto* dialog = new QPrintPreviewDialog(&printer, parent);
    dialog->setObjectName(QStringLiteral("PreviewDialog"));
    // The frame around the page is the program's, in the screens' colours
    // like the dialog under it (the print dialog is the platform's and keeps
    // the desktop's look).
    dialog->setPalette(palette);
    dialog->setWindowTitle(printer.docName());
    // The preview's own print button prints on the printer it asked for,
    // again with the sheet's settings.
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog,
                     [job](QPrinter* target) { print(*target, job); });
    // Destroyed by runModal before the printer it shows goes.
    runModal(dialog);
}

bool printWithDialog(QWidget* parent, const PrintJob& job, const PrinterChooser& chooser,
                     const QString& pdfFile, ModalRunner runModal)
{
    QPrinter printer(QPrinter::HighResolution);
    configure(printer, job);
    bool confirmed = false;
    if (chooser) {
        confirmed = chooser(printer, parent);
    } else {
        PrintDialogSetup setup(printer.pageLayout().pageSize().id(), pdfFile);
        qApp->installEventFilter(&setup);
        // Modal dialogs of a screen live on the heap and run under the guard
        // that keeps their screen alive until they have returned.
        confirmed = runModal(new QPrintDialog(&printer, parent)) == QDialog::Accepted;
    }
    return confirmed && print(printer, job);
}

const PrintModule table{{KORVAN_MODULE_BUILD}, print, writePdf, preview, printWithDialog};

} // namespace

} // namespace korvan

extern "C" __attribute__((visibility("default"))) const korvan::ModuleHeader* korvan_print_module()
{
    return &korvan::table.header;
}
