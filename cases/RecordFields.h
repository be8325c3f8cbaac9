// The fields of the run record by their names, for whatever lists a record
// outside the program (case runs, tables of results): every number of the
// record, in the record's order.  Plain C++, as the core.  The codes nsMethod, DesPath and EndPath
// are whole numbers; the texts of the case inputs are no numbers and are not
// listed.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "GlobalVar.h"

namespace korvan {

struct RecordField {
    const char* name;                          // "TK", "ns1"
    RealField real = nullptr;                  // a number of the record, or
    std::int32_t Global_Var::*code = nullptr;  // one of its codes

    double value(const Global_Var& g) const { return real ? g.*real : double(g.*code); }
    void set(Global_Var& g, double v) const
    {
        if (real)
            g.*real = v;
        else
            g.*code = static_cast<std::int32_t>(v);
    }
};

std::span<const RecordField> recordFields();

} // namespace korvan
