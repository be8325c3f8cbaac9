#include "D_Rep2.h"

#include <iterator>

#include "PathTable.h"

namespace korvan {

namespace {

// The page, in reading order (top, then left); every position from the
// band's top-left corner, in millimetres.  Value labels end in Out, the
// designer marks begin with Check.
const SheetLabel labels[] = {
    {"QRLabel4", "DESIGN REPORT", 78.3, 4.2, 28.3, 4.5, LabelFont::Bold, LabelBox::FitsText},
    {"ProjNameLabel", "Project:", 10.6, 12.2, 12.2, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"DateLabel", "Date:", 145.3, 12.2, 8.5, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"QRSysData1", "", 154.5, 12.2, 15.1, 4.5, LabelFont::Regular, LabelBox::Date},
    {"Projname", "Projname", 42.3, 12.7, 14.8, 4.5, LabelFont::Regular, LabelBox::GrowsDown},
    {"ProjNoLabel", "Project No.:", 10.6, 18.5, 18.5, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"ProjNo", "ProjNo", 42.3, 18.5, 10.6, 4.5, LabelFont::Regular, LabelBox::GrowsDown},
    {"DesignerLabel", "Designer:", 10.6, 24.9, 14.8, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"Designer", "Designer", 42.3, 24.9, 13.8, 4.5, LabelFont::Regular, LabelBox::GrowsDown},
    {"QRLabel5", "Data entered by designer:", 165.1, 38.1, 21.4, 8.7, LabelFont::Regular, LabelBox::Fixed},
    {"QRLabel1", "Input parameter:", 7.4, 43.9, 28.3, 4.5, LabelFont::Bold, LabelBox::FitsText},
    {"TCLabel", "Temperature:", 10.6, 51.9, 20.4, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"TCOut", "TCOut", 99.5, 51.9, 7.9, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"CLabel", "C", 109.0, 51.9, 2.6, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"TKOut", "TKOut", 130.4, 51.9, 10.1, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"KLabel", "K", 141.8, 51.9, 2.6, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"CheckT", "x", 174.4, 51.9, 2.6, 4.5, LabelFont::Bold, LabelBox::Fixed},
    {"paLabel", "Atmospheric pressure [kPa]:", 10.6, 58.2, 44.2, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"paOut", "paOut", 99.5, 58.2, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"Checkpa", "x", 174.4, 58.2, 2.6, 4.5, LabelFont::Bold, LabelBox::Fixed},
    {"psLabel", "Saturator pressure [kPa]", 10.6, 64.6, 37.8, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"psgOut", "psgOut", 99.5, 64.6, 7.9, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"GaugeLabel", "gauge", 107.2, 64.6, 9.5, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"psabsOut", "psabsOut", 130.4, 64.6, 7.9, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"absLabel", "absolute", 140.2, 64.6, 13.2, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"Checkps", "x", 174.4, 64.6, 2.6, 4.5, LabelFont::Bold, LabelBox::Fixed},
    {"QLabel", "Raw water flow [m3/h]:", 10.6, 73.0, 34.9, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"QOut", "QOut", 99.5, 73.0, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"CheckQ", "x", 174.4, 73.0, 2.6, 4.5, LabelFont::Bold, LabelBox::Fixed},
    {"fQLabel", "Oxygen saturation level of the raw water stream [%]:", 10.6, 79.4, 80.2, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"fQOut", "fQOut", 99.5, 79.4, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"CheckfQ", "x", 174.4, 79.4, 2.6, 4.5, LabelFont::Bold, LabelBox::Fixed},
    {"frecLabel", "Oxygen saturation level of recycle stream [%]:", 10.6, 85.7, 70.9, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"frOut", "frOut", 99.5, 85.7, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"Checkfr", "x", 174.4, 85.7, 2.6, 4.5, LabelFont::Bold, LabelBox::Fixed},
    {"QRLabel2", "Saturator data:", 7.4, 98.4, 25.4, 4.5, LabelFont::Bold, LabelBox::FitsText},
    {"aLabel", "Specific packing area [m2/m3]:", 10.6, 106.4, 47.9, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"aOut", "   ", 99.5, 106.4, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"Checka", "x", 174.4, 106.4, 2.6, 4.5, LabelFont::Bold, LabelBox::Fixed},
    {"dpLabel", "Nominal packing size [mm]:", 10.6, 112.7, 43.1, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"dpOut", "   ", 99.5, 112.7, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"Checkdp", "x", 174.4, 112.7, 2.6, 4.5, LabelFont::Bold, LabelBox::Fixed},
    {"sigcLabel", "Critical surface tension of packing material [kg/s2]:", 10.6, 119.1, 77.8, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"sigcOut", "   ", 99.5, 119.1, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"Checksigc", "x", 174.4, 119.1, 2.6, 4.5, LabelFont::Bold, LabelBox::Fixed},
    {"NSatOut", "   ", 99.5, 125.4, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"CheckNSat", "x", 174.4, 125.4, 2.6, 4.5, LabelFont::Bold, LabelBox::Fixed},
    {"NSatLabel", "Number of saturators operating in parallel [-]:", 10.6, 125.9, 68.3, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"Case1Label", "Case 1", 99.5, 134.4, 11.1, 4.5, LabelFont::Underlined, LabelBox::FitsText},
    {"Case2Label", "Case 2", 124.9, 134.4, 11.1, 4.5, LabelFont::Underlined, LabelBox::FitsText},
    {"Case3Label", "Case 3", 150.3, 134.4, 11.1, 4.5, LabelFont::Underlined, LabelBox::FitsText},
    {"Checkqs", "Checksigc", 174.4, 140.2, 2.6, 4.5, LabelFont::Bold, LabelBox::Fixed},
    {"qsLabel", "Flow rate per saturator [m3/h]:", 10.6, 140.8, 46.6, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"qs1Out", "   ", 99.5, 140.8, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"qs2Out", "   ", 124.9, 140.8, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"qs3Out", "   ", 150.3, 140.8, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"CheckL", "Checksigc", 174.4, 146.6, 2.6, 4.5, LabelFont::Bold, LabelBox::Fixed},
    {"LLabel", "Hydraulic loading per saturator [kg/(m2s)]:", 10.6, 147.1, 64.6, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"L1Out", "   ", 99.5, 147.1, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"L2Out", "   ", 124.9, 147.1, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"L3Out", "   ", 150.3, 147.1, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"CheckD", "Checksigc", 174.4, 152.9, 2.6, 4.5, LabelFont::Bold, LabelBox::Fixed},
    {"DLabel", "Saturator diameter [m]:", 10.6, 153.5, 35.7, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"DSat1Out", "   ", 99.5, 153.5, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"DSat2Out", "   ", 124.9, 153.5, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"DSat3Out", "   ", 150.3, 153.5, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"Checkz", "Checksigc", 174.4, 159.3, 2.6, 4.5, LabelFont::Bold, LabelBox::Fixed},
    {"zLabel", "Effective packing depth [mm]:", 10.6, 159.8, 45.5, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"z1Out", "   ", 99.5, 159.8, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"z2Out", "   ", 124.9, 159.8, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"z3Out", "   ", 150.3, 159.8, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"Checkns", "Checksigc", 174.4, 165.6, 2.6, 4.5, LabelFont::Bold, LabelBox::Fixed},
    {"nsLabel", "Saturator efficiency [%]:", 10.6, 166.2, 37.0, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"ns1Out", "   ", 99.5, 166.2, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"ns2Out", "   ", 124.9, 166.2, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"ns3Out", "   ", 150.3, 166.2, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"QRLabel11", "Dissolved air concentrations:", 7.4, 178.9, 48.4, 4.5, LabelFont::Bold, LabelBox::FitsText},
    {"OxygenLabel", "Oxygen", 99.5, 178.9, 12.2, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"NitrogenLabel", "Nitrogen", 124.9, 178.9, 13.0, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"AirLabel", "Air", 150.3, 178.9, 4.5, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"CaeqLabel", "Maximum solubility at atmospheric conditions [mg/L]:", 10.6, 186.8, 82.3, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"CaOeqOut", "HOOut", 99.5, 186.8, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"CaNeqOut", "HOOut", 124.9, 186.8, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"CaeqOut", "HOOut", 150.3, 186.8, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"CaLabel", "Actual solubility at atmospheric conditions [mg/L]:", 10.6, 193.1, 77.0, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"CaOOut", "HOOut", 99.5, 193.1, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"CaNOut", "HOOut", 124.9, 193.1, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"CaOut", "HOOut", 150.3, 193.1, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"ysLabel", "Saturator air composition [%]:", 10.6, 199.5, 46.0, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"ysOOut", "HOOut", 99.5, 199.5, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"ysNOut", "HOOut", 124.9, 199.5, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"CseqLabel", "Maximum solubility at saturator conditions [mg/L]:", 10.6, 205.8, 77.0, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"CsOeqOut", "HOOut", 99.5, 205.8, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"CsNeqOut", "HOOut", 124.9, 205.8, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"CseqOut", "HOOut", 150.3, 205.8, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"CsLabel", "Actual solubility at saturator conditions [mg/L]:", 10.6, 212.2, 71.7, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"CsO1Out", "HOOut", 99.5, 212.2, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"CsN1Out", "HOOut", 124.9, 212.2, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"Cs1Out", "HOOut", 150.3, 212.2, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"QRLabel16", "Case 1", 169.3, 212.2, 11.1, 4.5, LabelFont::Underlined, LabelBox::FitsText},
    {"CsO2Out", "HOOut", 99.5, 218.5, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"CsN2Out", "HOOut", 124.9, 218.5, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"Cs2Out", "HOOut", 150.3, 218.5, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"QRLabel17", "Case 2", 169.3, 218.5, 11.1, 4.5, LabelFont::Underlined, LabelBox::FitsText},
    {"CsO3Out", "HOOut", 99.5, 224.9, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"CsN3Out", "HOOut", 124.9, 224.9, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"Cs3Out", "HOOut", 150.3, 224.9, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"QRLabel18", "Case 3", 169.3, 224.9, 11.1, 4.5, LabelFont::Underlined, LabelBox::FitsText},
    {"QRLabel19", "Case 1", 99.5, 236.5, 11.1, 4.5, LabelFont::Underlined, LabelBox::FitsText},
    {"QRLabel20", "Case 2", 124.9, 236.5, 11.1, 4.5, LabelFont::Underlined, LabelBox::FitsText},
    {"QRLabel21", "Case 3", 150.3, 236.5, 11.1, 4.5, LabelFont::Underlined, LabelBox::FitsText},
    {"asupLabel", "Actual excess air mass supplied to flotation unit", 10.6, 240.8, 73.8, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"asup1Out", "HOOut", 99.5, 242.9, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"asup2Out", "HOOut", 124.9, 242.9, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"asup3Out", "HOOut", 150.3, 242.9, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"Checkasup", "Checksigc", 174.4, 242.9, 2.6, 4.5, LabelFont::Bold, LabelBox::Fixed},
    {"RecLabel", "Recycle ratio [%]:", 10.6, 251.4, 27.8, 4.5, LabelFont::Regular, LabelBox::FitsText},
    {"Rec1Out", "HOOut", 99.5, 251.4, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"Rec2Out", "HOOut", 124.9, 251.4, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"Rec3Out", "HOOut", 150.3, 251.4, 13.2, 4.5, LabelFont::Regular, LabelBox::Fixed},
    {"CheckRec", "Checksigc", 174.4, 251.4, 2.6, 4.5, LabelFont::Bold, LabelBox::Fixed},
};

const SheetPage sheetPage = {
    .objectName = "D_Rep2Form",
    .reportName = "Design report",
    .bandName = "DetailBand1",
    .margins = QMarginsF(10.0, 10.0, 10.0, 10.0),
    .band = QSizeF(190.0, 277.0),
    .labels = labels,
};

const PathInfo& checkPath(int desPath)
{
    const PathInfo* path = pathByCode(desPath);
    if (!path)
        qFatal("D_Rep2Form: there is no design path %d", desPath);
    return *path;
}

} // namespace

TD_Rep2Form::TD_Rep2Form(QObject* parent) : ReportSheet(sheetPage, parent) {}

std::vector<const char*> TD_Rep2Form::enteredRows(int desPath)
{
    const PathInfo& path = checkPath(desPath);
    std::vector<const char*> rows;
    for (const CaseRowCells& family : reportCaseRows())
        if (rowEntered(path, family.row))
            rows.insert(rows.end(), std::begin(family.cells), std::end(family.cells));
    return rows;
}


} // namespace korvan
