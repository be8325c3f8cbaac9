# The yardstick of the cold start: linked with Qt Widgets alone, nothing of
# what the program loads only when first used.
add_executable(korvan_bare_dialog ${CMAKE_CURRENT_LIST_DIR}/bare_dialog.cpp)
target_link_libraries(korvan_bare_dialog PRIVATE Qt6::Widgets)
target_include_directories(korvan_bare_dialog PRIVATE ${CMAKE_SOURCE_DIR}/shell)
