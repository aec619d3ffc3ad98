# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# 64-bit Windows (PE32+), with Debian's mingw-w64:
#   cmake -S . -B build-win64 --toolchain cmake/windows/x86_64-w64-mingw32.cmake
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(VANTOREL_MINGW_TRIPLET x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
