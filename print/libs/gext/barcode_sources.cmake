# The barcode-image class of the library and the encoder it uses.
set(GEXT_BARCODE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/src/clsPDF.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/clsPDF_servicios.cpp)
set(GEXT_BARCODE_LIBS dpx_barcode)

# The barcode images end to end in the library: its own compressor and
# temporary files, the image decoded by zxing-cpp (test only) and the bytes
# read exploded back to the data file.
find_package(ZXing REQUIRED)
dpx_test(gext_barcode_library_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/barcode/clsPDF_library_test.cpp
  LIBS QJM03604_GEXT ZXing::ZXing)
target_include_directories(gext_barcode_library_tests PRIVATE ${CMAKE_SOURCE_DIR}/platform/barcode/tests)
