# The network manager's registration and record locks against bare open and
# lock calls and bare SQLite statements on the same files.
find_package(SQLite3 REQUIRED)
add_executable(bench_services ${CMAKE_CURRENT_LIST_DIR}/services_bench.cpp)
target_link_libraries(bench_services PRIVATE dpx_warnings hq_shell dpx_db SQLite::SQLite3 benchmark::benchmark)
target_compile_definitions(bench_services PRIVATE DPX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
