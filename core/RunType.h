// Which run: the road it is walked on, the analysis method or the design
// path, and the eleven run types in one fixed order.  Every layer says which
// run it means with these.
#pragma once

#include <array>
#include <cstddef>

namespace korvan {

enum class Road { Analysis, Design };

// The three ways to the efficiency of an analysis; the codes are those of
// the record's nsMethod.
enum class AnalysisMethod { Assumed = 1, Predicted = 2, Measured = 3 };

// The eight design paths; the codes are those of the record's DesPath
// (PathTable.h says what each path takes).
enum class PathCode { RecnsL = 1, RecnsD, RecZL, RecZD, AirnsL, AirnsD, AirZL, AirZD };

// An analysis by one method, or a design along one path.  Of method and path
// only the one of the road means anything; the other keeps its first value.
struct RunType {
    Road road = Road::Analysis;
    AnalysisMethod method = AnalysisMethod::Assumed;
    PathCode path = PathCode::RecnsL;

    static constexpr RunType analysis(AnalysisMethod m) { return {Road::Analysis, m, PathCode::RecnsL}; }
    static constexpr RunType design(PathCode p) { return {Road::Design, AnalysisMethod::Assumed, p}; }

    constexpr bool isAnalysis() const { return road == Road::Analysis; }
    // The record's code of the run: nsMethod on an analysis, DesPath on a
    // design.
    constexpr int code() const { return isAnalysis() ? int(method) : int(path); }
    constexpr bool operator==(const RunType& o) const
    {
        return road == o.road && code() == o.code();
    }
};

// The eleven run types: the three analyses in nsMethod order, then the eight
// designs in DesPath order.
inline constexpr std::array<RunType, 11> runTypes = {
    RunType::analysis(AnalysisMethod::Assumed), RunType::analysis(AnalysisMethod::Predicted),
    RunType::analysis(AnalysisMethod::Measured), RunType::design(PathCode::RecnsL),
    RunType::design(PathCode::RecnsD),           RunType::design(PathCode::RecZL),
    RunType::design(PathCode::RecZD),            RunType::design(PathCode::AirnsL),
    RunType::design(PathCode::AirnsD),           RunType::design(PathCode::AirZL),
    RunType::design(PathCode::AirZD),
};

// The place of a run type in runTypes.
constexpr std::size_t runTypeIndex(RunType t)
{
    return t.isAnalysis() ? std::size_t(t.method) - 1 : 3 + std::size_t(t.path) - 1;
}

} // namespace korvan
