# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# ctest -P script: FILE, an executable, must load no shared library whose name matches
# the regular expression FORBIDDEN (read from ldd). The converter's speed rests on it,
# and it keeps each layer's test program to the Qt libraries of its layer.
execute_process(COMMAND ldd ${FILE} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "ldd ${FILE} failed: ${err}")
endif()
if(out MATCHES "${FORBIDDEN}")
  message(FATAL_ERROR "${FILE} loads ${CMAKE_MATCH_0}:\n${out}")
endif()
string(REGEX MATCHALL "libQt6[A-Za-z]*" qt "${out}")
list(REMOVE_DUPLICATES qt)
message(STATUS "${FILE}: Qt libraries [${qt}], none matching ${FORBIDDEN}")
