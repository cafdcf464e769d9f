# The print module's program on 100 full 036 declarations to PDF, against a
# reference program that replays the same draws on QPdfWriter directly; both
# run as separate processes and their CPU times are compared.
if(TARGET QJM03604 AND TARGET qjm03604_declaraciones)
  find_package(Qt6 REQUIRED COMPONENTS Gui Svg)
  add_executable(bench_printmodule_reference ${CMAKE_CURRENT_LIST_DIR}/printmodule_reference.cpp)
  target_link_libraries(bench_printmodule_reference PRIVATE dpx_warnings dpx_runtime Qt6::Gui Qt6::Svg)
  add_executable(bench_printmodule ${CMAKE_CURRENT_LIST_DIR}/printmodule_bench.cpp)
  target_link_libraries(bench_printmodule PRIVATE dpx_warnings qjm03604_adaptadores qjm03604_declaraciones
                        dpx_installer dpx_print benchmark::benchmark)
  target_compile_definitions(bench_printmodule PRIVATE DPX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  add_dependencies(bench_printmodule QJM03604 bench_printmodule_reference)
endif()

# The summary's judgement of the figures, without running the benchmark.
dpx_test(bench_printmodule_summary_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/printmodule_cifras_test.cpp)
target_include_directories(bench_printmodule_summary_test PRIVATE ${CMAKE_CURRENT_LIST_DIR})
