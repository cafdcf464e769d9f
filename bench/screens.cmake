# Loading the screen definitions through the screen manager against a bare
# sqlite3 read of the same rows.
find_package(SQLite3 REQUIRED)
add_executable(bench_screens ${CMAKE_CURRENT_LIST_DIR}/screens_bench.cpp)
target_compile_definitions(bench_screens PRIVATE DPX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
target_link_libraries(bench_screens PRIVATE dpx_warnings QJ03604_GESPAN QJ03604_GESBD dpx_installer dpx_db
                      SQLite::SQLite3 benchmark::benchmark)

# The grid controller loading a list window's grid against filling the same
# grid from a bare SELECT.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
add_executable(bench_screens_grid ${CMAKE_CURRENT_LIST_DIR}/screens_grid_bench.cpp)
target_compile_definitions(bench_screens_grid PRIVATE DPX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
target_link_libraries(bench_screens_grid PRIVATE dpx_warnings QJ03604_GESPAN gespan_adaptadores dpx_installer dpx_db
                      dpx_ui Qt6::Widgets SQLite::SQLite3 benchmark::benchmark)
