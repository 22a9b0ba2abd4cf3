# SPDX-FileCopyrightText: 2026 The Melorack developers
# SPDX-License-Identifier: GPL-3.0-or-later

# How a library's test program is made, for the tests/ folder beside each
# library.

find_package(GTest REQUIRED)
include(GoogleTest)

# A test program's own sources are compiled without optimisation: they take
# a third less time to build, and what they test, the libraries, keeps the
# build's optimisation.
function(melorack_test_program target)
    target_compile_options(${target} PRIVATE -O0)
endfunction()

# Builds every test program that runs threads, for the thread sanitizer's
# build (the tsan preset), whose tests select them by the label "threads".
add_custom_target(melorack_thread_tests)

# melorack_add_tests(<name> [THREADS] <sources>... [ENVIRONMENT <VAR=value>...]
#                    LINK <library>...): one test program, each test case run
# as a test of its own, offscreen, labelled with the program's name (so
# `ctest -L <name>` runs one program's tests).
# THREADS: the program runs threads (a list creation run, a walk, a job, the
# pickers' folder reading): its tests are labelled "threads" as well and run
# under the thread sanitizer.
# ENVIRONMENT: the environment of its tests, in place of the offscreen
# platform alone (QT_QPA_PLATFORM=offscreen:configfile=..., QT_SCALE_FACTOR=...).
# LINK: the libraries under test and the test toolkit with its main
# (melorack_test_core for programs without widgets, melorack_test_widget_toolkit
# for the widget toolkit's, with no window, melorack_test_widgets
# for programs with windows).
function(melorack_add_tests name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "THREADS" "" "ENVIRONMENT;LINK")
    if(NOT arg_LINK)
        message(FATAL_ERROR "melorack_add_tests(${name}): say what it links after LINK")
    endif()
    if(NOT arg_ENVIRONMENT)
        set(arg_ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    endif()
    add_executable(${name} ${arg_UNPARSED_ARGUMENTS})
    target_link_libraries(${name} PRIVATE ${arg_LINK})
    melorack_target_warnings(${name})
    melorack_test_program(${name})
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST)
    if(arg_THREADS)
        add_dependencies(melorack_thread_tests ${name})
        set(labels "${name};threads")
    else()
        set(labels "${name}")
    endif()
    # The tests are found only when ctest runs, and the properties given at
    # discovery pass through a list that splits a list of labels or of
    # variables: a script that ctest reads after the found tests gives them
    # their labels and their environment.
    set(properties_script ${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake)
    file(WRITE ${properties_script}
         "if(DEFINED ${name}_TESTS)\n"
         "    set_tests_properties(\${${name}_TESTS} PROPERTIES\n"
         "        LABELS \"${labels}\"\n"
         "        ENVIRONMENT \"${arg_ENVIRONMENT}\")\n"
         "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${properties_script})
endfunction()

# melorack_add_test_child(<tests> <child> <definition> <sources>... LINK <library>...):
# a small program that the tests of the test program <tests> start as a
# child process (another instance, a process under a limit), built with it;
# the tests find it by its path, the compile definition <definition>.
function(melorack_add_test_child tests child definition)
    cmake_parse_arguments(PARSE_ARGV 3 arg "" "" "LINK")
    add_executable(${child} ${arg_UNPARSED_ARGUMENTS})
    target_link_libraries(${child} PRIVATE ${arg_LINK})
    melorack_target_warnings(${child})
    melorack_test_program(${child})
    add_dependencies(${tests} ${child})
    target_compile_definitions(${tests} PRIVATE ${definition}="$<TARGET_FILE:${child}>")
endfunction()
