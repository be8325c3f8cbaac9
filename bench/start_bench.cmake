add_executable(korvan_bare_dialog ${CMAKE_CURRENT_LIST_DIR}/bare_dialog.cpp)
target_link_libraries(korvan_bare_dialog PRIVATE Qt6::Widgets)
target_include_directories(korvan_bare_dialog PRIVATE ${CMAKE_SOURCE_DIR}/shell)
# The bare dialog with the print support library loaded at start, as the
# program has it: what that library costs the cold start.
add_executable(korvan_bare_dialog_print ${CMAKE_CURRENT_LIST_DIR}/bare_dialog.cpp)
target_compile_definitions(korvan_bare_dialog_print PRIVATE KORVAN_BARE_WITH_PRINT_SUPPORT)
target_link_libraries(korvan_bare_dialog_print PRIVATE Qt6::Widgets Qt6::PrintSupport)
target_include_directories(korvan_bare_dialog_print PRIVATE ${CMAKE_SOURCE_DIR}/shell)
