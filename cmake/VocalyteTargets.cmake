# Helpers that let every subsystem folder declare its target in a few lines.
# Sources are globbed per folder so that adding a file needs no edit elsewhere.

set(VOCALYTE_BUILD_RESOURCES_DIR "${CMAKE_BINARY_DIR}/resources")

function(vocalyte_apply_settings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Wold-style-cast
                                             $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>)
    if(VOCALYTE_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    if(VOCALYTE_SANITIZE)
        target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                 -fno-sanitize-recover=undefined)
        target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    endif()
    if(VOCALYTE_FUZZ)
        # Coverage for libFuzzer and both sanitizers in every library the harnesses link. clang 14
        # cannot build the coroutine code with its function-type check, so that one check is left out.
        target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address,undefined
                                                 -fno-sanitize=function -fno-sanitize-recover=undefined
                                                 -fno-omit-frame-pointer -gline-tables-only)
        target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    endif()
    if(VOCALYTE_THREAD_SANITIZER)
        target_compile_options(${target} PRIVATE -fsanitize=thread -fno-omit-frame-pointer)
        target_link_options(${target} PRIVATE -fsanitize=thread)
    endif()
    target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS)
endfunction()

# vocalyte_build_in_batches(<target>): the target's files are compiled eight at a time as one, so that the
# headers they share (Qt, QCoro, OpenCV, and GoogleTest in the tests) are read once for them rather than
# once each, which is most of a file's compile time. A type of a file's anonymous namespace used in a
# class of its own is then, to GCC, as if in a header, which it would warn about (clang has no such
# warning, and rejects the option).
function(vocalyte_build_in_batches target)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()

# vocalyte_add_library(<name> [RECURSIVE] LINKS <libs...> [PRECOMPILE <headers...>])
# A static library of every .cpp beside this CMakeLists (main.cpp excepted). PRECOMPILE names the
# library headers that most of its files include, parsed once for all of them.
function(vocalyte_add_library name)
    cmake_parse_arguments(ARG "RECURSIVE" "" "LINKS;PRECOMPILE" ${ARGN})
    if(ARG_RECURSIVE)
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp"
             "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
    else()
        file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
    endif()
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    set(implementation_files ${sources})
    list(FILTER implementation_files INCLUDE REGEX "\\.cpp$")
    if(NOT implementation_files)
        # A folder that has no code yet still gives its dependents the include path and links.
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
        target_link_libraries(${name} INTERFACE ${ARG_LINKS})
        return()
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${ARG_LINKS})
    vocalyte_apply_settings(${name})
    vocalyte_build_in_batches(${name})
    if(ARG_PRECOMPILE)
        target_precompile_headers(${name} PRIVATE ${ARG_PRECOMPILE})
    endif()
    set_property(GLOBAL APPEND PROPERTY VOCALYTE_LIBRARIES ${name})
endfunction()

# What nearly every test file includes, parsed once for all test programs: they reuse the precompiled
# header of their main(). QTest stays out, as Qt defines its test folders per program.
set(VOCALYTE_TEST_PRECOMPILED_HEADERS
    <gtest/gtest.h> <QApplication> <QCoroFuture> <QCoroTask> <QCoroTimer> <QImage> <QPainter> <QTemporaryDir>
    <QWidget> <opencv2/core.hpp> <opencv2/dnn/dnn.hpp> <opencv2/objdetect.hpp> <algorithm> <atomic> <chrono>
    <cmath> <functional> <memory> <mutex> <optional> <thread> <vector>)

# vocalyte_reuse_test_header(<target>): compiles the target with the test programs' precompiled header,
# failing the build if the compiler finds that the header no longer fits the target's settings.
function(vocalyte_reuse_test_header target)
    target_precompile_headers(${target} REUSE_FROM vocalyte_test_main)
    target_compile_options(${target} PRIVATE -Winvalid-pch)
endfunction()

# vocalyte_apply_test_program_settings(<target>): a test program's own files are long runs of checks that
# take the optimiser long and gain nothing from it, so they build at -O1; the code they test, and the
# test backends that benchmarks share, keep their flavour's optimisation.
function(vocalyte_apply_test_program_settings target)
    vocalyte_apply_settings(${target})
    target_compile_options(${target} PRIVATE -O1)
endfunction()

# What a test program ends with when tests skipped themselves and none failed (tests/support/TestRun.cpp).
set(VOCALYTE_SKIPPED_RUN_STATUS 77)

# vocalyte_report_skips(<tests...>): CTest shows these tests as skipped when their program ends so.
function(vocalyte_report_skips)
    set_tests_properties(${ARGN} PROPERTIES SKIP_RETURN_CODE ${VOCALYTE_SKIPPED_RUN_STATUS})
endfunction()

# vocalyte_add_test_suites(<target> [ENVIRONMENT <VAR=value>...] [LABELS <labels...>] [TIMEOUT <seconds>]
#                          [RUN_SERIAL])
# Each GoogleTest suite of the test program <target> is one CTest test, its tests run in one process:
# starting a test program (loading its libraries, and under a sanitizer mapping its shadow memory and
# scanning for leaks at exit) costs more than most of its tests. A suite in which some test skipped itself
# and none failed shows as skipped; GoogleTest's output names the test. The suites are listed when CTest
# runs, as the program may not exist when CMake configures.
function(vocalyte_add_test_suites target)
    cmake_parse_arguments(ARG "RUN_SERIAL" "TIMEOUT" "ENVIRONMENT;LABELS" ${ARGN})
    set(properties "SKIP_RETURN_CODE ${VOCALYTE_SKIPPED_RUN_STATUS}")
    foreach(property IN ITEMS ENVIRONMENT LABELS TIMEOUT)
        if(ARG_${property})
            string(APPEND properties " ${property} [=[${ARG_${property}}]=]")
        endif()
    endforeach()
    if(ARG_RUN_SERIAL)
        string(APPEND properties " RUN_SERIAL TRUE")
    endif()
    set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
    file(GENERATE OUTPUT "${include_file}" CONTENT
"include([==[${PROJECT_SOURCE_DIR}/cmake/RegisterTestSuites.cmake]==])
vocalyte_register_test_suites([==[$<TARGET_FILE:${target}>]==]
                              [==[${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.txt]==] [==[${properties}]==])
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

# vocalyte_add_tests(<name> LINKS <libs...> [LABELS <labels...>] [RUN_SERIAL])
# One GoogleTest program of every *_test.cpp beside this CMakeLists, each suite registered with CTest.
# RUN_SERIAL runs each suite alone.
function(vocalyte_add_tests name)
    cmake_parse_arguments(ARG "RUN_SERIAL" "" "LINKS;LABELS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE vocalyte_test_main vocalyte_test_support ${ARG_LINKS} GTest::gtest
                                          GTest::gmock)
    vocalyte_apply_test_program_settings(${name})
    vocalyte_reuse_test_header(${name})
    vocalyte_build_in_batches(${name})
    # With the tests inlined into one another, GCC's maybe-uninitialized check reports what it cannot follow.
    target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>)
    target_compile_definitions(${name} PRIVATE
        VOCALYTE_TEST_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
    set(run_serial)
    if(ARG_RUN_SERIAL)
        set(run_serial RUN_SERIAL)
    endif()
    vocalyte_add_test_suites(${name} ENVIRONMENT QT_QPA_PLATFORM=offscreen LABELS ${ARG_LABELS} ${run_serial})
endfunction()

# vocalyte_add_benchmark(<file>): one Google Benchmark program per *_bench.cpp, linked with every library.
function(vocalyte_add_benchmark source)
    get_filename_component(stem "${source}" NAME_WE)
    get_property(libraries GLOBAL PROPERTY VOCALYTE_LIBRARIES)
    add_executable(${stem} "${source}")
    if(NOT TARGET vocalyte_test_support)
        message(FATAL_ERROR "The benchmarks reuse the tests' backends: configure with VOCALYTE_BUILD_TESTS=ON")
    endif()
    target_link_libraries(${stem} PRIVATE ${libraries} vocalyte_bench_support vocalyte_test_support
                                          benchmark::benchmark)
    # Benchmarks reuse the test rigs and backends (simulated devices, generated signals, file cameras).
    target_include_directories(${stem} PRIVATE "${PROJECT_SOURCE_DIR}/tests")
    target_compile_definitions(${stem} PRIVATE VOCALYTE_BENCH_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures")
    vocalyte_apply_settings(${stem})
endfunction()
