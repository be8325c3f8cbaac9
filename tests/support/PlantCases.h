// The runs of reference/plant.py (tests/core/reference) as cases: the
// typical case of its run type with the values plant.py works out.  The
// assumed analysis: 20 oC, 101.3 kPa, 500 kPa gauge, recycle and raw water at
// 90 %, 10 % recycle, an efficiency of 80 %.  The designs: the same
// conditions, 1000 m3/h on 2 saturators, loadings 10, 20, 30 on packing
// a = 100 m2/m3, 25 mm; recycle 10 % or 8 mg/L of air, an efficiency of
// 80 % or a depth of 1500 mm.
#pragma once

#include "CaseFile.h"

namespace korvan::test {

// path: a design path ("RecZL"), or null for the assumed analysis.
inline Case plantReferenceCase(const char* path)
{
    Case c = templateCase(path ? RunType::design(*pathNamed(QString::fromLatin1(path)))
                               : RunType::analysis(AnalysisMethod::Assumed));
    // Only the keys the run type takes.
    const auto set = [&c](const char* key, int caseIndex, double v) {
        const QString k = QLatin1String(key);
        if (!c.find(k))
            return;
        if (caseIndex < 0)
            c.set(k, CaseValue::fromNumber(v));
        else
            c.setCase(k, caseIndex, CaseValue::fromNumber(v));
    };
    set("recycle_oxygen_saturation_pct", -1, 90);
    set("raw_water_oxygen_saturation_pct", -1, 90);
    set("packing_depth_mm", -1, 1500);
    for (int i = 0; i < 3; ++i)
        set("hydraulic_loading_kg_m2s", i, 10 + 10 * i);
    return c;
}

} // namespace korvan::test
