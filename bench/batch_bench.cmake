# A design batch through korvan against the bare chains of the same rows,
# and how korvan batch --jobs N scales.  Built, never run by ctest: run
# build/bench/korvan_batch_bench by hand in a Release build and record the
# figures in docs/performance.md.
add_executable(korvan_batch_bench ${CMAKE_CURRENT_LIST_DIR}/batch_bench.cpp)
target_link_libraries(korvan_batch_bench PRIVATE korvan_cli korvan_cases korvan_core)
target_compile_definitions(korvan_batch_bench PRIVATE KORVAN_CLI="$<TARGET_FILE:korvan>")
add_dependencies(korvan_batch_bench korvan)
