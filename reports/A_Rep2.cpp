#include "A_Rep2.h"

namespace korvan {

namespace {

// The page, in reading order (top, then left); every position from the
// band's top-left corner, in millimetres.  Value labels end in Out, the
// designer marks begin with Check.
const SheetLabel labels[] = {
    {"QRLabel4", "ANALYSIS REPORT", 86.8, 10.6, 32.5, 4.5, LabelFont::Bold, LabelBox::FitsText},
    {"ProjNameLabel", "Project:", 15.9, 22.8, 12.2, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"DateLabel", "Date:", 150.5, 22.8, 8.5, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"QRSysData1", "", 159.8, 22.8, 15.1, 4.5, LabelFont::Regular, LabelBox::Date},
    {"Projname", "Projname", 47.6, 23.3, 14.8, 4.5, LabelFont::Regular, LabelBox::GrowsDown},
    {"ProjNoLabel", "Project No.:", 15.9, 29.1, 18.5, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"ProjNo", "ProjNo", 47.6, 29.1, 10.6, 4.5, LabelFont::Regular, LabelBox::GrowsDown},
    {"DesignerLabel", "Designer:", 15.9, 35.5, 14.8, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"Designer", "Designer", 47.6, 35.5, 13.8, 4.5, LabelFont::Regular, LabelBox::GrowsDown},
    {"QRLabel7", "Data entered by designer:", 170.4, 42.3, 21.4, 8.7, LabelFont::Regular, LabelBox::Fixed},
    {"QRLabel1", "Input parameter:", 12.7, 48.2, 28.3, 4.5, LabelFont::Bold, LabelBox::FitsText},
    {"TCLabel", "Temperature:", 15.9, 56.1, 20.4, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"TCOut", "TCOut", 104.8, 56.1, 7.9, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"CLabel", "C", 114.3, 56.1, 2.6, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"TKOut", "TKOut", 135.7, 56.1, 10.1, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"KLabel", "K", 147.1, 56.1, 2.6, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"CheckT", "x", 182.8, 56.1, 2.6, 4.5, LabelFont::Bold, LabelBox::Fixed},
    {"paLabel", "Atmospheric pressure [kPa]:", 15.9, 62.4, 44.2, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"paOut", "paOut", 104.8, 62.4, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"Checkpa", "x", 182.8, 62.4, 2.6, 4.5, LabelFont::Bold, LabelBox::Fixed},
    {"psLabel", "Saturator pressure [kPa]", 15.9, 68.8, 37.8, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"psgOut", "psgOut", 104.8, 68.8, 7.9, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"GaugeLabel", "gauge", 112.4, 68.8, 9.5, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"psabsOut", "psabsOut", 135.7, 68.8, 7.9, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"absLabel", "absolute", 145.5, 68.8, 13.2, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"Checkps", "x", 182.8, 68.8, 2.6, 4.5, LabelFont::Bold, LabelBox::Fixed},
    {"RecRatioLabel", "Recycle ratio [%]:", 15.9, 77.3, 27.8, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"RecOut", "RecOut", 104.8, 77.3, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"CheckRec", "x", 182.8, 77.3, 2.6, 4.5, LabelFont::Bold, LabelBox::Fixed},
    {"frecLabel", "Oxygen saturation level of recycle stream [%]:", 15.9, 83.6, 70.9, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"frOut", "frOut", 104.8, 83.6, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"Checkfr", "x", 182.8, 83.6, 2.6, 4.5, LabelFont::Bold, LabelBox::Fixed},
    {"fQLabel", "Oxygen saturation level of the raw water stream [%]:", 15.9, 90.0, 80.2, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"fQOut", "fQOut", 104.8, 90.0, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"CheckfQ", "x", 182.8, 90.0, 2.6, 4.5, LabelFont::Bold, LabelBox::Fixed},
    {"QRLabel2", "Saturator data:", 12.7, 102.7, 25.4, 4.5, LabelFont::Bold, LabelBox::FitsText},
    {"qsLabel", "Flow rate per saturator [m3/h]:", 15.9, 110.6, 46.6, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"qsOut", "   ", 104.8, 110.6, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"Checkqs", "Checkqs", 182.8, 110.6, 2.6, 4.5, LabelFont::Bold, LabelBox::Fixed},
    {"DLable", "Saturator diameter [m]:", 15.9, 116.9, 35.7, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"DOut", "   ", 104.8, 116.9, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"CheckD", "CheckD", 182.8, 116.9, 2.6, 4.5, LabelFont::Bold, LabelBox::Fixed},
    {"zLabel", "Effective packing depth [mm]:", 15.9, 123.3, 45.5, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"zOut", "   ", 104.8, 123.3, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"Checkz", "Checkz", 182.8, 123.3, 2.6, 4.5, LabelFont::Bold, LabelBox::Fixed},
    {"aLabel", "Specific packing area [m2/m3]:", 15.9, 129.6, 47.9, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"aOut", "   ", 104.8, 129.6, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"Checka", "Checka", 182.8, 129.6, 2.6, 4.5, LabelFont::Bold, LabelBox::Fixed},
    {"dpLabel", "Nominal packing size [mm]:", 15.9, 136.0, 43.1, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"dpOut", "   ", 104.8, 136.0, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"Checkdp", "Checkdp", 182.8, 136.0, 2.6, 4.5, LabelFont::Bold, LabelBox::Fixed},
    {"sigcLabel", "Critical surface tension of packing material [kg/s2]:", 15.9, 142.3, 77.8, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"sigcOut", "   ", 104.8, 142.3, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"Checksigc", "Checksigc", 182.8, 142.3, 2.6, 4.5, LabelFont::Bold, LabelBox::Fixed},
    {"nsLabel", "Saturator efficiency [%]: ", 15.9, 148.7, 38.1, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"nsOut", "nsOut", 104.8, 148.7, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"Checkns", "Checkns", 182.8, 148.7, 2.6, 4.5, LabelFont::Bold, LabelBox::Fixed},
    {"AirLabel", "Air", 155.6, 160.9, 4.5, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"QRLabel3", "Dissolved air concentrations:", 12.7, 161.4, 48.4, 4.5, LabelFont::Bold, LabelBox::FitsText},
    {"OxygenLabel", "Oxygen", 104.8, 161.4, 12.2, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"NitrogenLabel", "Nitrogen", 130.2, 161.4, 13.0, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"CaeqLabel", "Maximum solubility at atmospheric conditions [mg/L]:", 15.9, 169.3, 82.3, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"CaOeqOut", "HOOut", 104.8, 169.3, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"CaNeqOut", "HOOut", 130.2, 169.3, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"CaeqOut", "HOOut", 155.6, 169.3, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"CaLabel", "Actual solubility at atmospheric conditions [mg/L]:", 15.9, 175.7, 77.0, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"CaOOut", "HOOut", 104.8, 175.7, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"CaNOut", "HOOut", 130.2, 175.7, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"CaOut", "HOOut", 155.6, 175.7, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"ysLabel", "Saturator air composition [%]:", 15.9, 182.0, 46.0, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"ysOOut", "HOOut", 104.8, 182.0, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"ysNOut", "HOOut", 130.2, 182.0, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"CseqLabel", "Maximum solubility at saturator conditions [mg/L]:", 15.9, 188.4, 77.0, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"CsOeqOut", "HOOut", 104.8, 188.4, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"CsNeqOut", "HOOut", 130.2, 188.4, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"CseqOut", "HOOut", 155.6, 188.4, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"CsLabel", "Actual solubility at saturator conditions [mg/L]:", 15.9, 194.7, 71.7, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"CsOOut", "HOOut", 104.8, 194.7, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"CsNOut", "HOOut", 130.2, 194.7, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"CsOut", "HOOut", 155.6, 194.7, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"QRLabel5", "Actual excess air mass supplied to the flotation unit [mg Air/ L Raw water]:", 15.9, 215.4, 114.8, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"asupOut", "HOOut", 139.7, 215.4, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
};

const SheetPage sheetPage = {
    .objectName = "A_Rep2Form",
    .reportName = "Analysis report",
    .bandName = "A_Report",
    .margins = QMarginsF(8.0, 5.0, 10.0, 12.5),
    .band = QSizeF(192.1, 274.9),
    .labels = labels,
};

} // namespace

TA_Rep2Form::TA_Rep2Form(QObject* parent) : ReportSheet(sheetPage, parent) {}

std::span<const char* const> TA_Rep2Form::predictionCells()
{
    static const char* const cells[] = {"qsOut", "DOut", "zOut", "aOut", "dpOut", "sigcOut"};
    return cells;
}

void TA_Rep2Form::efficiencyMethodUsed(int nsMethod)
{
    // Kept rather than cleared: going back and predicting after all, with
    // the values still in the record and in the screen, prints them again.
    printAtStart(predictionCells(), nsMethod != 2);
}

} // namespace korvan
