// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The version data of a file image read as the About box reads it, through the readers'
// core: the block in a buffer 10 bytes longer than its size (the spare bytes marked), the
// queries checked to point inside what was written, and the ProductName that the first
// translation names.
#include "pe_builder.h"
#include "versionblock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace fixture {

inline constexpr std::uint16_t kFrench = 0x040C;

struct Answer {
    bool ok = false;
    std::uint32_t length = 0;
    std::string bytes; // `length` bytes at the returned pointer
    std::string Text() const { return bytes.substr(0, bytes.find('\0')); }
};

class VersionBuffer {
public:
    static constexpr std::uint8_t kSpareByte = 0xCD;

    explicit VersionBuffer(const std::vector<std::uint8_t>& block) : size(block.size())
    {
        buffer = block;
        buffer.resize(block.size() + 10, kSpareByte);
    }
    static VersionBuffer OfFile(const Bytes& file, std::uint16_t user = kFrench)
    {
        return VersionBuffer(plat::version::BlockFromBytes(file.data(), file.size(), user));
    }

    Answer Get(std::u16string_view subBlock) const
    {
        Answer a;
        const void* p = nullptr;
        if (size == 0 || !plat::version::QueryValue(buffer.data(), subBlock, &p, &a.length))
            return a;
        a.ok = true;
        const auto* at = static_cast<const std::uint8_t*>(p);
        EXPECT_GE(at, buffer.data());
        EXPECT_LE(at + a.length, buffer.data() + size) << "an answer past the block";
        a.bytes.assign(static_cast<const char*>(p), a.length);
        return a;
    }

    // The ProductName that the About box shows: the table that the first translation names.
    std::optional<std::string> ProductShown() const
    {
        const Answer translation = Get(u"\\VarFileInfo\\Translation");
        if (!translation.ok || translation.length < 4)
            return std::nullopt;
        const auto* w = reinterpret_cast<const std::uint8_t*>(translation.bytes.data());
        char table[9];
        std::snprintf(table, sizeof table, "%04X%04X", unsigned(w[0] | w[1] << 8), unsigned(w[2] | w[3] << 8));
        const Answer product = Get(u"\\StringFileInfo\\" + std::u16string(table, table + 8) + u"\\ProductName");
        if (!product.ok)
            return std::nullopt;
        return product.Text();
    }

    std::size_t size = 0; // the block's
    std::vector<std::uint8_t> buffer;
};

// A version resource whose one table and translation are in `language`, code page 1252,
// with `product` (ASCII) as its ProductName.
inline Bytes VersionIn(std::uint16_t language, const std::string& product)
{
    char table[9];
    std::snprintf(table, sizeof table, "%04X04E4", unsigned(language));
    return Serialise(VersionRoot(
        {StringFileInfo(
             {StringTable(std::u16string(table, table + 8), {{u"ProductName", std::u16string(product.begin(), product.end())}})}),
         VarFileInfo(Translation({language, 0x04E4}))}));
}

} // namespace fixture
