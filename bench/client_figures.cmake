# The client's figures (bench/client_figures, docs/PERFORMANCE.md "Client"): the plain
# widget program its start-up is measured against.
add_executable(dravik_bare_window ${CMAKE_CURRENT_SOURCE_DIR}/bare_window.cpp)
target_link_libraries(dravik_bare_window PRIVATE Qt6::Widgets)
