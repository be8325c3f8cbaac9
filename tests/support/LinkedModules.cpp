// The explorer and the printing linked into the test program: the loader
// takes these tables in place of the modules' files.
#include "ExplorerModule.h"
#include "Modules.h"
#include "PrintModule.h"

namespace {

const bool linked = [] {
    korvan::linkModule("korvan_explorer", korvan_explorer_module);
    korvan::linkModule("korvan_print", korvan_print_module);
    return true;
}();

} // namespace
