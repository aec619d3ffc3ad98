// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "resourcefile.h"

#include "resourcereaders.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace plat::res {

bool MemorySource::Read(std::uint64_t offset, void* dst, std::size_t count)
{
    if (offset > m_size || count > m_size - offset)
        return false;
    if (count)
        std::memcpy(dst, m_data + offset, count);
    return true;
}

std::optional<std::vector<std::uint8_t>> ReadBlock(ByteSource& src, std::uint64_t offset, std::uint64_t size, std::uint64_t cap)
{
    if (size > cap || offset > src.Size() || size > src.Size() - offset)
        return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (!src.Read(offset, bytes.data(), bytes.size()))
        return std::nullopt;
    return bytes;
}

std::size_t ChooseLanguage(const std::vector<std::uint16_t>& present, std::uint16_t user)
{
    // The step of the loader's order at which a language is taken; the lowest id wins a tie.
    auto step = [user](std::uint16_t id) {
        if (id == user)
            return 0;
        if ((id & 0x3FF) == (user & 0x3FF))
            return 1;
        switch (id) {
        case 0x0000:
            return 2;
        case 0x0400:
            return 3;
        case 0x0800:
            return 4;
        case 0x0409:
            return 5;
        default:
            return 6;
        }
    };
    std::size_t best = 0;
    for (std::size_t i = 1; i < present.size(); ++i)
        if (std::make_pair(step(present[i]), present[i]) < std::make_pair(step(present[best]), present[best]))
            best = i;
    return best;
}

std::unique_ptr<ResourceIndex> ResourceIndex::Open(ByteSource& src)
{
    // Each reader first checks its own magic ("MZ", "\x7F" "ELF").
    if (auto pe = detail::OpenPeResources(src))
        return pe;
    return detail::OpenResImageResources(src);
}

} // namespace plat::res
