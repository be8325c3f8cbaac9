// Writes both report sheets, as they stand at program start, as PDF files
// for looking at the pages: korvan_report_pdfs DIR.
#include <QDir>
#include <QGuiApplication>

#include "A_Rep2.h"
#include "D_Rep2.h"
#include "Reports.h"

using namespace korvan;

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(dir);
    createReportSheets();
    const bool ok = A_Rep2Form()->writePdf(QDir(dir).filePath(QStringLiteral("A_Rep2Form.pdf"))) &&
                    D_Rep2Form()->writePdf(QDir(dir).filePath(QStringLiteral("D_Rep2Form.pdf")));
    return ok ? 0 : 1;
}
