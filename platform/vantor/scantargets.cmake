# The synthetic scanned targets of scanner profiling: scans of the sixteen
# target kinds with their reference files, for the tests, and the pictures
# and built-in references the profiling program takes from its resources.
# The tool scans targets printed on the simulated instruments' virtual press
# with a virtual scanner (tools/scantargets); both libraries are loaded by
# path as the programs load them, so a change of either, or of the press's
# model, makes the files anew. The tests link the same code to scan more.
add_library(vantor_scan_targets STATIC
  tools/scantargets/VirtualScanner.h tools/scantargets/VirtualScanner.cpp
  tools/scantargets/Targets.h tools/scantargets/Targets.cpp
  tools/scantargets/Render.h tools/scantargets/Render.cpp
  tools/scantargets/TiffFiles.h tools/scantargets/TiffFiles.cpp
  tools/scantargets/References.h tools/scantargets/References.cpp
  tools/scantargets/Pictures.h tools/scantargets/Pictures.cpp
  tools/scantargets/BundledEngines.h)
target_include_directories(vantor_scan_targets PUBLIC tools include)
target_link_libraries(vantor_scan_targets PUBLIC vdt_binder PkgConfig::LIBTIFF PkgConfig::ZLIB Qt5::Gui)
# Scanning is pixel work: compiled with -O2 in every configuration, as the
# engine's numerical parts are.
target_compile_options(vantor_scan_targets PRIVATE -O2)

add_executable(vantor_make_scan_targets tools/MakeScanTargets.cpp)
target_link_libraries(vantor_make_scan_targets PRIVATE vantor_scan_targets Threads::Threads)

set(VANTOR_SCAN_DATA ${CMAKE_CURRENT_BINARY_DIR}/scantargets/data)
set(VANTOR_SCAN_RESOURCES ${CMAKE_CURRENT_BINARY_DIR}/scantargets/resources)
add_custom_command(OUTPUT ${VANTOR_SCAN_DATA}/made.stamp
  COMMAND vantor_make_scan_targets ${VANTOR_SCAN_DATA} ${VANTOR_SCAN_RESOURCES} $<TARGET_FILE:Vantor>
          $<TARGET_FILE:KorvelDevice>
  COMMAND ${CMAKE_COMMAND} -E touch ${VANTOR_SCAN_DATA}/made.stamp
  DEPENDS vantor_make_scan_targets Vantor KorvelDevice
    ${CMAKE_SOURCE_DIR}/platform/korveldevice/src/PressModel.cpp
  COMMENT "Making the synthetic scanned targets"
  VERBATIM)
add_custom_target(vantor_scan_target_files ALL DEPENDS ${VANTOR_SCAN_DATA}/made.stamp)
# Only the profiling program profiles scanners.
vdt_resources(vantor_scan_target_files BUNDLE "Verdanto Display" DIRECTORIES ${VANTOR_SCAN_RESOURCES})

# Scanner input profiles: built by the bundled engine, through the binder,
# from the scans of the test data; and the scans and references themselves,
# read as the scanner pages and reference readers read them.
vdt_test(vantor_input_tests
  SOURCES tests/input/ScanBuild.h tests/input/ScanFixture.h tests/input/ScannerProfileTests.cpp tests/input/ScannerBadInputTests.cpp
    tests/input/SyntheticTargetTests.cpp
  LIBS vantor_scan_targets vdt_testsupport PkgConfig::LCMS2 PkgConfig::LIBTIFF PkgConfig::ZLIB ${CMAKE_DL_LIBS})
if(TARGET vantor_input_tests)
  add_dependencies(vantor_input_tests Vantor KorvelDevice vantor_scan_target_files)
  target_compile_definitions(vantor_input_tests PRIVATE VANTOR_SCAN_DATA="${VANTOR_SCAN_DATA}")
  target_include_directories(vantor_input_tests PRIVATE include)
endif()

vdt_benchmark(vantor_scanner_benchmark
  SOURCES bench/ScannerProfileBenchmark.cpp
  LIBS vantor_scan_targets ${CMAKE_DL_LIBS})
if(TARGET vantor_scanner_benchmark)
  add_dependencies(vantor_scanner_benchmark Vantor KorvelDevice vantor_scan_target_files)
  target_compile_definitions(vantor_scanner_benchmark PRIVATE VANTOR_SCAN_DATA="${VANTOR_SCAN_DATA}")
  target_include_directories(vantor_scanner_benchmark PRIVATE include)
endif()
