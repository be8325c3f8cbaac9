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

namespace {

[[noreturn]] void fault(FpFault kind) { throw FloatFault(kind); }

// The operands of every operation are finite (a fault never lets a non-finite
// value through), so a NaN result is an invalid operation and an infinite one
// an overflow.
Ext checked(long double r)
{
    if (std::isnan(r))
        fault(FpFault::InvalidOperation);
    if (std::isinf(r))
        fault(FpFault::Overflow);
    return Ext(r);
}

} // namespace

Ext operator+(Ext a, Ext b) { return checked(a.value() + b.value()); }
Ext operator-(Ext a, Ext b) { return checked(a.value() - b.value()); }
Ext operator-(Ext a) { return Ext(-a.value()); }
Ext operator*(Ext a, Ext b) { return checked(a.value() * b.value()); }

Ext operator/(Ext a, Ext b)
{
    if (b.value() == 0)
        fault(a.value() == 0 ? FpFault::InvalidOperation : FpFault::DivisionByZero);
    return checked(a.value() / b.value());
}

Ext ln(Ext x)
{
    if (x.value() < 0)
        fault(FpFault::InvalidOperation);
    if (x.value() == 0)
        fault(FpFault::DivisionByZero);
    return checked(std::log(x.value()));
}

Ext exp(Ext x) { return checked(std::exp(x.value())); }

Ext sqrt(Ext x)
{
    if (x.value() < 0)
        fault(FpFault::InvalidOperation);
    return checked(std::sqrt(x.value()));
}

Ext abs(Ext x) { return Ext(std::fabs(x.value())); }

Ext power(Ext x, double e) { return roundToDouble(exp(Ext(e) * ln(x))); }

double toDouble(Ext x)
{
    const long double v = x.value();
    if (std::isnan(v))
        fault(FpFault::InvalidOperation);
    const double d = static_cast<double>(v);
    if (std::isinf(d))
        fault(FpFault::Overflow);
    return d;
}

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
