# SPDX-FileCopyrightText: 2026 The Melorack developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Build-time checks that CI turns on through CMakePresets.json; a plain
# `cmake -S . -B <dir>` leaves them off, so a newer compiler's new warnings
# do not stop a user's build.

option(MELORACK_WARNINGS_AS_ERRORS "Fail the build on any compiler warning" OFF)

# The warnings every target of the program, its tests and its benchmark is
# compiled with, given to each target by melorack_target_warnings().
add_library(melorack_warnings INTERFACE)
target_compile_options(melorack_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
    $<$<BOOL:${MELORACK_WARNINGS_AS_ERRORS}>:-Werror>
)

function(melorack_target_warnings target)
    target_link_libraries(${target} PRIVATE melorack_warnings)
endfunction()

# Every compiled target of the project below `directory`, in its subfolders too.
function(melorack_compiled_targets directory out)
    set(found "")
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
            list(APPEND found ${target})
        endif()
    endforeach()
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        melorack_compiled_targets(${subdirectory} below)
        list(APPEND found ${below})
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# Called once every target exists: a target made without
# melorack_target_warnings() fails the configuration of a checked build, so
# that no new library or program slips past the warnings.
function(melorack_require_warnings)
    melorack_compiled_targets(${PROJECT_SOURCE_DIR} targets)
    set(unwarned "")
    foreach(target IN LISTS targets)
        get_target_property(libraries ${target} LINK_LIBRARIES)
        if(NOT "melorack_warnings" IN_LIST libraries)
            list(APPEND unwarned ${target})
        endif()
    endforeach()
    if(unwarned AND MELORACK_WARNINGS_AS_ERRORS)
        message(FATAL_ERROR "Targets without the project's warnings: ${unwarned}. "
                            "Call melorack_target_warnings(<target>) after creating each.")
    elseif(unwarned)
        message(WARNING "Targets without the project's warnings: ${unwarned}")
    endif()
endfunction()

# As for -fsanitize=, for example "address,undefined" or "thread". Any report
# ends the program with a failing exit status, so a test that triggers one
# fails. Every object file must be built alike, so these go to all targets.
set(MELORACK_SANITIZERS "" CACHE STRING "Sanitizers to build with (empty for none)")
if(MELORACK_SANITIZERS)
    add_compile_options(-fsanitize=${MELORACK_SANITIZERS} -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${MELORACK_SANITIZERS})
endif()

# The presets compile through ccache when it is installed, so that a rebuild
# of unchanged sources (another preset's switch of branch, a fresh build
# folder in the same place) takes seconds.
option(MELORACK_USE_CCACHE "Compile through ccache when it is installed" OFF)
if(MELORACK_USE_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    find_program(MELORACK_CCACHE ccache)
    if(MELORACK_CCACHE)
        set(CMAKE_CXX_COMPILER_LAUNCHER ${MELORACK_CCACHE})
    endif()
endif()
