// A stand-in for the explorer's module, for the loader's tests: a module of
// another build (KORVAN_PROBE_BUILD), or one planted where the program must
// not look.  Loading it at all leaves a mark: the file named by
// KORVAN_PROBE_MARK.
#include <cstdio>
#include <cstdlib>

#include "ModuleBuild.h"

namespace {

const korvan::ModuleHeader header{KORVAN_PROBE_BUILD};

__attribute__((constructor)) void loaded()
{
    if (const char* mark = std::getenv("KORVAN_PROBE_MARK"))
        if (std::FILE* f = std::fopen(mark, "w"))
            std::fclose(f);
}

} // namespace

extern "C" __attribute__((visibility("default"))) const korvan::ModuleHeader* korvan_explorer_module()
{
    return &header;
}
