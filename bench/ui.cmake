# The flex grid of the windows layer filled and sorted as the grid controller
# does it, against a bare QTableWidget doing the same work.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
add_executable(bench_ui ${CMAKE_CURRENT_LIST_DIR}/ui_bench.cpp)
target_link_libraries(bench_ui PRIVATE dpx_warnings dpx_ui Qt6::Widgets benchmark::benchmark)
