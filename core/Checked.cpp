#include "Checked.h"

#include <cfloat>
#include <cmath>
#include <vector>

namespace korvan {

const char* faultMessage(FpFault kind)
{
    switch (kind) {
    case FpFault::InvalidOperation: return "Invalid floating point operation.";
    case FpFault::DivisionByZero: return "Floating point division by zero.";
    case FpFault::Overflow: return "Floating point overflow.";
    }
    return "";
}

void raiseFault(FpFault kind) { throw FloatFault(kind); }

Ext ln(Ext x)
{
    if (x.value() < 0)
        raiseFault(FpFault::InvalidOperation);
    if (x.value() == 0)
        raiseFault(FpFault::DivisionByZero);
    return detail::checked(std::log(x.value()));
}

Ext exp(Ext x) { return detail::checked(std::exp(x.value())); }

Ext sqrt(Ext x)
{
    if (x.value() < 0)
        raiseFault(FpFault::InvalidOperation);
    return detail::checked(std::sqrt(x.value()));
}

Ext power(Ext x, long double e) { return roundToDouble(exp(Ext(e) * ln(x))); }

void commit(std::initializer_list<Store> results)
{
    double rounded[16];
    std::vector<double> more;
    double* out = results.size() <= 16 ? rounded : (more.resize(results.size()), more.data());
    std::size_t i = 0;
    for (const Store& s : results)
        out[i++] = toDouble(s.value);
    i = 0;
    for (const Store& s : results)
        s.field = out[i++];
}

} // namespace korvan
