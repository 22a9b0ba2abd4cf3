# SPDX-FileCopyrightText: 2026 The Melorack developers
# SPDX-License-Identifier: GPL-3.0-or-later

# cmake -DINPUT=<file> -DOUTPUT=<file.gz> -P gzip_file.cmake
# Compresses as Debian wants its manual pages and changelogs: at the
# strongest level, with no name or time stamp inside, so the same text
# gives the same bytes.
execute_process(COMMAND gzip -9 -n -c INPUT_FILE ${INPUT} OUTPUT_FILE ${OUTPUT}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    file(REMOVE ${OUTPUT})
    message(FATAL_ERROR "gzip failed on ${INPUT}: ${status}")
endif()
