add_executable(korvan_bare_dialog ${CMAKE_CURRENT_LIST_DIR}/bare_dialog.cpp)
target_link_libraries(korvan_bare_dialog PRIVATE Qt6::Widgets)
