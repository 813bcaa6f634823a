# Run by CTest, not by the build: registers each GoogleTest suite of a test program as one test. The suites
# are listed again whenever the program is newer than the last listing.

# vocalyte_register_test_suites(<program> <listing file> <properties>): <properties> is the text of the
# set_tests_properties arguments that every suite's test gets.
function(vocalyte_register_test_suites program listing properties)
    if(NOT EXISTS "${listing}" OR "${program}" IS_NEWER_THAN "${listing}")
        execute_process(COMMAND "${program}" --gtest_list_tests
                        OUTPUT_VARIABLE tests ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 60)
        if(NOT result EQUAL 0)
            message(FATAL_ERROR "Listing the tests of ${program} failed (${result}):\n${errors}")
        endif()
        # A suite's line is its name and a dot, flush left; its tests' lines are indented.
        string(REGEX MATCHALL "(^|\n)[A-Za-z_][A-Za-z0-9_/]*\\." suite_lines "${tests}")
        list(TRANSFORM suite_lines REPLACE "^\n?(.*)\\.$" "\\1")
        file(WRITE "${listing}" "${suite_lines}")
    endif()
    file(READ "${listing}" suites)
    foreach(suite IN LISTS suites)
        add_test("${suite}" "${program}" "--gtest_filter=${suite}.*")
        cmake_language(EVAL CODE "set_tests_properties([==[${suite}]==] PROPERTIES ${properties})")
    endforeach()
endfunction()
