// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The version-information calls, over PE images and over our own ELF executable: the
// readers' core (versionblock.h) on the desktop's files and texts.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

// Byte size of the file's version data as this layer stores it; 0 when the file has
// none, cannot be read or is malformed. As the system's loader does, only the version
// resource with id 1 counts, in the language chosen for the user's messages settings
// (uilanguage.h, resourcefile.h).
// *handle (when given) is set to 0.
std::uint32_t GetFileVersionInfoSizeA(const QString& path, std::uint32_t* handle);

// Writes the version data into data[0..len). False when the file has none or when it
// does not fit in len; the block then reads as empty (when len holds its header).
bool GetFileVersionInfoA(const QString& path, std::uint32_t handle, std::uint32_t len, void* data);

// "\" gives the fixed part (52 bytes), or length 0 when the root has none;
// "\VarFileInfo\<Key>" a variable's raw bytes; both as the resource stores them, so their
// words are little-endian on every machine; "\StringFileInfo\<table>\<Key>" a
// NUL-terminated value in code page 1252 and its length in characters as the resource
// gives it. Names match case-insensitively.
bool VerQueryValueA(const void* block, const QString& subBlock, const void** buffer, std::uint32_t* len);

} // namespace plat
