# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# 32-bit Windows (PE32), with Debian's mingw-w64:
#   cmake -S . -B build-win32 --toolchain cmake/windows/i686-w64-mingw32.cmake
set(CMAKE_SYSTEM_PROCESSOR x86)
set(VANTOREL_MINGW_TRIPLET i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
