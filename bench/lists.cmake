# The declarant and declaration lists: the provisional NIF of a declarant who
# requests one, against the one-query-per-number search, in one run.
if(TARGET hq_lists_forms)
  add_executable(bench_lists ${CMAKE_CURRENT_LIST_DIR}/lists_bench.cpp)
  target_link_libraries(bench_lists PRIVATE dpx_warnings hq_lists_forms dpx_installer dpx_db
                        benchmark::benchmark)
  target_compile_definitions(bench_lists PRIVATE DPX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endif()
