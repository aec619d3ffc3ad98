// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Private to the Windows-file readers. The formats they read fix the order of a field's
// bytes (little-endian for PE, resources, icons and bitmaps; either for ELF), so every
// field is put together byte by byte with shifts and the host's own order never shows.
#include <cstddef>
#include <cstdint>

namespace plat::res::detail {

inline std::uint16_t Le16(const std::uint8_t* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
inline std::uint32_t Le32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}
inline std::uint64_t Le64(const std::uint8_t* p) { return Le32(p) | (std::uint64_t(Le32(p + 4)) << 32); }
inline std::uint16_t Be16(const std::uint8_t* p) { return std::uint16_t((p[0] << 8) | p[1]); }
inline std::uint32_t Be32(const std::uint8_t* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
}
inline std::uint64_t Be64(const std::uint8_t* p) { return (std::uint64_t(Be32(p)) << 32) | Be32(p + 4); }

enum class ByteOrder { Little, Big };

// Reads the fields of one structure in the order the format lays them out, from a range
// that the caller has read whole. A read past the end gives zeros and clears Ok(), so a
// structure is taken only when all its fields were there.
class FieldReader {
public:
    FieldReader(const std::uint8_t* data, std::size_t size, ByteOrder order = ByteOrder::Little)
        : m_data(data),
          m_size(size),
          m_order(order)
    {
    }

    std::uint8_t U8()
    {
        const std::uint8_t* p = Take(1);
        return p ? *p : 0;
    }
    std::uint16_t U16()
    {
        const std::uint8_t* p = Take(2);
        return !p ? 0 : m_order == ByteOrder::Little ? Le16(p) : Be16(p);
    }
    std::uint32_t U32()
    {
        const std::uint8_t* p = Take(4);
        return !p ? 0 : m_order == ByteOrder::Little ? Le32(p) : Be32(p);
    }
    std::uint64_t U64()
    {
        const std::uint8_t* p = Take(8);
        return !p ? 0 : m_order == ByteOrder::Little ? Le64(p) : Be64(p);
    }
    // An address or offset whose width the image's class decides (PE32+, ELF64).
    std::uint64_t Word(bool wide) { return wide ? U64() : U32(); }
    template <std::size_t N> void Bytes(std::uint8_t (&out)[N])
    {
        for (std::uint8_t& b : out)
            b = U8();
    }
    template <std::size_t N> void Words(std::uint16_t (&out)[N])
    {
        for (std::uint16_t& w : out)
            w = U16();
    }
    std::size_t Offset() const { return m_at; }
    std::size_t Remaining() const { return m_size - m_at; }
    bool Ok() const { return m_ok; }

private:
    // The next n bytes, or null (and the reader failed) when they are not all there.
    const std::uint8_t* Take(std::size_t n)
    {
        if (!m_ok || n > m_size - m_at) {
            m_ok = false;
            return nullptr;
        }
        const std::uint8_t* p = m_data + m_at;
        m_at += n;
        return p;
    }

    const std::uint8_t* m_data;
    std::size_t m_size;
    ByteOrder m_order;
    std::size_t m_at = 0;
    bool m_ok = true;
};

} // namespace plat::res::detail
