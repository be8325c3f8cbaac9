// What a screen needs of a report sheet: the captions of its labels, set by
// component name as the user goes through the screens.
#pragma once

#include <QString>
#include <string_view>

namespace korvan {

class LabelSheet {
public:
    virtual ~LabelSheet() = default;
    // Replaces the caption of the label with that component name.  A name the
    // sheet does not have is a programming error and stops the program.
    virtual void setCaption(std::string_view name, const QString& text) = 0;
    virtual QString caption(std::string_view name) const = 0;
};

} // namespace korvan
