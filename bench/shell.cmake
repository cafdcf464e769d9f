# The main program: its start-up to the main window's first show against a
# bare Qt program that shows a QMainWindow, and the import of the previous
# exercise's declarants against bare SQLite statements on the same files.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
find_package(SQLite3 REQUIRED)
add_executable(bench_shell_ventana ${CMAKE_CURRENT_LIST_DIR}/shell_ventana_bare.cpp)
target_link_libraries(bench_shell_ventana PRIVATE dpx_warnings Qt6::Widgets)
add_executable(bench_shell ${CMAKE_CURRENT_LIST_DIR}/shell_bench.cpp)
target_link_libraries(bench_shell PRIVATE dpx_warnings hq_shell dpx_installer dpx_db SQLite::SQLite3
                      benchmark::benchmark)
add_dependencies(bench_shell bench_shell_ventana HQ03604 QJM03604)
target_compile_definitions(bench_shell PRIVATE DPX_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
  DPX_BIN_DIR="$<TARGET_FILE_DIR:HQ03604>" BARE_WINDOW="$<TARGET_FILE:bench_shell_ventana>")
