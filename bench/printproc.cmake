# The print processor on the PDF printer against the same texts drawn with
# QPdfWriter directly, and sheets on their picture against the same sheets
# without it.
if(TARGET QJM03604_GIMP AND TARGET dpx_print_qt)
  find_package(Qt6 REQUIRED COMPONENTS Gui)
  add_executable(bench_printproc ${CMAKE_CURRENT_LIST_DIR}/printproc_bench.cpp)
  target_link_libraries(bench_printproc PRIVATE dpx_warnings QJM03604_GIMP dpx_print_qt Qt6::Gui benchmark::benchmark)
  target_compile_definitions(bench_printproc PRIVATE DPX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endif()
