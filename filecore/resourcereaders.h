// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Private to the Windows-file readers: the two resource readers behind
// ResourceIndex::Open and what both of them use.
#include "fieldreader.h"
#include "resourcefile.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace plat::res::detail {

// The most either reader reads whole of a file's table of sections.
inline constexpr std::uint64_t kMaxSectionTable = 1u << 20;

// Reads a structure of kSize bytes at `offset` of the source.
template <typename T> std::optional<T> ReadAt(ByteSource& src, std::uint64_t offset)
{
    std::uint8_t raw[T::kSize];
    if (!src.Read(offset, raw, sizeof raw))
        return std::nullopt;
    FieldReader r(raw, sizeof raw);
    return T::Read(r);
}

// The resource directory of a PE image, 32- or 64-bit; null when the file is not one or
// its headers do not hold together.
std::unique_ptr<ResourceIndex> OpenPeResources(ByteSource& src);

// The .res image that an ELF file carries in its ".vantorel_rsrc" section; null when the
// file is not an ELF file with that section, or when the section does not hold together.
std::unique_ptr<ResourceIndex> OpenResImageResources(ByteSource& src);

} // namespace plat::res::detail
