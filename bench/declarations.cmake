# Storing a full declaration through the declaration classes against the
# same statements run with the bare database layer in one transaction.
if(TARGET hq_declarations)
  add_executable(bench_declarations ${CMAKE_CURRENT_LIST_DIR}/declarations_bench.cpp)
  target_link_libraries(bench_declarations PRIVATE dpx_warnings hq_declarations dpx_installer dpx_db
                        benchmark::benchmark)
  target_compile_definitions(bench_declarations PRIVATE DPX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endif()
