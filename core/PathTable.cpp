#include "PathTable.h"

#include <cstdlib>

namespace korvan {

namespace {

using R = RecycleBasis;
using S = SaturatorBasis;
using C = CaseInput;

const PathInfo table[] = {
    {PathCode::RecnsL, "RecnsL", {R::FixedRatio, S::Efficiency, C::Loadings},
     {"D_RecnsL1Form", "D_RecnsL2Form", "D_RecnsL3Form"}},
    {PathCode::RecnsD, "RecnsD", {R::FixedRatio, S::Efficiency, C::Diameters},
     {"D_RecnsD1Form", "D_RecnsD2Form", "D_RecnsD3Form"}},
    {PathCode::RecZL, "RecZL", {R::FixedRatio, S::Depth, C::Loadings},
     {"D_RecZL1Form", "D_RecZL2Form", "D_RecZL3Form"}},
    {PathCode::RecZD, "RecZD", {R::FixedRatio, S::Depth, C::Diameters},
     {"D_RecZD1Form", "D_RecZD2Form", "D_RecZD3Form"}},
    {PathCode::AirnsL, "AirnsL", {R::FixedAir, S::Efficiency, C::Loadings},
     {"D_AirnsL1Form", "D_AirnsL2Form", "D_AirnsL3Form"}},
    {PathCode::AirnsD, "AirnsD", {R::FixedAir, S::Efficiency, C::Diameters},
     {"D_AirnsD1Form", "D_AirnsD2Form", "D_AirnsD3Form"}},
    {PathCode::AirZL, "AirZL", {R::FixedAir, S::Depth, C::Loadings},
     {"D_AirZL1Form", "D_AirZL2Form", "D_AirZL3Form"}},
    {PathCode::AirZD, "AirZD", {R::FixedAir, S::Depth, C::Diameters},
     {"D_AirZD1Form", "D_AirZD2Form", "D_AirZD3Form"}},
};

const CaseRowCells caseRows[] = {
    {CaseRow::Rec, {"Rec1Out", "Rec2Out", "Rec3Out"}},
    {CaseRow::asup, {"asup1Out", "asup2Out", "asup3Out"}},
    {CaseRow::ns, {"ns1Out", "ns2Out", "ns3Out"}},
    {CaseRow::z, {"z1Out", "z2Out", "z3Out"}},
    {CaseRow::L, {"L1Out", "L2Out", "L3Out"}},
    {CaseRow::DSat, {"DSat1Out", "DSat2Out", "DSat3Out"}},
};

bool sameChoice(const DesignChoice& a, const DesignChoice& b)
{
    return a.recycle == b.recycle && a.saturator == b.saturator && a.cases == b.cases;
}

} // namespace

const char* PathInfo::resultScreen() const
{
    return fixedDepth() ? "D_AirSup2Form" : "D_AirSup1Form";
}

std::span<const PathInfo> pathTable() { return table; }

const PathInfo* pathByCode(int desPath)
{
    if (desPath < 1 || desPath > 8)
        return nullptr;
    return &table[desPath - 1];
}

const PathInfo* pathByName(std::string_view name)
{
    for (const PathInfo& p : table)
        if (name == p.name)
            return &p;
    return nullptr;
}

const PathInfo& pathOf(const DesignChoice& choice)
{
    for (const PathInfo& p : table)
        if (sameChoice(p.choice, choice))
            return p;
    std::abort(); // the table holds every combination
}

const PathInfo& pathOf(PathCode code) { return table[static_cast<int>(code) - 1]; }

std::span<const CaseRowCells> reportCaseRows() { return caseRows; }

const CaseRowCells& caseRowCells(CaseRow row) { return caseRows[static_cast<int>(row)]; }

bool rowEntered(const PathInfo& path, CaseRow row)
{
    switch (row) {
    case CaseRow::Rec:
        return !path.fixedAir();
    case CaseRow::asup:
        return path.fixedAir();
    case CaseRow::ns:
        return !path.fixedDepth();
    case CaseRow::z:
        return path.fixedDepth();
    case CaseRow::L:
        return path.givenLoadings();
    case CaseRow::DSat:
        return !path.givenLoadings();
    }
    return false;
}

bool markEntered(const PathInfo& path, int markIndex)
{
    switch (markIndex) {
    case 1:
        return path.givenLoadings();
    case 2:
        return !path.givenLoadings();
    case 3:
        return path.fixedDepth();
    case 4:
        return !path.fixedDepth();
    case 5:
        return path.fixedAir();
    case 6:
        return !path.fixedAir();
    default: // the flow per saturator
        return false;
    }
}

} // namespace korvan
