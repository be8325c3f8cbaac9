// The design wizard's screens.
#pragma once

namespace korvan {

// Makes the design screens known to the wizard by their object names.  The
// design road is not part of the program yet, so nothing is registered and
// the choice screens offer the design item disabled.
void registerDesignScreens();

} // namespace korvan
