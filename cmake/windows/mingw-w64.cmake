# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Shared by the two Windows toolchains, which set VANTOREL_MINGW_TRIPLET first: Debian's
# mingw-w64 in its POSIX thread model (the win32 model of GCC 12 has no std::thread), every
# program one file that runs where it is copied, the same bytes from the same commit.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_VERSION 10)
set(CMAKE_C_COMPILER ${VANTOREL_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VANTOREL_MINGW_TRIPLET}-g++-posix)
set(CMAKE_ASM_COMPILER ${VANTOREL_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_RC_COMPILER ${VANTOREL_MINGW_TRIPLET}-windres)
# The version resource is UTF-8 text ("©", "À propos"): windres reads it as such only when told.
set(CMAKE_RC_FLAGS_INIT "--codepage=65001")

set(CMAKE_FIND_ROOT_PATH /usr/${VANTOREL_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Statically linked: libgcc, libstdc++ and winpthread inside each .exe, so that it imports
# only DLLs that Windows ships. No time stamp in the PE header: a commit gives the same bytes.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")

# Test programs run under wine, through the harness's session (tests/windows/wine-env.sh).
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../../tests/windows/wine-run.sh)
cmake_path(NORMAL_PATH CMAKE_CROSSCOMPILING_EMULATOR)
