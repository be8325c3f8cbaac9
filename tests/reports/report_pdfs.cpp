// Writes both report sheets as PDF files for looking at the pages:
// korvan_report_pdfs DIR.  Each sheet twice: as it stands at program start,
// and filled with the widest values its writers can put into it and a
// 400-character project name (…-widest.pdf).
#include <QDir>
#include <QGuiApplication>

#include "A_Rep2.h"
#include "D_Rep2.h"
#include "Reports.h"

using namespace korvan;

namespace {

struct Text {
    const char* label;
    const char* text;
};

const Text analysisWidest[] = {
    {"TCOut", "9999.00"},   {"paOut", "99999.0"},  {"psgOut", "619.7"},    {"frOut", "999.0"},
    {"TKOut", "10272.15"},  {"psabsOut", "199998.0"}, {"RecOut", "99999.00"}, {"fQOut", "999"},
    {"qsOut", "99999.0"},   {"DOut", "9999.00"},   {"zOut", "9999"},       {"aOut", "999"},
    {"dpOut", "999"},       {"sigcOut", "99999.000"}, {"nsOut", "9999.0"},  {"CaOeqOut", "10000.0"},
    {"CaNeqOut", "10000.0"}, {"CaeqOut", "10000.0"}, {"CsOeqOut", "10000.0"}, {"asupOut", "10000.0"},
    {"Checkqs", "x"},       {"CheckD", "x"},       {"Checkz", "x"},        {"Checka", "x"},
    {"Checkdp", "x"},       {"Checksigc", "x"},    {"Checkns", ""},
};

const Text designWidest[] = {
    {"TCOut", "1000.55"},   {"paOut", "1000.55"},  {"psgOut", "1000.55"},  {"QOut", "1000.55"},
    {"fQOut", "1000.55"},   {"frOut", "1000.55"},  {"TKOut", "1273.70"},   {"psabsOut", "2001.1"},
    {"aOut", "99999"},      {"dpOut", "9999"},     {"sigcOut", "999999.000"}, {"NSatOut", "9"},
    {"L1Out", "9999.0"},    {"L2Out", "9999.0"},   {"L3Out", "9999.0"},    {"DSat1Out", "9999.00"},
    {"DSat2Out", "9999.00"}, {"DSat3Out", "9999.00"}, {"z1Out", "99999"},  {"z2Out", "99999"},
    {"z3Out", "99999"},     {"ns1Out", "9999.0"},  {"ns2Out", "9999.0"},   {"ns3Out", "9999.0"},
    {"Rec1Out", "9999.00"}, {"Rec2Out", "9999.00"}, {"Rec3Out", "9999.00"}, {"asup1Out", "9999.00"},
    {"asup2Out", "9999.00"}, {"asup3Out", "9999.00"}, {"qs1Out", "10000.0"}, {"CsO1Out", "10000.0"},
    {"Checkqs", ""},        {"CheckL", "x"},       {"CheckD", ""},         {"Checkz", ""},
    {"Checkns", "x"},       {"Checkasup", ""},     {"CheckRec", "x"},
};

void fill(ReportSheet& sheet, std::span<const Text> texts)
{
    for (const Text& t : texts)
        sheet.setCaption(t.label, QString::fromUtf8(t.text));
    const QString words = QStringLiteral("Extension of the dissolved air flotation plant at the eastern water works ");
    sheet.setCaption("Projname", words.repeated(6).left(400));
    sheet.setCaption("ProjNo", QStringLiteral("2026-DAF-0412"));
    sheet.setCaption("Designer", words.repeated(2));
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(dir);
    createReportSheets();
    const QDir out(dir);
    bool ok = A_Rep2Form()->writePdf(out.filePath(QStringLiteral("A_Rep2Form.pdf"))) &&
              D_Rep2Form()->writePdf(out.filePath(QStringLiteral("D_Rep2Form.pdf")));
    TA_Rep2Form analysis;
    fill(analysis, analysisWidest);
    TD_Rep2Form design;
    fill(design, designWidest);
    ok = ok && analysis.writePdf(out.filePath(QStringLiteral("A_Rep2Form-widest.pdf"))) &&
         design.writePdf(out.filePath(QStringLiteral("D_Rep2Form-widest.pdf")));
    return ok ? 0 : 1;
}
