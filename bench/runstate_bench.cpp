// The memory a run holds after long typing: 10,000 keystrokes into the
// assumed efficiency, as its screen types them.  Prints the events the run
// keeps and the heap it holds (glibc's count of the bytes in use, the blocks
// it maps included).  Built, never run by ctest: run
// build/bench/korvan_runstate_bench by hand and record the figures in
// docs/performance.md.
#include <malloc.h>

#include <cstdio>

#include "LongTyping.h"

using namespace korvan;

namespace {

std::size_t heapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

} // namespace

int main()
{
    Global_Var g;
    const std::size_t before = heapInUse();
    {
        RunState state(Road::Analysis, g);
        test::typeEfficiency(state, 10000);
        const std::size_t held = heapInUse() - before;
        std::printf("10000 keystrokes: %zu events kept, %zu KiB held (%zu bytes an event)\n",
                    state.events().size(), held / 1024, sizeof(RunEvent));
        std::printf("report: %zu labels\n", state.report().texts.size());
    }
    return 0;
}
