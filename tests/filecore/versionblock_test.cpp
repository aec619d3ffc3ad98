// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The rules of the version data that a reader easily gets wrong, each on a crafted
// resource: where a node ends, where the next one starts, which of two answers, how big
// the block is and what a failed read leaves in the caller's buffer.
#include "pe_builder.h"
#include "version_reading.h"
#include "versionblock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

using namespace fixture;

namespace {

// A node that holds nothing but its key: it ends right after the key's NUL.
VerNode Bare(const std::u16string& key)
{
    // The length is the 6-byte header plus the key in UTF-16 with its NUL: "Comments" gives 6 + 2
    // * 9 = 24, with no padding or value after it.
    VerNode n = Node(key, 1);
    n.length = std::uint16_t(6 + 2 * (key.size() + 1));
    return n;
}

// Replaces both lengths in the node's header and leaves its key and value alone, so that a case
// can make the header disagree with what follows it.
VerNode WithLengths(VerNode n, std::uint16_t length, std::uint16_t valueLength)
{
    n.length = length;
    n.valueLength = valueLength;
    return n;
}

// The key is the language and the code page in hexadecimal, 04E4 being 1252; the queries below
// spell it the same way.
VerNode French(std::vector<VerNode> strings) { return Node(u"040C04E4", 1, {}, std::move(strings)); }

VerNode FrenchTranslation() { return VarFileInfo(Translation({0x040C, 0x04E4})); }

// Built from the iterators, so zero bytes are kept and do not end the string.
std::string Raw(const Bytes& b) { return std::string(b.begin(), b.end()); }

TEST(VersionRules, EachQueryAnswersAsTheLoaderWalksTheNodes)
{
    struct Case {
        const char* rule;
        VerNode root;
        std::u16string_view subBlock;
        bool ok;
        // For a string it counts the characters with their NUL, so "Vantorel" gives 9; for the
        // other values it counts bytes, 4 for one translation and 52 for the fixed part.
        std::uint32_t length;
        std::string answer; // the text for a string value, the raw bytes otherwise
    };
    // Three cases query this one tree, before, at and after the bad node. A length of 5 cannot
    // cover the 6-byte header, so the walk has no valid step to the next string and ProductName is
    // lost although its bytes are intact.
    const VerNode afterShortNode
        = VersionRoot({StringFileInfo({French({Text(u"CompanyName", u"Vantorel"), WithLengths(Text(u"FileVersion", u"1.0"), 5, 4),
                                               Text(u"ProductName", u"Vantorel")})}),
                       FrenchTranslation()});
    // Some of the numbers, traced. The Translation node has a header and key of 6 + 24 = 30 bytes,
    // padded to 32; a 5-byte value ends at 37, so the next block starts at 40. "ProductName" also
    // has 11 letters, so a wLength of 30 ends right after its key and leaves no room for the 5
    // units it claims. With 200 and 60 the lengths reach into the next table, yet the answer stops
    // at the text's own NUL, after 9 characters.
    const Case cases[] = {
        {"an empty value as the resource's last node is found: its NUL is the block's last byte",
         VersionRoot({FrenchTranslation(), StringFileInfo({French({Text(u"ProductName", u"Vantorel"), Bare(u"Comments")})})}),
         u"\\StringFileInfo\\040C04E4\\Comments", true, 0, ""},
        {"a 5-byte Translation before StringFileInfo: the next block starts on four bytes",
         VersionRoot(
             {VarFileInfo({0x0C, 0x04, 0xE4, 0x04, 0x00}), StringFileInfo({French({Text(u"ProductName", u"Vantorel")})})}),
         u"\\StringFileInfo\\040C04E4\\ProductName", true, 9, "Vantorel"},
        {"a node whose wLength (5) is below its header's size is no node", afterShortNode,
         u"\\StringFileInfo\\040C04E4\\FileVersion", false, 0, ""},
        {"a node whose wLength (5) is below its header's size ends the walk of its table", afterShortNode,
         u"\\StringFileInfo\\040C04E4\\ProductName", false, 0, ""},
        {"the strings before a node of wLength 5 answer", afterShortNode, u"\\StringFileInfo\\040C04E4\\CompanyName", true, 9,
         "Vantorel"},
        {"a string whose wLength (200) and wValueLength (60) run into the next table answers its own text",
         VersionRoot({StringFileInfo(
                          {French({Text(u"CompanyName", u"Vantorel"), WithLengths(Text(u"ProductName", u"Vantorel"), 200, 60)}),
                           StringTable(u"040904B0", {{u"ProductName", u"Other table"}, {u"Comments", u"x"}})}),
                      FrenchTranslation()}),
         u"\\StringFileInfo\\040C04E4\\ProductName", true, 9, "Vantorel"},
        {"a value whose node ends right after its key (wLength 30) but claims 5 units is empty",
         VersionRoot({StringFileInfo({French({WithLengths(Node(u"ProductName", 1), 30, 5), Text(u"CompanyName", u"Vantorel")})}),
                      FrenchTranslation()}),
         u"\\StringFileInfo\\040C04E4\\ProductName", true, 0, ""},
        {"the string after a node that ends right after its key answers",
         VersionRoot({StringFileInfo({French({WithLengths(Node(u"ProductName", 1), 30, 5), Text(u"CompanyName", u"Vantorel")})}),
                      FrenchTranslation()}),
         u"\\StringFileInfo\\040C04E4\\CompanyName", true, 9, "Vantorel"},
        {"with two VarFileInfo blocks the first one's Translation answers",
         VersionRoot({StringFileInfo({French({Text(u"ProductName", u"Vantorel")})}), FrenchTranslation(),
                      VarFileInfo(Translation({0x0409, 0x04B0}))}),
         u"\\VarFileInfo\\Translation", true, 4, "\x0C\x04\xE4\x04"},
        {"an unknown block before StringFileInfo is passed over, its strings with it",
         VersionRoot({Node(u"Unknown", 1, {}, {French({Text(u"ProductName", u"Autre")})}),
                      StringFileInfo({French({Text(u"ProductName", u"Vantorel")})}), FrenchTranslation()}),
         u"\\StringFileInfo\\040C04E4\\ProductName", true, 9, "Vantorel"},
        {"a root that is exactly its fixed part answers it whole", VersionRoot({}, FixedInfo(0x00020003, 0x00040005)), u"\\",
         true, 52, Raw(FixedInfo(0x00020003, 0x00040005))},
        {"with two ProductName strings the first answers",
         VersionRoot({StringFileInfo({French({Text(u"ProductName", u"Vantorel"), Text(u"ProductName", u"Autre")})}),
                      FrenchTranslation()}),
         u"\\StringFileInfo\\040C04E4\\ProductName", true, 9, "Vantorel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        // The tree goes through a whole PE file, so each case covers finding the resource and
        // building the block as well as the query.
        const VersionBuffer v = VersionBuffer::OfFile(BuildPe(false, {{kVersion, std::uint16_t(1), Serialise(c.root)}}).bytes);
        // Get also fails on an empty block, so without this check the cases that expect no answer
        // would pass when no version was found at all.
        EXPECT_GT(v.size, 0u);
        const Answer a = v.Get(c.subBlock);
        EXPECT_EQ(a.ok, c.ok);
        // A wrong outcome is already reported above, and a failed query has no length or bytes to
        // compare.
        if (!a.ok || !c.ok)
            continue;
        EXPECT_EQ(a.length, c.length);
        // Strings are compared up to their NUL. The fixed part is compared in full, since it has
        // zero bytes inside it.
        const bool text = c.subBlock.starts_with(u"\\StringFileInfo");
        EXPECT_EQ(text ? a.Text() : a.bytes, c.answer);
        if (text) { // the text's NUL is inside the block too
            EXPECT_LT(static_cast<std::size_t>(a.length), v.size);
        }
    }
}

TEST(VersionRules, ADataEntryClaimingMoreThanTheRootCanHoldIsReadToItsFirst64KB)
{
    // The version must come first: dataEntries[0] is taken for its entry below, and the filler has
    // to lie behind it.
    std::vector<Resource> resources{{kVersion, std::uint16_t(1), VersionIn(0x040C, "Vantorel")}};
    resources.push_back({10, std::uint16_t(1), Bytes(70000, 0)}); // RT_RCDATA after it, so that 70,000 bytes lie in the file
    PeImage pe = BuildPe(false, resources);
    // The second field of a data entry is its size. A node's wLength has 16 bits, so no root can
    // be longer than 65,535 bytes, and the 70,000 claimed here go beyond that. Thanks to the
    // filler the claim still lies within the file, so this tests the limit and not a read past the
    // end.
    Set32(pe.bytes, pe.dataEntries[0] + 4, 70000);
    EXPECT_EQ(VersionBuffer::OfFile(pe.bytes).ProductShown(), "Vantorel");
}

// What a read into the caller's buffer leaves there, as GetFileVersionInfoA writes it.
TEST(VersionRules, AFailedReadLeavesABlockThatAnswersNothing)
{
    const Bytes raw = VersionIn(0x040C, "Vantorel");
    const std::vector<std::uint8_t> block = plat::version::BlockFromResource(raw.data(), raw.size());
    // The cases with 15 and 16 bytes need a block that does not fit in either.
    ASSERT_GT(block.size(), 16u);
    // The header takes exactly 16 bytes, which is why 16 is the smallest len at which it is
    // expected and 15 leaves the buffer alone.
    const std::uint8_t emptyHeader[16] = {'V', 'T', 'V', 'I', 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    struct Case {
        const char* rule;
        std::uint32_t len;
        bool earlierBlock; // the buffer first holds the block of an earlier file
        std::vector<std::uint8_t> written; // the block of this file: empty when it has none
        // Writing the empty header still counts as a failure, so ok and header are not both true
        // in any case.
        bool ok;
        bool header; // the empty header was written
    };
    const Case cases[] = {
        {"a block too big for exactly 16 bytes writes the empty header", 16, false, block, false, true},
        {"a block too big for 15 bytes writes nothing", 15, false, block, false, false},
        {"a file without version data writes the empty header over an earlier block",
         std::uint32_t(block.size()),
         true,
         {},
         false,
         true},
        {"a block that fits is written whole", std::uint32_t(block.size()), false, block, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        // The 10 bytes past the block's size keep a known mark, so that a write beyond len shows
        // even when len is the whole block.
        std::vector<std::uint8_t> buffer(block.size() + 10, 0xAB);
        // The earlier block is first shown to answer. Only then does the failing query at the end
        // prove that the write has put it out of use, and that a caller who ignores the result
        // does not see another file's version.
        if (c.earlierBlock) {
            ASSERT_TRUE(plat::version::WriteBlock(block, std::uint32_t(block.size()), buffer.data()));
            ASSERT_TRUE(VersionBuffer(buffer).Get(u"\\VarFileInfo\\Translation").ok);
        }
        // Taken after the earlier block went in, so that it is the state just before the write
        // under test.
        const std::vector<std::uint8_t> before = buffer;
        EXPECT_EQ(plat::version::WriteBlock(c.written, c.len, buffer.data()), c.ok);
        if (c.header) {
            EXPECT_EQ(std::memcmp(buffer.data(), emptyHeader, 16), 0);
        } else if (!c.ok) {
            // Neither the block nor the header fitted, so even the first len bytes must be as they
            // were.
            EXPECT_EQ(buffer, before);
        }
        // With len 16 this covers everything after the header; with the full size it covers the 10
        // spare bytes.
        EXPECT_TRUE(std::all_of(buffer.begin() + c.len, buffer.end(), [](std::uint8_t b) { return b == 0xAB; }))
            << "nothing written past len";
        const void* p = nullptr;
        std::uint32_t length = 0;
        // QueryValue gets no size, so it must tell from the buffer's contents alone that there is
        // nothing to answer: from the empty header, or from bytes that are all 0xAB in the 15-byte
        // case.
        EXPECT_EQ(plat::version::QueryValue(buffer.data(), u"\\VarFileInfo\\Translation", &p, &length), c.ok);
        // The root is asked for as well, since it needs no child node: an empty header must not
        // pass even as a block with nothing but its fixed part.
        EXPECT_EQ(plat::version::QueryValue(buffer.data(), u"\\", &p, &length), c.ok);
    }
}

} // namespace
