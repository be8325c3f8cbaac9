// The analysis report: one A4 page with every input and result of an
// analysis of an existing saturator, and a mark beside each value the user
// entered.  The analysis screens write its labels as the user goes.
#pragma once

#include "ReportSheet.h"

namespace korvan {

class TA_Rep2Form : public ReportSheet {
    Q_OBJECT

public:
    explicit TA_Rep2Form(QObject* parent = nullptr);

    // The value cells that only the predicted-efficiency screen writes: flow
    // per saturator, diameter, packing depth, packing area and size, critical
    // surface tension.
    static std::span<const char* const> predictionCells();
    // The efficiency method that led to the result (1 assumed, 2 predicted,
    // 3 measured): after another than the prediction, its cells print as at
    // start.  Their marks are the methods' own to write.
    void efficiencyMethodUsed(int nsMethod);
};

} // namespace korvan
