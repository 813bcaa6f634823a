# Run by CTest, not by the build: registers each GoogleTest suite of a test program as one test, listing the
# program's suites again whenever the program is newer than the last listing.

# vocalyte_register_test_suites(<program> <listing file> <properties>): <properties> is the text of the
# set_tests_properties arguments every suite's test gets.
function(vocalyte_register_test_suites program listing properties)
    if(NOT EXISTS "${listing}" OR "${program}" IS_NEWER_THAN "${listing}")
        execute_process(COMMAND "${program}" --gtest_list_tests
                        OUTPUT_VARIABLE tests ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 60)
        if(NOT result EQUAL 0)
            message(FATAL_ERROR "Listing the tests of ${program} failed (${result}):\n${errors}")
        endif()
        # A suite's line is its name and a dot, flush left; its tests' lines are indented.
        string(REGEX MATCHALL "(^|\n)[A-Za-z_][A-Za-z0-9_/]*\\." suite_lines "${tests}")
        set(registrations "")
        foreach(line IN LISTS suite_lines)
            string(STRIP "${line}" line)
            string(REGEX REPLACE "\\.$" "" suite "${line}")
            string(APPEND registrations
                   "add_test([==[${suite}]==] [==[${program}]==] [==[--gtest_filter=${suite}.*]==])\n"
                   "set_tests_properties([==[${suite}]==] PROPERTIES ${properties})\n")
        endforeach()
        file(WRITE "${listing}" "${registrations}")
    endif()
    include("${listing}")
endfunction()
