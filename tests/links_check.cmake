# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# ctest -P script: FILES, a list of executables, none of which may load a Qt library.
# The converter's speed rests on it, and it must never pull in Qt Widgets or Gui.
foreach(f ${FILES})
  execute_process(COMMAND ldd ${f} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "ldd ${f} failed: ${err}")
  endif()
  if(out MATCHES "libQt6[A-Za-z]*")
    message(FATAL_ERROR "${f} loads ${CMAKE_MATCH_0}:\n${out}")
  endif()
  message(STATUS "${f}: no Qt library")
endforeach()
