# Build-time checks that CI turns on through CMakePresets.json; a plain
# `cmake -S . -B <dir>` leaves them off, so a newer compiler's new warnings
# do not stop a user's build.

option(MELORACK_WARNINGS_AS_ERRORS "Fail the build on any compiler warning" OFF)
if(MELORACK_WARNINGS_AS_ERRORS)
    add_compile_options(-Werror)
endif()

# As for -fsanitize=, for example "address,undefined" or "thread". Any report
# ends the program with a failing exit status, so a test that triggers one fails.
set(MELORACK_SANITIZERS "" CACHE STRING "Sanitizers to build with (empty for none)")
if(MELORACK_SANITIZERS)
    add_compile_options(-fsanitize=${MELORACK_SANITIZERS} -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${MELORACK_SANITIZERS})
endif()
