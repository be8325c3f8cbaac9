// Checked extended-precision arithmetic for the calculation steps.
//
// Every intermediate of a step is an Ext: a long double (64-bit mantissa on
// x86-64) whose operations detect the three floating-point faults the program
// reports (invalid operation, division by zero, overflow) at the operation
// that meets them, and throw FloatFault.  Underflow is silent.  A step
// computes all of its results as Ext first and only then stores them in the
// run record with commit(), so a step that faults stores nothing, while the
// steps before it keep what they stored.
#pragma once

#include <exception>
#include <initializer_list>
#include <utility>

namespace korvan {

enum class FpFault { InvalidOperation, DivisionByZero, Overflow };

// The message the user sees for a fault, with its full stop.
const char* faultMessage(FpFault kind);

class FloatFault : public std::exception {
public:
    explicit FloatFault(FpFault kind) : m_kind(kind) {}
    FpFault kind() const { return m_kind; }
    const char* what() const noexcept override { return faultMessage(m_kind); }

private:
    FpFault m_kind;
};

class Ext {
public:
    constexpr Ext() = default;
    constexpr Ext(long double v) : m_v(v) {}
    constexpr Ext(double v) : m_v(v) {}
    constexpr Ext(int v) : m_v(v) {}
    constexpr long double value() const { return m_v; }

private:
    long double m_v = 0;
};

// Throws the fault; kept out of line so that the checks below stay small
// enough to inline.  The bed relations and the loading iteration run these
// operations by the thousand, and a call per operation (long doubles pass
// through memory) costs several times the arithmetic.
[[noreturn]] void raiseFault(FpFault kind);

namespace detail {
// The operands of every operation are finite (a fault never lets a non-finite
// value through), so a NaN result is an invalid operation and an infinite one
// an overflow.
inline Ext checked(long double r)
{
    if (__builtin_isnan(r)) [[unlikely]]
        raiseFault(FpFault::InvalidOperation);
    if (__builtin_isinf(r)) [[unlikely]]
        raiseFault(FpFault::Overflow);
    return Ext(r);
}
} // namespace detail

inline Ext operator+(Ext a, Ext b) { return detail::checked(a.value() + b.value()); }
inline Ext operator-(Ext a, Ext b) { return detail::checked(a.value() - b.value()); }
inline Ext operator-(Ext a) { return Ext(-a.value()); }
inline Ext operator*(Ext a, Ext b) { return detail::checked(a.value() * b.value()); }
inline Ext operator/(Ext a, Ext b)
{
    if (b.value() == 0) [[unlikely]]
        raiseFault(a.value() == 0 ? FpFault::InvalidOperation : FpFault::DivisionByZero);
    return detail::checked(a.value() / b.value());
}

inline bool operator<(Ext a, Ext b) { return a.value() < b.value(); }
inline bool operator>(Ext a, Ext b) { return a.value() > b.value(); }
inline bool operator<=(Ext a, Ext b) { return a.value() <= b.value(); }
inline bool operator>=(Ext a, Ext b) { return a.value() >= b.value(); }
inline bool operator==(Ext a, Ext b) { return a.value() == b.value(); }

// Natural logarithm: ln 0 is a division by zero, ln of a negative number an
// invalid operation.
Ext ln(Ext x);
// e^x; a result beyond the extended range is an overflow.
Ext exp(Ext x);
// Square root; of a negative number an invalid operation.
Ext sqrt(Ext x);
inline Ext abs(Ext x) { return Ext(__builtin_fabsl(x.value())); }
// x^e, computed as exp(e * ln x) and rounded to a double, so defined only for
// x > 0 (ln decides the fault for any other base).  The exponent is taken in
// extended precision so that a decimal exponent such as 0.1L enters exactly
// as written; pass a double literal where the exponent is meant as a double.
Ext power(Ext x, long double e);

// Rounds to the double that a run-record field holds; a value beyond the
// double range is an overflow.
inline double toDouble(Ext x)
{
    if (__builtin_isnan(x.value())) [[unlikely]]
        raiseFault(FpFault::InvalidOperation);
    const double d = static_cast<double>(x.value());
    if (__builtin_isinf(d)) [[unlikely]]
        raiseFault(FpFault::Overflow);
    return d;
}
// The same rounding, kept as an intermediate.
inline Ext roundToDouble(Ext x) { return Ext(toDouble(x)); }

// Stores the results of a step: every value is rounded (and so checked) first,
// then all are assigned, so a step stores either all of its results or none.
struct Store {
    double& field;
    Ext value;
};
void commit(std::initializer_list<Store> results);

} // namespace korvan
