// The design wizard's screens.
#pragma once

namespace korvan {

// Makes the design screens known to the wizard by their object names: the
// design conditions and options, the screens of every design path the
// program has, and the two result screens.
void registerDesignScreens();

} // namespace korvan
