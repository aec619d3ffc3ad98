// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Our own executable's resources, a .res image in an ELF section, on crafted sections and
// entries: which section holds it, which entries count and where the image ends.
#include "iconimage.h"
#include "pe_builder.h"
#include "version_reading.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

using namespace fixture;

namespace {

Resource Version(const std::string& product, std::uint16_t id = 1) { return {kVersion, id, VersionIn(0x040C, product)}; }

// The file offset of the n-th entry of the .res image in an ELF file (0: the leading empty one).
std::size_t EntryAt(const ElfImage& elf, std::size_t n)
{
    std::size_t at = elf.dataOffset;
    for (std::size_t i = 0; i < n; ++i)
        at += (Get32(elf.bytes, at) + Get32(elf.bytes, at + 4) + 3) / 4 * 4;
    return at;
}

TEST(ResImageRules, WhatCountsAsTheResourcesOfAnElfFile)
{
    const Bytes dibA = MakeDib(32, 32, 4), dibB = MakeDib(32, 32, 8);
    struct Case {
        const char* rule;
        std::function<ElfImage()> build;
        std::optional<std::string> shown; // the ProductName shown; none: no version data
        std::optional<Bytes> icon1; // the image of icon 1; none: no such icon
    };
    const Case cases[] = {
        {"a section named .vantorel_rsrcX is not the resource section",
         [] { return BuildElf(true, BuildRes({Version("Vantorel")}), ".vantorel_rsrcX"); }, std::nullopt, std::nullopt},
        {"a section ending exactly at the end of the file is read",
         [] {
             const Bytes res = BuildRes({Version("Vantorel")});
             ElfImage elf = BuildElf(true, res);
             const std::size_t at = elf.bytes.size();
             elf.bytes.insert(elf.bytes.end(), res.begin(), res.end());
             Set64(elf.bytes, elf.sectionHeaders + 2 * elf.entrySize + 24, at); // sh_offset
             return elf;
         },
         "Vantorel", std::nullopt},
        {"one icon group in two languages counts once",
         [&] {
             std::vector<Resource> r{{kIcon, std::uint16_t(1), dibA}, {kIcon, std::uint16_t(2), dibB}};
             r.push_back({kGroupIcon, u"MAINICON", GroupDirectory({{32, 32, 4, dibA, 1}}), 0x040C});
             r.push_back({kGroupIcon, u"MAINICON", GroupDirectory({{32, 32, 4, dibA, 1}}), 0x0409});
             r.push_back({kGroupIcon, u"SECOND", GroupDirectory({{32, 32, 8, dibB, 2}})});
             r.push_back(Version("Vantorel"));
             return BuildElf(true, BuildRes(r));
         },
         "Vantorel", dibB},
        {"an empty entry before the real one with the same type, id and language does not hide it",
         [] {
             return BuildElf(true, BuildRes({{kVersion, std::uint16_t(1), Bytes{}}, Version("Vantorel")}));
         },
         "Vantorel", std::nullopt},
        {"an entry whose header claims 5,000 bytes ends the image and keeps the entries before it",
         [&] {
             std::vector<Resource> r{Version("Vantorel")};
             for (auto& icon : IconResources({{32, 32, 4, dibA, 1}}, u"MAINICON"))
                 r.push_back(icon);
             for (auto& icon : IconResources({{32, 32, 8, dibB, 2}}, u"SECOND"))
                 r.push_back(icon);
             r.push_back(Version("Later", 2));
             ElfImage elf = BuildElf(true, BuildRes(r));
             Set32(elf.bytes, EntryAt(elf, 4) + 4, 5000); // the header of icon 2, after the first group
             return elf;
         },
         "Vantorel", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        const ElfImage elf = c.build();
        EXPECT_EQ(VersionBuffer::OfFile(elf.bytes).ProductShown(), c.shown);
        const auto icon = plat::icon::ChooseImageFromBytes(elf.bytes.data(), elf.bytes.size(), 1);
        EXPECT_EQ(icon.has_value(), c.icon1.has_value());
        if (icon && c.icon1) {
            EXPECT_EQ(icon->bytes, *c.icon1);
        }
    }
}

} // namespace
