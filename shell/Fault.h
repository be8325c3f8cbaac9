// Floating-point faults of the calculation steps and refused files, as the
// user sees them: a modal message box titled with the program's name
// ("Korvan") with an error icon and OK.
#pragma once

#include <QString>
#include <functional>

#include "Checked.h"
#include "Runs.h"

class QWidget;

namespace korvan {

// Shows the fault message; tests replace it to see the message without a box.
using FaultReporter = std::function<void(QWidget* parent, const QString& message)>;
void setFaultReporter(FaultReporter reporter);
void reportFault(QWidget* parent, const QString& message);
// The message as its box shows it: lines break only at the blanks between
// its words, so that a value (a file's name, a quoted text) stays whole on
// one line.
QString faultBoxText(const QString& message);
// A value (a file's name) that its box keeps whole even where it holds
// blanks: they become no-break spaces.
QString unbrokenValue(QString value);

// Runs a handler; a floating-point fault abandons it at the faulting step and
// is reported.  Returns false when the handler was abandoned.
template <class F>
bool guarded(QWidget* parent, F&& handler)
{
    try {
        handler();
        return true;
    } catch (const FloatFault& fault) {
        reportFault(parent, QString::fromLatin1(fault.what()));
        return false;
    }
}

// A run that stopped at a fault abandons the handler that ran it, as the
// faulting step itself would have.
inline void throwIfFault(const RunOutcome& run)
{
    if (run.status == RunStatus::Fault)
        throw FloatFault(run.fault);
}

} // namespace korvan
