# The backup copies: save and verification of a declarations database of
# 10 MB against gzip -6, gunzip | cmp and md5sum of the same file, and its
# restore against gunzip.
add_executable(bench_backup ${CMAKE_CURRENT_LIST_DIR}/backup_bench.cpp)
target_link_libraries(bench_backup PRIVATE dpx_warnings QJ03604_GESCS dpx_installer benchmark::benchmark)
target_compile_definitions(bench_backup PRIVATE DPX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
