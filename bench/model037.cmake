# One pass of the rules between marks of the model 037 activity screen,
# beside a bare load of the same layout file in the same run.
if(TARGET hq_lists_forms AND TARGET hq_escenarios)
  add_executable(bench_model037 ${CMAKE_CURRENT_LIST_DIR}/model037_bench.cpp)
  target_link_libraries(bench_model037 PRIVATE dpx_warnings hq_lists_forms hq_escenarios benchmark::benchmark)
  target_link_options(bench_model037 PRIVATE "LINKER:--no-as-needed")
  dpx_forms(bench_model037 ${CMAKE_SOURCE_DIR}/main/lists/forms NO_SCREENSHOTS)
  target_include_directories(bench_model037 PRIVATE ${CMAKE_SOURCE_DIR}/main/declarations/tests)
  target_compile_definitions(bench_model037 PRIVATE DPX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endif()
