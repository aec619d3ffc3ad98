// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The version block from bytes in memory, in the language of the user's settings: for
// the readers' own tests (the core's versionblock.h takes the language as an argument).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

namespace detail {
// The block built from a whole file image in memory; empty when there is no version data.
std::vector<std::uint8_t> VersionBlockFromBytes(const std::uint8_t* data, std::size_t size);
// The block built from the raw VS_VERSIONINFO resource; empty when malformed.
std::vector<std::uint8_t> VersionBlockFromResource(const std::uint8_t* data, std::size_t size);
} // namespace detail

} // namespace plat
