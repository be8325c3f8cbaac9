# The memory a run holds after long typing.  Built, never run by ctest: run
# build/bench/korvan_runstate_bench by hand and record the figures in
# docs/performance.md.
add_executable(korvan_runstate_bench ${CMAKE_CURRENT_LIST_DIR}/runstate_bench.cpp)
target_link_libraries(korvan_runstate_bench PRIVATE korvan_cases)
# The typing is the run state's test's.
target_include_directories(korvan_runstate_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/cases)
