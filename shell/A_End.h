// The last screen of an analysis: print a report, start another analysis or
// a design, or end the program.
#pragma once

#include "EndScreen.h"

namespace korvan {

class TA_EndForm : public EndScreen {
public:
    TA_EndForm();
};

} // namespace korvan
