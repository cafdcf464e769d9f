# Shared build settings and helpers of the project.

add_library(dpx_warnings INTERFACE)
target_compile_options(dpx_warnings INTERFACE -Wall -Wextra -Wno-unused-parameter)
# GCC 12 reports false -Wrestrict overlaps for std::string concatenation at -O2
# and above (GCC bug 105329).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(dpx_warnings INTERFACE -Wno-restrict)
endif()
if(DPX_WERROR)
  target_compile_options(dpx_warnings INTERFACE -Werror)
endif()

if(DPX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# The fuzz build (preset "fuzz"): everything is compiled with libFuzzer's
# coverage and with AddressSanitizer and UBSan, any undefined behaviour
# stopping the run; fuzz/ adds the fuzz targets. Only the targets and what
# they link are built there (the build preset's target dpx_fuzz).
option(DPX_FUZZ "Build the libFuzzer targets under fuzz/ (clang only)" OFF)
if(DPX_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "The fuzz targets need clang (libFuzzer); use the preset \"fuzz\"")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# dpx_library(<name> [SHARED|STATIC|OBJECT] SOURCES ... [INCLUDE dir] [LIBS ...])
# A library of the project: warnings on, its include folder public.
function(dpx_library name)
  cmake_parse_arguments(ARG "SHARED;STATIC;OBJECT" "" "SOURCES;INCLUDE;LIBS;PRIVATE_LIBS" ${ARGN})
  set(kind SHARED)
  if(ARG_STATIC)
    set(kind STATIC)
  elseif(ARG_OBJECT)
    set(kind OBJECT)
  endif()
  add_library(${name} ${kind} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE dpx_warnings)
  foreach(dir IN LISTS ARG_INCLUDE)
    target_include_directories(${name} PUBLIC ${dir})
  endforeach()
  if(ARG_LIBS)
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  endif()
  if(ARG_PRIVATE_LIBS)
    target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_LIBS})
  endif()
endfunction()

# dpx_test(<name> SOURCES ... LIBS ... [ENVIRONMENT VAR=value ...] [LABELS ...]
#          [LOCKS resource ...])
# One GoogleTest program. CTest lists and runs each of its test cases on its
# own, named "<name>.<Suite>.<Case>" (so `ctest -R <name>` still selects the
# program), in the folder's build folder and with QT_QPA_PLATFORM=offscreen.
# The test main installs a recording message presenter, so no test ever
# waits for a message box. LOCKS names further resources its cases hold
# while they run: no two cases holding the same one run at the same time.
include(GoogleTest)
function(dpx_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS;ENVIRONMENT;LOCKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE dpx_warnings dpx_test_main GTest::gtest GTest::gmock ${ARG_LIBS})
  target_compile_definitions(${name} PRIVATE DPX_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
                                             DPX_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                             DPX_BINARY_DIR="${CMAKE_BINARY_DIR}")
  # A list value reaches the generated test file through four rounds of
  # unescaping (this call, gtest_discover_tests, its discovery script and the
  # file that writes): each ";" is escaped for every round so that the list
  # stays one property value.
  set(escaped_separator "\\\\\\\\\\\\\\\\;")
  set(env "QT_QPA_PLATFORM=offscreen" ${ARG_ENVIRONMENT})
  string(REPLACE ";" "${escaped_separator}" env "${env}")
  # The cases of one program run one after another, as they do in the
  # program itself: they may share files of the build (a library's own
  # folder), while different programs run side by side.
  set(locks ${name} ${ARG_LOCKS})
  string(REPLACE ";" "${escaped_separator}" locks "${locks}")
  set(properties ENVIRONMENT "${env}" TIMEOUT 600 RESOURCE_LOCK "${locks}")
  if(ARG_LABELS)
    string(REPLACE ";" "${escaped_separator}" labels "${ARG_LABELS}")
    list(APPEND properties LABELS "${labels}")
  endif()
  # Listed when CTest runs (not at build time), so building stays quick.
  # Parameterised cases keep their own names ("Suite/Case/name" or
  # ".../0"), never a dump of the parameter, so that names stay the same
  # from run to run.
  gtest_discover_tests(${name}
    TEST_PREFIX "${name}."
    NO_PRETTY_TYPES NO_PRETTY_VALUES
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ${properties})
endfunction()

# dpx_ids(<target> <library name>): gives a deliverable its class table. The
# table source registers the library's ProgIDs under <library name>.
function(dpx_ids target libname)
  target_compile_definitions(${target} PRIVATE DPX_LIBRARY_NAME="${libname}")
endfunction()
