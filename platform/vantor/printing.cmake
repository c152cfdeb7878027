# libVantor, printing half: black generation, printer-profile parameters,
# profiling targets and the printer-profile creator. Its objects go into the
# Vantor shared library beside vantor_core's.
pkg_check_modules(LIBTIFF REQUIRED IMPORTED_TARGET libtiff-4)
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
find_package(Threads REQUIRED)
# The printer finder asks CUPS for the system's printers.
find_package(Cups REQUIRED)

# Where each patch of a chart lies: one header-only rule that the engine
# prints by and the main program's chart model is tested against.
add_library(vantor_chart_placement INTERFACE)
target_include_directories(vantor_chart_placement INTERFACE ${CMAKE_CURRENT_SOURCE_DIR}/placement)

add_library(vantor_print OBJECT
  include/VantorPrinting.h
  src/blackgen/BlackGeneration.h src/blackgen/BlackGeneration.cpp
  src/printer/PrinterParams.h src/printer/PrinterParams.cpp
  include/VantorProfiling.h
  src/inkgen/InkGeneration.h src/inkgen/InkGeneration.cpp
  src/rez/REZParams.h src/rez/REZParams.cpp
  src/targets/TargetGeneration.h src/targets/TargetGeneration.cpp src/targets/GreyChart.cpp
  src/creator/PrinterModel.h src/creator/PrinterModel.cpp
  src/creator/ProfileBuilder.h src/creator/ProfileBuilder.cpp
  src/creator/ProfileCreator.cpp
  src/creator/Progress.h src/creator/Progress.cpp
  src/creator/CorrectionField.h src/creator/CorrectionField.cpp
  src/creator/Readings.h src/creator/Readings.cpp
  placement/VantorChartPlacement.h
  src/charts/Font5x7.h src/charts/TestChart.h src/charts/TestChart.cpp src/charts/ChartExports.cpp
  src/spot/SpotOptimizer.cpp
  src/images/TiffWriter.h src/images/TiffWriter.cpp
  src/images/VantorImage.h src/images/VantorImage.cpp src/images/ImageColors.cpp src/images/ProfileEmbedding.cpp
  src/preview/SeparationPreview.cpp
  src/profiles/ProfileQueries.cpp
  src/links/LinkParams.h src/links/LinkBuilder.h src/links/LinkBuilder.cpp src/links/LinkExports.cpp
  src/links/LinkReading.h src/links/LinkReading.cpp
  src/rez/BrightenerCorrection.cpp src/spot/SpotClusters.cpp
  src/printerfinder/PrinterFinder.h src/printerfinder/PrinterFinder.cpp)
target_include_directories(vantor_print PUBLIC include src)
# Qt reads PNG and JPEG pictures; zlib unpacks a PNG's embedded profile.
target_link_libraries(vantor_print PUBLIC PkgConfig::LCMS2 PkgConfig::LIBTIFF Threads::Threads vantor_chart_placement
  Qt5::Gui PkgConfig::ZLIB Cups::Cups vdt_desktop)
set_target_properties(vantor_print PROPERTIES
  C_VISIBILITY_PRESET hidden CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
  POSITION_INDEPENDENT_CODE ON)

vdt_test(vantor_printing_tests
  SOURCES tests/printing/BlackGenerationTests.cpp tests/printing/TargetTests.cpp
    tests/printing/CreatorTests.cpp tests/printing/ChartTests.cpp tests/printing/ChartPlacementTests.cpp
    tests/printing/ChartPageTests.cpp tests/printing/ChartSetTests.cpp tests/printing/GreyChartTests.cpp
    tests/printing/PrinterFinderTests.cpp
    tests/printing/SpotTests.cpp tests/printing/GamutTests.cpp
    tests/printing/PreviewTests.cpp tests/printing/FileModeTests.cpp
    tests/printing/ProfilingParamsTests.cpp tests/printing/BuildSettingsTests.cpp
    tests/printing/ProgressTests.cpp tests/printing/ParallelTests.cpp
  LIBS vantor_print vantor_core vdt_testsupport vdt_binder)
if(TARGET vantor_printing_tests)
  # The accuracy tests read the instrument framework's virtual press.
  add_dependencies(vantor_printing_tests KorvelDevice)
endif()

vdt_benchmark(vantor_printing_benchmark
  SOURCES tests/printing/CreatorBenchmark.cpp tests/printing/ChartPageBenchmark.cpp tests/printing/BusyCores.cpp
  LIBS vantor_cxf3 vantor_print vantor_core)
if(TARGET vantor_printing_benchmark)
  target_include_directories(vantor_printing_benchmark PRIVATE tests/printing)
endif()

vdt_test(vantor_printing_export_tests
  SOURCES tests/printing/PrintingExportTests.cpp
  LIBS vdt_testsupport ${CMAKE_DL_LIBS})
if(TARGET vantor_printing_export_tests)
  add_dependencies(vantor_printing_export_tests Vantor)
endif()

# Correction colours and optimised second-chart targets.
target_sources(vantor_print PRIVATE src/targets/CorrectionTargets.cpp)
if(TARGET vantor_printing_tests)
  target_sources(vantor_printing_tests PRIVATE tests/printing/CorrectionTargetTests.cpp)
endif()
