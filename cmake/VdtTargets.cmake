# Helpers shared by every part of the build: bundle layout, bundled libraries,
# programs and tests.

# The three programs live in macOS-shaped bundles side by side, because they
# find their libraries, resources and each other by relative paths.
set(VDT_BUNDLE_ROOT ${CMAKE_BINARY_DIR}/bundles)
set(VDT_BUNDLES "Verdanto" "Verdanto Tray" "Verdanto Display")
foreach(b IN LISTS VDT_BUNDLES)
  file(MAKE_DIRECTORY "${VDT_BUNDLE_ROOT}/${b}.app/Contents/MacOS"
                      "${VDT_BUNDLE_ROOT}/${b}.app/Contents/Frameworks"
                      "${VDT_BUNDLE_ROOT}/${b}.app/Contents/Resources")
endforeach()
# Where tests find a freshly built library without a bundle.
set(VDT_FRAMEWORKS_DIR "${VDT_BUNDLE_ROOT}/Verdanto.app/Contents/Frameworks")

# vdt_bundled_library(target OUTPUT_NAME name [NO_PREFIX])
# A shared library that the programs load from Contents/Frameworks. It is
# built into the main bundle and copied into the two others.
function(vdt_bundled_library target)
  cmake_parse_arguments(A "NO_PREFIX" "OUTPUT_NAME" "" ${ARGN})
  set(prefix "lib")
  if(A_NO_PREFIX)
    set(prefix "")
  endif()
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME "${A_OUTPUT_NAME}"
    PREFIX "${prefix}"
    LIBRARY_OUTPUT_DIRECTORY "${VDT_FRAMEWORKS_DIR}"
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  foreach(b "Verdanto Tray" "Verdanto Display")
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different "$<TARGET_FILE:${target}>"
              "${VDT_BUNDLE_ROOT}/${b}.app/Contents/Frameworks/"
      VERBATIM)
  endforeach()
  set_property(GLOBAL APPEND PROPERTY VDT_BUNDLED_LIBRARIES ${target})
endfunction()

# vdt_program(target BUNDLE "Bundle Name" EXECUTABLE name)
function(vdt_program target)
  cmake_parse_arguments(A "" "BUNDLE;EXECUTABLE" "" ${ARGN})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME "${A_EXECUTABLE}"
    RUNTIME_OUTPUT_DIRECTORY "${VDT_BUNDLE_ROOT}/${A_BUNDLE}.app/Contents/MacOS"
    BUILD_RPATH "$ORIGIN/../Frameworks"
    INSTALL_RPATH "$ORIGIN/../Frameworks")
  # A program's bundle is complete only with every bundled library in it.
  get_property(libs GLOBAL PROPERTY VDT_BUNDLED_LIBRARIES)
  set_property(GLOBAL APPEND PROPERTY VDT_PROGRAMS ${target})
endfunction()

# Called once at the end of the top-level list: every program depends on
# every bundled library, so building a program fills its Frameworks folder.
function(vdt_finish_bundles)
  get_property(libs GLOBAL PROPERTY VDT_BUNDLED_LIBRARIES)
  get_property(programs GLOBAL PROPERTY VDT_PROGRAMS)
  foreach(p IN LISTS programs)
    if(libs)
      add_dependencies(${p} ${libs})
    endif()
  endforeach()
endfunction()

# vdt_resources(target DESTINATION bundle-name FILES... | DIRECTORY dir)
# Copies files into a bundle's Contents/Resources when the target is built.
function(vdt_resources target)
  cmake_parse_arguments(A "" "BUNDLE;SUBDIR" "FILES;DIRECTORIES" ${ARGN})
  set(dest "${VDT_BUNDLE_ROOT}/${A_BUNDLE}.app/Contents/Resources/${A_SUBDIR}")
  foreach(f IN LISTS A_FILES)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E make_directory "${dest}"
      COMMAND ${CMAKE_COMMAND} -E copy_if_different "${f}" "${dest}/"
      VERBATIM)
  endforeach()
  foreach(d IN LISTS A_DIRECTORIES)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_directory "${d}" "${dest}"
      VERBATIM)
  endforeach()
endfunction()

# What makes the tests cheap to compile, shared by vdt_test and vdt_benchmark:
# a test executable's sources are compiled in unity batches (one compiler run
# parses GoogleTest and the Qt headers for several test files), and moc runs
# only for an executable whose own sources declare Qt objects. Test files
# therefore keep their file-local names (anonymous namespaces, statics)
# distinct within one executable; a file that cannot share a batch is marked
# with SKIP_UNITY_BUILD_INCLUSION.
option(VDT_UNITY_TESTS "Compile each test executable's sources in unity batches" ON)
set(VDT_UNITY_BATCH_SIZE 16 CACHE STRING "Test sources per unity batch")
# The test code itself needs no optimisation (the libraries under test keep
# the build type's flags); -O0 halves what a sanitized test file costs.
set(VDT_TEST_COMPILE_OPTIONS "-O0" CACHE STRING "Extra compile options for the test executables' own sources")

function(vdt_test_compile_settings target)
  set_target_properties(${target} PROPERTIES
    UNITY_BUILD ${VDT_UNITY_TESTS}
    UNITY_BUILD_BATCH_SIZE ${VDT_UNITY_BATCH_SIZE})
  set(needs_moc OFF)
  set(needs_rcc OFF)
  foreach(src IN LISTS ARGN)
    get_filename_component(path "${src}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    if(path MATCHES "\\.qrc$")
      set(needs_rcc ON)
    else()
      # moc also reads the header of the same name beside a source.
      get_filename_component(dir "${path}" DIRECTORY)
      get_filename_component(base "${path}" NAME_WLE)
      foreach(f "${path}" "${dir}/${base}.h")
        if(EXISTS "${f}")
          file(STRINGS "${f}" qt_objects REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
          if(qt_objects)
            set(needs_moc ON)
          endif()
        endif()
      endforeach()
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES AUTOMOC ${needs_moc} AUTORCC ${needs_rcc})
endfunction()

# A test executable's own sources are compiled with the test options and the
# shared precompiled header of tests/support, where the compiler has one.
function(vdt_test_compile_options target)
  target_compile_options(${target} PRIVATE ${VDT_TEST_COMPILE_OPTIONS})
  if(TARGET vdt_test_pch)
    target_precompile_headers(${target} REUSE_FROM vdt_test_pch)
  endif()
endfunction()

# The command that runs a test under a virtual X server of its own:
# COMMAND ${VDT_VIRTUAL_X} "<Xvfb arguments>" <program> [argument...].
set(VDT_VIRTUAL_X ${PROJECT_SOURCE_DIR}/scripts/virtual-x.sh)

# vdt_test(name SOURCES ... LIBS ... [GUI | OWN_MAIN] [ENV var=value...]
#          [EACH_TEST_ALONE] [ALONE_SUITES suite...]
#          [SUITES suite... [TIMEOUT seconds]])
# One GoogleTest executable. CTest runs each of its test suites as one test,
# named after the suite, all the suite's tests in one process
# (--gtest_filter=Suite.*): a sanitized process costs some 70 ms to start and
# end, more than most tests take. Each test still gets a fresh private HOME and
# XDG folders (tests/support/EachTestApart.h), and a failure is named in the
# output ("[  FAILED  ] Suite.Test"). The long tests named in the folder's
# vdt_test_costs, the tests of the suites in ALONE_SUITES, and every test of
# an executable built with EACH_TEST_ALONE keep a process each, named
# Suite.Test: for tests that cannot share a process. GUI tests get a
# QApplication on the offscreen platform; an executable with its own main (a
# program's start that runs the tests inside it) links neither test main.
# With SUITES only the named suites are declared, at configure time, their
# tests sharing one start and one home on purpose (TIMEOUT applies to each):
# the walks through the whole program.
function(vdt_test name)
  if(NOT VDT_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "GUI;OWN_MAIN;EACH_TEST_ALONE" "TIMEOUT" "SOURCES;LIBS;ENV;SUITES;ALONE_SUITES" ${ARGN})
  if(A_SUITES)
    # The named suites' tests share one start and its home (EachTestApart.h).
    list(APPEND A_ENV "VDT_TEST_ONE_HOME=1")
  endif()
  add_executable(${name} ${A_SOURCES})
  vdt_test_compile_settings(${name} ${A_SOURCES})
  vdt_test_compile_options(${name})
  # Start-up counts for every suite and every test run alone: linked as a
  # position-independent executable, a sanitized test has some 600,000
  # relocations for the loader to apply, a fifth of its start.
  target_link_options(${name} PRIVATE -no-pie)
  if(A_OWN_MAIN)
    target_link_libraries(${name} PRIVATE vdt_testsupport)
  elseif(A_GUI)
    target_link_libraries(${name} PRIVATE vdt_testmain_gui)
  else()
    target_link_libraries(${name} PRIVATE vdt_testmain)
  endif()
  target_link_libraries(${name} PRIVATE ${A_LIBS} GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    VDT_FRAMEWORKS_DIR="${VDT_FRAMEWORKS_DIR}"
    VDT_BUNDLE_ROOT="${VDT_BUNDLE_ROOT}"
    VDT_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    VDT_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
  # The test's own variables are set by the executable itself before main:
  # a list in the ENVIRONMENT property loses all but its first entry on the
  # way through the discovery step, and the discovery run needs them too.
  # Sanitizer options are compiled in likewise (tests/support/SanitizerDefaults.h).
  if(A_ENV)
    string(MAKE_C_IDENTIFIER "${name}" id)
    set(setters "")
    foreach(assignment IN LISTS A_ENV)
      string(FIND "${assignment}" "=" eq)
      string(SUBSTRING "${assignment}" 0 ${eq} var)
      math(EXPR from "${eq} + 1")
      string(SUBSTRING "${assignment}" ${from} -1 value)
      string(APPEND setters "    ::setenv(\"${var}\", \"${value}\", 1);\n")
    endforeach()
    set(env_source "${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cpp")
    file(GENERATE OUTPUT "${env_source}" CONTENT
"// Generated: the environment of the ${name} tests.
#include <cstdlib>
namespace {
struct TestEnvironment_${id} {
  TestEnvironment_${id}() {
${setters}  }
} testEnvironment_${id};
} // namespace
")
    target_sources(${name} PRIVATE "${env_source}")
    set_source_files_properties("${env_source}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
  if(A_SUITES)
    if(NOT A_TIMEOUT)
      set(A_TIMEOUT 300)
    endif()
    foreach(suite IN LISTS A_SUITES)
      add_test(NAME ${suite} COMMAND ${name} --gtest_filter=${suite}.*)
      set_tests_properties(${suite} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT ${A_TIMEOUT})
    endforeach()
    return()
  endif()
  set_target_properties(${name} PROPERTIES
    VDT_EACH_TEST_ALONE "${A_EACH_TEST_ALONE}" VDT_ALONE_SUITES "${A_ALONE_SUITES}")
  # Written at the folder's end, when its vdt_test_costs has named the long
  # tests, which keep a process of their own.
  cmake_language(EVAL CODE "cmake_language(DEFER CALL vdt_declare_suite_tests [==[${name}]==])")
endfunction()

# The include file through which CTest declares an executable's tests,
# listing them again whenever the executable or this file is newer than the
# list (VdtSuiteTests.cmake).
function(vdt_declare_suite_tests name)
  set(base "${CMAKE_CURRENT_BINARY_DIR}/${name}")
  set(tests_file "${base}_suites.cmake")
  get_property(alone DIRECTORY PROPERTY VDT_COSTED_TESTS)
  get_target_property(each ${name} VDT_EACH_TEST_ALONE)
  get_target_property(alone_suites ${name} VDT_ALONE_SUITES)
  if(NOT alone_suites)
    set(alone_suites "")
  endif()
  set(flag "")
  if(each)
    set(flag EACH_TEST_ALONE)
  endif()
  set(exe "$<TARGET_FILE:${name}>")
  file(GENERATE OUTPUT "${base}_include.cmake" CONTENT
"if(EXISTS [==[${exe}]==])
  if(NOT EXISTS [==[${tests_file}]==] OR
     NOT [==[${tests_file}]==] IS_NEWER_THAN [==[${exe}]==] OR
     NOT [==[${tests_file}]==] IS_NEWER_THAN \${CMAKE_CURRENT_LIST_FILE})
    include([==[${PROJECT_SOURCE_DIR}/cmake/VdtSuiteTests.cmake]==])
    vdt_suite_tests(EXECUTABLE [==[${exe}]==] WORKING_DIR [==[${CMAKE_CURRENT_BINARY_DIR}]==]
      CTEST_FILE [==[${tests_file}]==] TIMEOUT 600 SUITE_TIMEOUT 600 ${flag}
      ALONE [==[${alone}]==] ALONE_SUITES [==[${alone_suites}]==])
  endif()
  include([==[${tests_file}]==])
else()
  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${base}_include.cmake")
endfunction()

# vdt_test_costs(test seconds [test seconds...])
# CTest starts the tests of the highest COST first. A fresh clone has no
# record of earlier test times and would start the tests in the order they
# are declared, so a long test declared late (the walks come last) ran on
# one core after every other had finished; started first, the long tests
# overlap the thousands of short ones. The figure is the test's time in
# seconds (sanitized, eight tests at once); only the order it gives matters.
# Called at the end of the folder's list, after the tests it names.
function(vdt_test_costs)
  if(NOT VDT_TESTS)
    return()
  endif()
  set(discovered "")
  while(ARGN)
    list(POP_FRONT ARGN t seconds)
    if(TEST "${t}")
      set_tests_properties("${t}" PROPERTIES COST ${seconds})
    else()
      string(APPEND discovered "set_tests_properties([==[${t}]==] PROPERTIES COST ${seconds})\n")
      set_property(DIRECTORY APPEND PROPERTY VDT_COSTED_TESTS "${t}")
    endif()
  endwhile()
  if(NOT discovered)
    return()
  endif()
  # Tests found in the executable are declared only when CTest reads the
  # folder's include files; this one, added after every other of the folder
  # (deferred to the folder's end), gives them their cost.
  set(file "${CMAKE_CURRENT_BINARY_DIR}/vdt_test_costs.cmake")
  get_property(started DIRECTORY PROPERTY VDT_TEST_COSTS_FILE)
  if(started)
    file(APPEND "${file}" "${discovered}")
  else()
    file(WRITE "${file}" "${discovered}")
    set_property(DIRECTORY PROPERTY VDT_TEST_COSTS_FILE "${file}")
    # A deferred call reads its variables when it runs: the path goes in now.
    cmake_language(EVAL CODE
      "cmake_language(DEFER CALL set_property DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES [==[${file}]==])")
  endif()
endfunction()

# vdt_benchmark(name SOURCES ... LIBS ...)
# Benchmarks are run by hand: they measure, they do not pass or fail. They
# are built on demand (the `benchmarks` target, `make bench`), not with the
# programs: a fifth of the run build went into them.
function(vdt_benchmark name)
  if(NOT VDT_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} EXCLUDE_FROM_ALL ${A_SOURCES})
  add_dependencies(benchmarks ${name})
  vdt_test_compile_settings(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} benchmark::benchmark benchmark::benchmark_main)
  # BenchmarkLength.h
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  target_compile_definitions(${name} PRIVATE VDT_FRAMEWORKS_DIR="${VDT_FRAMEWORKS_DIR}")
  set_property(GLOBAL APPEND PROPERTY VDT_BENCHMARK_TARGETS ${name})
endfunction()

# Writes <build>/benchmarks.list, one benchmark executable's path per line,
# the executables `make bench-check` starts. Called once every folder has
# declared its benchmarks.
function(vdt_list_benchmarks)
  if(NOT VDT_BENCHMARKS)
    return()
  endif()
  get_property(targets GLOBAL PROPERTY VDT_BENCHMARK_TARGETS)
  set(lines)
  foreach(t IN LISTS targets)
    string(APPEND lines "$<TARGET_FILE:${t}>\n")
  endforeach()
  file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/benchmarks.list" CONTENT "${lines}")
endfunction()

# Tests and benchmarks whose code finds the built-in profiles beside the
# executable in "../Resources/Profiles" run from <folder>/bin, whose
# Resources link to the profiles the build makes. The link is made by one
# target per folder: made in each target's own post-build step, parallel
# links raced and one of them failed with "File exists".
function(vdt_run_beside_profiles)
  set(link_target "${PROJECT_NAME}_profiles_link_${CMAKE_CURRENT_SOURCE_DIR}")
  string(MAKE_C_IDENTIFIER "${link_target}" link_target)
  if(NOT TARGET ${link_target})
    add_custom_target(${link_target}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/Resources
      COMMAND ${CMAKE_COMMAND} -E create_symlink ${VDT_FRAMEWORKS_DIR}/../Resources/profiles
              ${CMAKE_CURRENT_BINARY_DIR}/Resources/Profiles
      VERBATIM)
    add_dependencies(${link_target} vantor_resource_profiles)
  endif()
  foreach(t IN LISTS ARGN)
    if(TARGET ${t})
      set_target_properties(${t} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/bin)
      add_dependencies(${t} ${link_target})
    endif()
  endforeach()
endfunction()

# vdt_run_beside_bundle(target... BUNDLE "Bundle Name" ROOT folder
#                       [PROGRAM_FOLDER name] CONTENTS entry...)
# Tests that start a program's own code run with the bundle's contents where
# the program finds them beside its executable: the executables go to
# <ROOT>/<PROGRAM_FOLDER> ("bin" unless named) and each entry of the bundle's
# Contents (Resources, Frameworks, Info.plist, or a folder inside one, as
# Resources/Help) is linked at <ROOT>/<entry>. The targets of one call share
# one link target, so that parallel links never race.
function(vdt_run_beside_bundle)
  cmake_parse_arguments(A "" "BUNDLE;ROOT;PROGRAM_FOLDER" "CONTENTS" ${ARGN})
  set(targets)
  foreach(t IN LISTS A_UNPARSED_ARGUMENTS)
    if(TARGET ${t})
      list(APPEND targets ${t})
    endif()
  endforeach()
  if(NOT targets)
    return()
  endif()
  if(NOT A_PROGRAM_FOLDER)
    set(A_PROGRAM_FOLDER bin)
  endif()
  set(commands)
  foreach(entry IN LISTS A_CONTENTS)
    get_filename_component(folder "${A_ROOT}/${entry}" DIRECTORY)
    list(APPEND commands
      COMMAND ${CMAKE_COMMAND} -E make_directory "${folder}"
      COMMAND ${CMAKE_COMMAND} -E create_symlink "${VDT_BUNDLE_ROOT}/${A_BUNDLE}.app/Contents/${entry}"
              "${A_ROOT}/${entry}")
  endforeach()
  list(GET targets 0 first)
  add_custom_target(${first}_bundle_links ${commands} VERBATIM)
  foreach(t IN LISTS targets)
    set_target_properties(${t} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${A_ROOT}/${A_PROGRAM_FOLDER}")
    add_dependencies(${t} ${first}_bundle_links)
  endforeach()
endfunction()

# Writes a bundle's Info.plist at path: its name and the program's version,
# which the program reads at its start.
function(vdt_bundle_info_plist path name)
  set(bundle_name "${name}")
  file(CONFIGURE OUTPUT "${path}" CONTENT [[<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>CFBundleName</key>
  <string>@bundle_name@</string>
  <key>CFBundleShortVersionString</key>
  <string>@PROJECT_VERSION@</string>
  <key>CFBundleVersion</key>
  <string>@PROJECT_VERSION@.0</string>
</dict>
</plist>
]] @ONLY)
endfunction()

# Runs a test executable in a bundle of the base edition at root (the
# Contents folder): the program is the base edition where its bundle's
# Info.plist names it "Ondrana"; the engines and resources are those of the
# built display bundle.
function(vdt_run_in_base_edition_bundle target root)
  vdt_run_beside_bundle(${target} BUNDLE "Verdanto Display" ROOT "${root}" PROGRAM_FOLDER MacOS
    CONTENTS Resources Frameworks)
  vdt_bundle_info_plist("${root}/Info.plist" "Ondrana")
endfunction()

# Under Clang the libraries share precompiled headers too: Qt's widgets and
# the standard library, parsed once for every library whose compile options
# are the build's own (the engine, compiled at -O2, is left out). One header
# for each symbol visibility, since the compiler refuses a header of the
# other; executables, compiled position-independent as executables, keep
# their own parsing. GCC
# gains little from its own (a tenth of a batch) and builds without.
function(vdt_collect_targets dir out)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    vdt_collect_targets("${sub}" more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(vdt_library_precompiled_headers)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    return()
  endif()
  set(headers <QtWidgets> <algorithm> <array> <atomic> <cmath> <cstdint> <cstdlib> <cstring>
    <functional> <map> <memory> <mutex> <optional> <set> <string> <thread> <vector>)
  foreach(visibility default hidden)
    add_library(vdt_pch_${visibility} OBJECT ${PROJECT_SOURCE_DIR}/cmake/PrecompiledHeader.cpp)
    set_target_properties(vdt_pch_${visibility} PROPERTIES AUTOMOC OFF AUTORCC OFF UNITY_BUILD OFF)
    target_link_libraries(vdt_pch_${visibility} PRIVATE Qt5::Widgets)
    # Qt's headers make each file refer to its version tag, a symbol of
    # QtCore that a library without Qt could not resolve; the tag only checks
    # the Qt version at link time.
    target_compile_definitions(vdt_pch_${visibility} PRIVATE QT_NO_VERSION_TAGGING)
    target_precompile_headers(vdt_pch_${visibility} PRIVATE ${headers})
  endforeach()
  set_target_properties(vdt_pch_hidden PROPERTIES CXX_VISIBILITY_PRESET hidden)
  vdt_collect_targets("${PROJECT_SOURCE_DIR}" targets)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$"
       OR t MATCHES "^vdt_(test_)?pch")
      continue()
    endif()
    # Every target starts with the build's own options; one that sets its
    # optimisation, language level or sanitizers apart cannot take the shared
    # header.
    get_target_property(options ${t} COMPILE_OPTIONS)
    list(FILTER options INCLUDE REGEX "^-(O|std|f(no-)?sanitize)")
    get_target_property(own ${t} PRECOMPILE_HEADERS)
    get_target_property(reused ${t} PRECOMPILE_HEADERS_REUSE_FROM)
    get_target_property(sources ${t} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.(c|C)$")
    if(options OR own OR reused OR sources)
      continue()
    endif()
    get_target_property(visibility ${t} CXX_VISIBILITY_PRESET)
    if(visibility STREQUAL "hidden")
      target_precompile_headers(${t} REUSE_FROM vdt_pch_hidden)
    else()
      target_precompile_headers(${t} REUSE_FROM vdt_pch_default)
    endif()
  endforeach()
endfunction()
