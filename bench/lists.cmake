# The declarant list against the bare sqlite3 API filling a Qt item model,
# and the provisional NIF against the one-query-per-number search, in one
# run.
if(TARGET hq_lists_forms)
  find_package(SQLite3 REQUIRED)
  add_executable(bench_lists ${CMAKE_CURRENT_LIST_DIR}/lists_bench.cpp)
  target_link_libraries(bench_lists PRIVATE dpx_warnings hq_lists_forms dpx_installer dpx_db SQLite::SQLite3
                        Qt6::Widgets benchmark::benchmark)
  # The list is created by its registered name.
  target_link_options(bench_lists PRIVATE "LINKER:--no-as-needed")
  target_compile_definitions(bench_lists PRIVATE DPX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endif()
