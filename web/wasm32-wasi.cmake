# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The WebAssembly module: number/, core/ and web/ for wasm32-wasi with Debian 12's clang-14,
# wasi-libc and libc++ for wasm32 (deps/web.txt). Only the module is built (VANTOREL_WEB_MODULE).
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(CMAKE_C_COMPILER clang-14)
set(CMAKE_CXX_COMPILER clang++-14)
set(CMAKE_ASM_COMPILER clang-14)
set(CMAKE_AR llvm-ar-14)
set(CMAKE_RANLIB llvm-ranlib-14)
foreach(lang C CXX ASM)
  set(CMAKE_${lang}_COMPILER_TARGET wasm32-wasi)
endforeach()
set(CMAKE_SYSROOT /usr)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
# clang would also search the build machine's /usr/include: only the three wasm folders.
set(wasm_includes "-nostdinc -isystem /usr/lib/llvm-14/include/wasm32-wasi/c++/v1 -isystem /usr/lib/llvm-14/lib/clang/14.0.6/include -isystem /usr/include/wasm32-wasi")
set(CMAKE_C_FLAGS_INIT "${wasm_includes} -Wno-unused-command-line-argument")
set(CMAKE_CXX_FLAGS_INIT "${wasm_includes} -fno-exceptions -fno-rtti -Wno-unused-command-line-argument")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-L/usr/lib/llvm-14/lib/wasm32-wasi")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(VANTOREL_WEB_MODULE ON)
