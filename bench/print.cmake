# The printer layer against QPdfWriter used directly, and a sheet picture
# with text against the same pages without it.
find_package(Qt6 REQUIRED COMPONENTS Gui)
add_executable(bench_print ${CMAKE_CURRENT_LIST_DIR}/print_bench.cpp)
target_link_libraries(bench_print PRIVATE dpx_warnings dpx_print_qt Qt6::Gui benchmark::benchmark)
