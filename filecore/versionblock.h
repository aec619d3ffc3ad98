// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The version data of a file image, as the version-information calls give it: the block
// that GetFileVersionInfoA writes and the queries of VerQueryValueA, on bytes and UTF-16
// names (winfile/verinfo.h puts them on the desktop's files and texts).
//
// The block is our own: a header recording how many bytes are valid, the version
// resource as the file holds it, and beside it each string value in code page 1252,
// NUL-terminated. A query walks the resource's nodes as the loader does, inside that
// count, so it reads nothing beyond what the block holds, whatever the file held.
#include "resourcefile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace plat::version {

// The block's header, which is all that a block without a resource holds.
inline constexpr std::uint32_t kHeaderSize = 16;
// VS_FIXEDFILEINFO, the root's value.
inline constexpr std::uint32_t kFixedSize = 52;

// The block of a file image: as the system's loader does, only the version resource with
// id 1 counts, in the language that res::ChooseLanguage takes for a user whose language id
// is `user`. Empty when the file has none, cannot be read or is malformed.
std::vector<std::uint8_t> BlockFromSource(res::ByteSource& src, std::uint16_t user);
std::vector<std::uint8_t> BlockFromBytes(const std::uint8_t* data, std::size_t size, std::uint16_t user);

// The block of a raw VS_VERSIONINFO resource; empty when malformed.
std::vector<std::uint8_t> BlockFromResource(const std::uint8_t* data, std::size_t size);

// What GetFileVersionInfoA writes into data[0..len): the whole block and true when it
// fits; otherwise false, and when len holds a header, the header of a block without a
// resource, which answers nothing (the file may have changed since its size was asked for).
bool WriteBlock(const std::vector<std::uint8_t>& block, std::uint32_t len, void* data);

// VerQueryValueA on a block: "\" gives the fixed part (52 bytes), or length 0 when the
// root has none; "\VarFileInfo\<Key>" a variable's raw bytes; both as the resource stores
// them, so their words are little-endian on every machine; "\StringFileInfo\<table>\<Key>"
// a NUL-terminated value in code page 1252 and its length in characters as the resource
// gives it. Names match ignoring case (casefold.h); empty parts of the path are skipped.
bool QueryValue(const void* block, std::u16string_view subBlock, const void** buffer, std::uint32_t* len);

} // namespace plat::version
