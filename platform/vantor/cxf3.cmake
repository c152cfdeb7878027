# libVantor, CxF3 half: documents, streams and the marshal pairs. Its
# objects go into the Vantor shared library beside vantor_core's and
# vantor_print's.
add_library(vantor_cxf3 OBJECT
  include/VantorProfiling.h
  src/cxf3/Cxf3Document.h src/cxf3/Cxf3Document.cpp
  src/cxf3/Cxf3Text.h src/cxf3/Cxf3XmlInput.h src/cxf3/Cxf3XmlInput.cpp
  src/cxf3/Cxf3Engine.h src/cxf3/Cxf3Engine.cpp
  src/cxf3/Cxf3Exports.h src/cxf3/Cxf3Streams.cpp src/cxf3/Cxf3Marshal.cpp
  # The builds that embed a stream's text live here, beside the streams.
  src/creator/AdvancedBuilds.cpp src/creator/LightBoxLight.h src/creator/LightBoxLight.cpp)
target_include_directories(vantor_cxf3 PUBLIC include src)
# The wavelength-range rule both programs' readers share (header-only there).
target_include_directories(vantor_cxf3 PRIVATE ${PROJECT_SOURCE_DIR}/platform/engineface)
target_link_libraries(vantor_cxf3 PUBLIC vantor_core Qt5::Core)
set_target_properties(vantor_cxf3 PROPERTIES
  C_VISIBILITY_PRESET hidden CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
  POSITION_INDEPENDENT_CODE ON)

# The tests validate what the engine writes against our schema of the core
# structure (tests/data) with xmllint, and read the main program's golden
# CxF3 files as they are.
vdt_test(vantor_cxf3_tests
  SOURCES tests/cxf3/Cxf3StreamTests.cpp tests/cxf3/Cxf3MarshalTests.cpp
    tests/cxf3/DisplayParamsTests.cpp tests/cxf3/Cxf3KindsTests.cpp
    tests/cxf3/Cxf3ForeignFileTests.cpp tests/cxf3/Cxf3PrivateValuesTests.cpp
    tests/cxf3/Cxf3ReadingTests.cpp
  LIBS vantor_cxf3 vantor_print vantor_core vdt_testsupport)
if(TARGET vantor_cxf3_tests)
  target_include_directories(vantor_cxf3_tests PRIVATE tests)
  target_compile_definitions(vantor_cxf3_tests PRIVATE
    VANTOR_CXF3_SCHEMA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data/cxf3-core.xsd"
    VANTOR_CXF3_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
    VANTOR_CXF3_GOLDEN_DIR="${CMAKE_SOURCE_DIR}/verdanto/chart/cxf3/tests/golden")
endif()

vdt_benchmark(vantor_cxf3_benchmarks
  SOURCES bench/Cxf3Benchmarks.cpp
  LIBS vantor_cxf3 vantor_print vantor_core)

# Printer-profile builds with progress controls, on the simulated
# instruments' virtual press (libKorvelDevice, loaded by path).
vdt_test(vantor_build_tests
  SOURCES tests/printing/AdvancedBuildTests.cpp
  LIBS vantor_cxf3 vantor_print vantor_core vdt_testsupport vdt_binder)
if(TARGET vantor_build_tests)
  add_dependencies(vantor_build_tests KorvelDevice)
  target_include_directories(vantor_build_tests PRIVATE tests)
endif()

# The optimised second chart of a film, over the transmissive build's film
# readings.
target_sources(vantor_cxf3 PRIVATE src/creator/FilmReadings.h src/creator/BacklightTargets.cpp)
vdt_test(vantor_backlight_target_tests
  SOURCES tests/printing/BacklightTargetTests.cpp
  LIBS vantor_cxf3 vantor_print vantor_core vdt_testsupport vdt_binder)
if(TARGET vantor_backlight_target_tests)
  add_dependencies(vantor_backlight_target_tests KorvelDevice)
endif()
vdt_benchmark(vantor_backlight_target_benchmark
  SOURCES tests/printing/BacklightTargetBenchmark.cpp tests/printing/BusyCores.cpp
  LIBS vantor_cxf3 vantor_print vantor_core vdt_binder)
if(TARGET vantor_backlight_target_benchmark)
  add_dependencies(vantor_backlight_target_benchmark KorvelDevice)
  target_include_directories(vantor_backlight_target_benchmark PRIVATE tests/printing)
endif()

# Every kind of profile the engine writes against the ICC rules of its class
# and version.
vdt_test(vantor_icc_tests
  SOURCES tests/profiling/IccConformanceTests.cpp
  LIBS vantor_cxf3 vantor_print vantor_core vdt_testsupport vdt_binder)
if(TARGET vantor_icc_tests)
  target_include_directories(vantor_icc_tests PRIVATE tests)
endif()
