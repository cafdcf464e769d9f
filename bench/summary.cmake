# Opening the model 036 summary of a full declaration, and one pass of the
# rules of the first VAT page, each beside a bare load of the same layout
# file in the same run.
if(TARGET hq_sections_forms AND TARGET hq_escenarios)
  add_executable(bench_summary ${CMAKE_CURRENT_LIST_DIR}/summary_bench.cpp)
  target_link_libraries(bench_summary PRIVATE dpx_warnings hq_sections_forms hq_lists_forms hq_escenarios
                        benchmark::benchmark)
  target_link_options(bench_summary PRIVATE "LINKER:--no-as-needed")
  # The bare forms use the layout files of the screens themselves.
  dpx_forms(bench_summary ${CMAKE_SOURCE_DIR}/main/lists/forms NO_SCREENSHOTS)
  dpx_forms(bench_summary ${CMAKE_SOURCE_DIR}/main/sections/forms NO_SCREENSHOTS)
  target_include_directories(bench_summary PRIVATE ${CMAKE_SOURCE_DIR}/main/declarations/tests)
  target_compile_definitions(bench_summary PRIVATE DPX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endif()
