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

Ext operator+(Ext a, Ext b);
Ext operator-(Ext a, Ext b);
Ext operator-(Ext a);
Ext operator*(Ext a, Ext b);
Ext operator/(Ext a, Ext b);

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
Ext abs(Ext x);
// x^e, computed as exp(e * ln x) and rounded to a double, so defined only for
// x > 0 (ln decides the fault for any other base).
Ext power(Ext x, double e);

// Rounds to the double that a run-record field holds; a value beyond the
// double range is an overflow.
double toDouble(Ext x);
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
