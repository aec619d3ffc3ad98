// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What the stream's parts hand each other: a block of whole input lines, and what
// converting it gives, in buffers that keep their room from one block to the next.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace vconvert {

// Bytes written through a pointer, grown on demand and kept for the next use.
class Bytes {
public:
    // Room for n more bytes at the end; returns where they go (see Commit).
    char* Room(std::size_t n)
    {
        if (m_size + n > m_capacity)
            Grow(m_size + n);
        return m_data.get() + m_size;
    }
    void Commit(char* end) { m_size = static_cast<std::size_t>(end - m_data.get()); }
    // Room for size bytes in all from now on: no copy and no freed buffer as they come.
    void Reserve(std::size_t size)
    {
        if (size > m_capacity)
            Grow(size);
    }
    void Append(std::string_view s);
    void Assign(std::string_view s)
    {
        Clear();
        Append(s);
    }
    void Clear() { m_size = 0; }
    std::string_view View() const { return {m_data.get(), m_size}; }

private:
    void Grow(std::size_t size);
    std::unique_ptr<char[]> m_data;
    std::size_t m_size = 0, m_capacity = 0;
};

// Whole input lines: their bytes, each with its LF except a last line without one, and
// the number of the first (from 1).
struct Block {
    std::string_view text;
    std::uint64_t firstLine = 1;
    std::uint32_t lines = 0;
};

// What a block gives: its output lines, its messages, how many of its lines failed.
struct BlockOutput {
    Bytes out, err;
    std::uint32_t lines = 0, failed = 0;
};

} // namespace vconvert
