# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows build (included from the top CMakeLists.txt for a Windows target): the
# Qt-free layers, vantorel-convert.exe, the window where winapp/ is there, and the Qt-free
# tests, which run under wine through the toolchain's emulator. Debian has no Qt for
# mingw-w64: what needs Qt at build time (the icon) comes from the host tools.
enable_language(RC)

# The wide (UTF-16) Win32 functions by default; Windows 7 and later.
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
# Linked stripped but in a Debug build: the programs shipped are the ones tested (strip
# afterwards would write a time stamp into the header), and debug information is of no
# use under wine.
add_link_options($<$<NOT:$<CONFIG:Debug>>:-s>)

add_subdirectory(number)
add_subdirectory(core)
# The readers' core and the About box's facts, Qt-free: the window's About box uses the latter.
add_subdirectory(filecore)
add_subdirectory(aboutcore)

# For scripts/windows.sh, which names the folders, the zip files and the installer.
file(WRITE ${CMAKE_BINARY_DIR}/vantorel-version.txt "${VANTOREL_SHORT_VERSION} ${VANTOREL_FILE_VERSION}\n")

# The icon, drawn by the host tool as on Linux, and the version resource of
# resources/vantorel.rc.in, compiled by windres into an object library that every
# program links: French 040C/04E4, "MAINICON", the version from project().
set(VANTOREL_WINDOWS_ASSETS ${CMAKE_BINARY_DIR}/resources)
file(MAKE_DIRECTORY ${VANTOREL_WINDOWS_ASSETS})
add_custom_command(
  OUTPUT ${VANTOREL_WINDOWS_ASSETS}/vantorel.ico ${VANTOREL_WINDOWS_ASSETS}/banner.bmp
  COMMAND ${VANTOREL_ASSETGEN} ${VANTOREL_WINDOWS_ASSETS}
  DEPENDS ${VANTOREL_ASSETGEN_DEPENDS}
  COMMENT "Drawing the program icon and the About banner")
configure_file(${CMAKE_SOURCE_DIR}/resources/vantorel.rc.in ${VANTOREL_WINDOWS_ASSETS}/vantorel.rc @ONLY)
set_source_files_properties(${VANTOREL_WINDOWS_ASSETS}/vantorel.rc PROPERTIES
  OBJECT_DEPENDS ${VANTOREL_WINDOWS_ASSETS}/vantorel.ico)
add_library(vantorel_windows_resources OBJECT ${VANTOREL_WINDOWS_ASSETS}/vantorel.rc)
target_include_directories(vantorel_windows_resources PRIVATE ${VANTOREL_WINDOWS_ASSETS})

add_subdirectory(convert)
if(EXISTS ${CMAKE_SOURCE_DIR}/winapp/CMakeLists.txt)
  add_subdirectory(winapp)
endif()

if(BUILD_TESTING)
  enable_testing()
  # GoogleTest from Debian's sources (googletest), built for the target.
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  add_subdirectory(tests)
endif()
