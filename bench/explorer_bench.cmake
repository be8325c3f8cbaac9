# Speed of the explorer: a sweep of 1,000 points of a three-case design run
# and drawn into the window's chart.  Built, never run by ctest: run
# build/bench/korvan_explorer_bench by hand on one core (taskset -c 0) in a
# Release build and record the figures in docs/performance.md.
find_package(benchmark REQUIRED)
add_executable(korvan_explorer_bench ${CMAKE_CURRENT_LIST_DIR}/explorer_bench.cpp)
target_link_libraries(korvan_explorer_bench PRIVATE korvan_windows benchmark::benchmark)
