# Speed of the calculation core: the full chains of the analysis methods and
# the design paths, and the two searches at their bounds.  Built, never run
# by ctest: run build/bench/korvan_core_bench by hand (Release or
# RelWithDebInfo) and record the figures in docs/performance.md.
find_package(benchmark REQUIRED)
add_executable(korvan_core_bench ${CMAKE_CURRENT_LIST_DIR}/core_bench.cpp)
target_link_libraries(korvan_core_bench PRIVATE korvan_core benchmark::benchmark_main)
# The typical inputs are those of the core tests.
target_include_directories(korvan_core_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/core)
