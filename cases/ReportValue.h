// A report label and the exact text the printed report shows in it.
#pragma once

#include <string>

namespace korvan {

struct ReportValue {
    std::string label; // "TCOut"
    std::string text;
    bool operator==(const ReportValue&) const = default;
};

} // namespace korvan
