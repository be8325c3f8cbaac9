// What a screen needs of a report sheet: the captions of its labels, set by
// component name as the user goes through the screens.
#pragma once

#include <QString>
#include <string_view>

#include "RunType.h"

namespace korvan {

class LabelSheet {
public:
    virtual ~LabelSheet() = default;
    // Replaces the caption of the label with that component name.  A name the
    // sheet does not have is a programming error and stops the program.
    virtual void setCaption(std::string_view name, const QString& text) = 0;
    virtual QString caption(std::string_view name) const = 0;
};

// Each road has its own report sheet.
// When an end screen starts another run, the report sheet of that kind goes
// back to its state at program start before the new run's screens write into
// it: a report must not carry an earlier run's values.  The report layer,
// which owns the sheets, puts the step in place when it creates them.
using NewRunStep = void (*)(Road kind);
inline NewRunStep& newRunStep()
{
    static NewRunStep step = nullptr;
    return step;
}
inline void newRunStarts(Road kind)
{
    if (const NewRunStep step = newRunStep())
        step(kind);
}

// The sheet of each kind of run, for what reads a sheet without a screen of
// its road (saving a case reads the head and the values as typed).  The
// report layer puts the accessor in place when it creates the sheets; null
// until then.
using SheetOfKind = LabelSheet* (*)(Road kind);
inline SheetOfKind& sheetOfKind()
{
    static SheetOfKind sheet = nullptr;
    return sheet;
}
inline LabelSheet* runSheet(Road kind)
{
    const SheetOfKind sheet = sheetOfKind();
    return sheet ? sheet(kind) : nullptr;
}

} // namespace korvan
