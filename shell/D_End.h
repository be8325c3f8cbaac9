// The last screen of a design: print a report, start another design or an
// analysis, or end the program.
#pragma once

#include "EndScreen.h"

namespace korvan {

class TD_EndForm : public EndScreen {
public:
    TD_EndForm();
};

} // namespace korvan
