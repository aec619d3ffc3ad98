// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "blocks.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace vconvert {

// Byte storage that grows at its end: Append copies into what Room returns, and Grow replaces the
// allocation, so a pointer from Room holds only until the next growth.
void Bytes::Append(std::string_view s)
{
    std::memcpy(Room(s.size()), s.data(), s.size());
    m_size += s.size();
}

void Bytes::Grow(std::size_t size)
{
    // At least doubling keeps repeated appends cheap: 5000 bytes wanted at capacity 4096 gives
    // 8192.
    const std::size_t capacity = std::max({size, 2 * m_capacity, std::size_t{4096}});
    std::unique_ptr<char[]> data(new char[capacity]);
    if (m_size > 0)
        std::memcpy(data.get(), m_data.get(), m_size);
    m_data = std::move(data);
    m_capacity = capacity;
}

} // namespace vconvert
