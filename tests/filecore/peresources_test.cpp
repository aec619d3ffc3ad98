// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The resource directory of a PE image as the Windows loader walks it, on crafted
// headers and directories: which version resource it finds, in which language, or none.
#include "pe_builder.h"
#include "version_reading.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

using namespace fixture;

namespace {

// The high bit means two things in a directory entry: in the first field it marks a name string's
// offset instead of a numeric id, in the second field a subdirectory instead of a data entry. The
// remaining 31 bits are an offset from the start of the resource directory.
constexpr std::uint32_t kHigh = 0x80000000u;
constexpr std::size_t kDirectoryHeader = 16, kEntry = 8;
constexpr std::size_t kNamedCount = 12, kIdCount = 14; // in a directory's header

// File offsets in the version resource's directories.
std::uint32_t NameDirectory(const PeImage& p) { return (Get32(p.bytes, p.typeEntry.at(kVersion) + 4) & ~kHigh) + p.rsrcOffset; }
// The entries follow the 16-byte header without a gap, so entry 1 is 24 bytes into the directory.
std::uint32_t NameEntry(const PeImage& p, std::size_t k)
{
    return NameDirectory(p) + std::uint32_t(kDirectoryHeader + kEntry * k);
}
// The language directory of the first name, from the start of the resource directory.
std::uint32_t LanguageDirectoryRel(const PeImage& p) { return Get32(p.bytes, NameEntry(p, 0) + 4) & ~kHigh; }
// This one is a file offset, for Get32 and Set32. What is written into an entry must be the Rel
// form, as the format counts from the resource directory.
std::uint32_t LanguageDirectory(const PeImage& p) { return LanguageDirectoryRel(p) + p.rsrcOffset; }
std::uint32_t LanguageEntry(const PeImage& p, std::size_t k)
{
    return LanguageDirectory(p) + std::uint32_t(kDirectoryHeader + kEntry * k);
}

// The language goes into the resource directory only; the data's own string table stays 040C. So
// the ProductName tells which entry was taken, whatever language it is filed under.
Resource Version(const std::string& product, std::uint16_t language = 0x040C, std::uint16_t id = 1)
{
    return {kVersion, id, VersionIn(0x040C, product), language};
}

TEST(PeResourceRules, TheLoadersAnswerOnCraftedDirectories)
{
    struct Case {
        const char* rule;
        std::vector<Resource> resources;
        // Edits the finished file in place, at offsets that BuildPe recorded; empty when the
        // resources alone make the case.
        std::function<void(PeImage&)> craft;
        std::optional<std::string> shown; // the ProductName shown; none: no version data
    };
    const Case cases[] = {
        {"a header claiming 30,000 sections is bounded and the version still found",
         {Version("Vantorel")},
         [](PeImage& p) {
             // 30,000 section headers of 40 bytes would need 1,200,000 bytes, while the 48 KB
             // added below hold 1,228.
             Set16(p.bytes, p.peOffset + 6, 30000);
             p.bytes.resize(p.bytes.size() + 48 * 1024, 0); // room for the sections that are read
         },
         "Vantorel"},
        {"a resource directory at RVA 0 counts as absent, even in a section there",
         {Version("Vantorel")},
         [](PeImage& p) {
             // In PE32 the data directories start 96 bytes into the optional header, 8 bytes each,
             // and the resource directory is number 2: 96 + 16.
             Set32(p.bytes, p.optionalOffset + 96 + 16, 0); // the resource directory's RVA
             Set32(p.bytes, p.sectionTable + 12, 0); // the section's RVA
             // The data entries move with the section, so that their RVAs still lead to the data
             // and only the directory's RVA of 0 can be the reason for finding nothing.
             for (std::uint32_t at : p.dataEntries)
                 Set32(p.bytes, at, Get32(p.bytes, at) - p.rsrcRva);
         },
         std::nullopt},
        {"a section whose raw data ends exactly at the end of the version data is read",
         {Version("Vantorel")},
         [](PeImage& p) {
             // The data's offset in the section plus its size: data at 0x58 of 0x100 bytes gives
             // 0x158, the smallest raw size that still holds it all.
             const std::uint32_t end = Get32(p.bytes, p.dataEntries[0]) - p.rsrcRva + Get32(p.bytes, p.dataEntries[0] + 4);
             Set32(p.bytes, p.sectionTable + 16, end); // SizeOfRawData
         },
         "Vantorel"},
        {"a named language followed by language FFFF: FFFF, the only numeric one",
         {Version("Named", 0x040C), Version("FFFF", 0x0409)},
         [](PeImage& p) {
             // Named entries stand before numeric ones, so counts of 1 and 1 make entry 0 the
             // named one and entry 1 the numeric one.
             Set16(p.bytes, LanguageDirectory(p) + kNamedCount, 1);
             Set16(p.bytes, LanguageDirectory(p) + kIdCount, 1);
             Set32(p.bytes, LanguageEntry(p, 0), kHigh | LanguageDirectoryRel(p)); // a name string's offset
             Set32(p.bytes, LanguageEntry(p, 1), 0xFFFF);
         },
         "FFFF"},
        {"a language that is a subdirectory (a loop) beside one that is data: the data",
         {Version("Loop", 0x040C), Version("English", 0x0409)},
         [](PeImage& p) { Set32(p.bytes, LanguageEntry(p, 0) + 4, kHigh | LanguageDirectoryRel(p)); },
         "English"},
        {"a language directory whose only entry is named: that entry",
         {Version("Named", 0x040C)},
         [](PeImage& p) {
             // The total stays at one entry, but a reader that looks at the numeric count alone
             // would see none.
             Set16(p.bytes, LanguageDirectory(p) + kNamedCount, 1);
             Set16(p.bytes, LanguageDirectory(p) + kIdCount, 0);
             Set32(p.bytes, LanguageEntry(p, 0), kHigh | LanguageDirectoryRel(p));
         },
         "Named"},
        {"a language directory counting 0 entries: none, whatever follows its header",
         {Version("Vantorel")},
         [](PeImage& p) { Set16(p.bytes, LanguageDirectory(p) + kIdCount, 0); },
         std::nullopt},
        {"two names with id 1: the first",
         {Version("First", 0x040C, 1), Version("Second", 0x040C, 2)},
         [](PeImage& p) { Set32(p.bytes, NameEntry(p, 1), 1); },
         "First"},
        {"two languages with the same id: the first", {Version("First", 0x040C), Version("Second", 0x040C)}, {}, "First"},
        {"a language subdirectory pointing at its own directory: none, even where its header reads as a data entry",
         {Version("Vantorel")},
         [](PeImage& p) {
             Set32(p.bytes, LanguageEntry(p, 0) + 4, kHigh | LanguageDirectoryRel(p));
             // Characteristics and TimeDateStamp in the places of a data entry's RVA and size.
             Set32(p.bytes, LanguageDirectory(p), Get32(p.bytes, p.dataEntries[0]));
             // With these two fields in place, a reader that ignored the high bit would take the
             // directory for a data entry and show "Vantorel".
             Set32(p.bytes, LanguageDirectory(p) + 4, Get32(p.bytes, p.dataEntries[0] + 4));
         },
         std::nullopt},
    };
    for (const Case& c : cases) {
        for (bool pe64 : {false, true}) {
            SCOPED_TRACE(std::string(c.rule) + (pe64 ? " (PE32+)" : " (PE32)"));
            PeImage pe = BuildPe(pe64, c.resources);
            // Shows that the file had a version before the edit, so that a result of none comes
            // from the edit and not from the builder.
            EXPECT_TRUE(VersionBuffer::OfFile(pe.bytes).ProductShown().has_value()) << "the file before its change";
            // Calling an empty std::function throws, and one case has no edit.
            if (c.craft) {
                // Chosen by the words "RVA 0" in the rule's text, so they must stay there. The
                // edit itself writes at 96 + 16 = 112, which in PE32+ is the first directory's RVA
                // and not the resource directory's.
                if (pe64 && std::string(c.rule).find("RVA 0") != std::string::npos)
                    Set32(pe.bytes, pe.optionalOffset + 112 + 16, 0); // PE32+: the directories start 16 bytes later
                c.craft(pe);
            }
            EXPECT_EQ(VersionBuffer::OfFile(pe.bytes).ProductShown(), c.shown);
        }
    }
}

} // namespace
