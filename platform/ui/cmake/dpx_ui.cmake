# Helpers of the windows layer for the folders that hold forms and GUI tests.

# dpx_forms(<target> <dir> [NO_SCREENSHOTS]): compiles every Qt Designer file
# <dir>/*.ui with uic into ui_<name>.h for <target> (so a wrong control name
# fails at build time) and links the windows layer. Unless NO_SCREENSHOTS is
# given, the target joins the form libraries that scripts/screenshots renders.
function(dpx_forms target dir)
  cmake_parse_arguments(ARG "NO_SCREENSHOTS" "" "" ${ARGN})
  if(NOT IS_ABSOLUTE "${dir}")
    set(dir "${CMAKE_CURRENT_SOURCE_DIR}/${dir}")
  endif()
  file(GLOB layouts CONFIGURE_DEPENDS "${dir}/*.ui")
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${target}_forms")
  file(MAKE_DIRECTORY "${out}")
  set(headers)
  foreach(layout IN LISTS layouts)
    get_filename_component(stem "${layout}" NAME_WE)
    set(header "${out}/ui_${stem}.h")
    add_custom_command(OUTPUT "${header}"
      COMMAND Qt6::uic "${layout}" -o "${header}"
      DEPENDS "${layout}" Qt6::uic
      COMMENT "uic ${stem}.ui"
      VERBATIM)
    list(APPEND headers "${header}")
  endforeach()
  target_sources(${target} PRIVATE ${headers})
  target_include_directories(${target} PRIVATE "${out}")
  target_link_libraries(${target} PUBLIC dpx_ui Qt6::Widgets)
  if(NOT ARG_NO_SCREENSHOTS)
    set_property(TARGET dpx_form_libraries APPEND PROPERTY INTERFACE_LINK_LIBRARIES ${target})
  endif()
endfunction()

# dpx_gui_test(<name> SOURCES ... LIBS ... [ENVIRONMENT ...]): a GoogleTest
# program of windows, run offscreen by CTest: a QApplication with the layer
# installed, the recording message presenter and the scenario driver, which
# fails a test at once when a modal form shows up that no step expects.
function(dpx_gui_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS;ENVIRONMENT;LOCKS" ${ARGN})
  # The object of the GUI main comes first, so the test main of dpx_test stays
  # out of the program.
  dpx_test(${name} SOURCES ${ARG_SOURCES} $<TARGET_OBJECTS:dpx_ui_test_main>
           LIBS dpx_ui_testing ${ARG_LIBS} LABELS ${ARG_LABELS} ENVIRONMENT ${ARG_ENVIRONMENT}
           LOCKS ${ARG_LOCKS})
endfunction()
