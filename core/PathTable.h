// The eight design paths, said once: the code DesPath holds, the name, the
// three choices and what follows from them (the screens, the result screen
// and its EndPath, the report rows the designer enters and the marks).
#pragma once

#include <span>
#include <string_view>

#include "DesignChains.h"
#include "RunType.h"

namespace korvan {

struct PathInfo {
    PathCode code;
    const char* name;     // "RecnsL"
    DesignChoice choice;
    // Inputs, packing, results.
    const char* screens[3];

    int desPath() const { return static_cast<int>(code); }
    bool fixedAir() const { return choice.recycle == RecycleBasis::FixedAir; }
    bool fixedDepth() const { return choice.saturator == SaturatorBasis::Depth; }
    bool givenLoadings() const { return choice.cases == CaseInput::Loadings; }
    // D_AirSup1Form for a fixed efficiency, D_AirSup2Form for a fixed depth.
    const char* resultScreen() const;
    // The code Next of the result screen sets: 1 for D_AirSup1Form, 2 for
    // D_AirSup2Form.
    int endPath() const { return fixedDepth() ? 2 : 1; }
};

// In DesPath order.
std::span<const PathInfo> pathTable();
const PathInfo* pathByCode(int desPath);
const PathInfo* pathByName(std::string_view name);
const PathInfo& pathOf(const DesignChoice& choice);
const PathInfo& pathOf(PathCode code);

// The case rows of the design report: each family's three cells and whether
// a path takes the family from the designer.
enum class CaseRow { Rec, asup, ns, z, L, DSat };
struct CaseRowCells {
    CaseRow row;
    const char* cells[3];
};
std::span<const CaseRowCells> reportCaseRows();
const CaseRowCells& caseRowCells(CaseRow row);
bool rowEntered(const PathInfo& path, CaseRow row);

// The seven designer marks of the report's case rows, in the order the
// results screens write them, and whether a path marks each as entered;
// the flow per saturator is never entered.
inline constexpr const char* pathMarkNames[7] = {"Checkqs", "CheckL",    "CheckD",  "Checkz",
                                                 "Checkns", "Checkasup", "CheckRec"};
bool markEntered(const PathInfo& path, int markIndex);

} // namespace korvan
