// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The version keys, the captions they make and the queries they are read through.
#include "utf16.h"
#include "versioncaptions.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using aboutcore::VersionControl;

// Captions by control name, the empty ones left out.
std::map<std::string, std::string> Shown(const aboutcore::VersionCaptions& captions)
{
    std::map<std::string, std::string> out;
    // The index serves both as a position in text and as a VersionControl value, so the
    // enumerators have to run from 0 without gaps.
    for (std::size_t i = 0; i < aboutcore::kVersionControlCount; ++i)
        if (!captions.text[i].empty())
            out[std::string(aboutcore::ControlName(static_cast<VersionControl>(i)))] = fixture::Utf8(captions.text[i]);
    return out;
}

// Answers from a map in place of a version block. An absent key gives nullopt, which is a
// different answer from a key that is present with an empty value; the rows below check that both
// lead to the same captions.
aboutcore::VersionCaptions Of(const std::map<std::u16string, std::u16string>& values)
{
    return aboutcore::CaptionsOf([&](std::u16string_view key) -> std::optional<std::u16string> {
        const auto found = values.find(std::u16string(key));
        if (found == values.end())
            return std::nullopt;
        return found->second;
    });
}

// Ten keys fill nine controls, because ProductVersion and FileVersion share Label4. InternalName
// goes to URLLink1, so there is no Label7 in the list.
TEST(VersionCaptions, EachKeyFillsItsControl)
{
    EXPECT_EQ(Shown(Of({{u"CompanyName", u"C"},
                        {u"ProductName", u"Vantorel"},
                        {u"FileDescription", u"D"},
                        {u"ProductVersion", u"1.0"},
                        {u"FileVersion", u"1.0.0.0"},
                        {u"LegalCopyright", u"L"},
                        {u"Comments", u"K"},
                        {u"InternalName", u"host"},
                        {u"OriginalFilename", u"O"},
                        {u"LegalTrademarks", u"T"}})),
              (std::map<std::string, std::string>{{"Label1", "C"},
                                                  {"Label2", "Vantorel"},
                                                  {"Label3", "D"},
                                                  {"Label4", "Version 1.0 (Build 1.0.0.0)"},
                                                  {"Label5", "L"},
                                                  {"Label6", "K"},
                                                  {"URLLink1", "host"},
                                                  {"Label8", "O"},
                                                  {"Label9", "T"}}));
}

TEST(VersionCaptions, MissingEmptyAndCutValues)
{
    // A value that fills the room to the last unit must come through whole; the row that adds "yz"
    // to it must lose just those two.
    const std::u16string room(aboutcore::kValueRoom, u'x');
    struct Row {
        const char* what;
        std::map<std::u16string, std::u16string> values;
        std::map<std::string, std::string> shown;
    };
    // The two halves of Label4 are made independently, so a build without a product version keeps
    // its leading space. Emptiness is judged before the cut at the first NUL: two NULs count as a
    // value, so "Version " is written and nothing follows it. The explicit length 9 keeps the NUL
    // inside "Vant\0orel", where a plain literal would end.
    const std::vector<Row> rows = {
        {"no FileVersion", {{u"ProductVersion", u"2.1"}}, {{"Label4", "Version 2.1"}}},
        {"no ProductVersion", {{u"FileVersion", u"2.1.0.7"}}, {{"Label4", " (Build 2.1.0.7)"}}},
        {"empty values count as missing",
         {{u"ProductVersion", u""}, {u"FileVersion", u"3"}, {u"Comments", u""}},
         {{"Label4", " (Build 3)"}}},
        // A value of NULs is not empty: its words still show.
        {"a NUL first",
         {{u"ProductVersion", std::u16string(2, u'\0')}, {u"CompanyName", std::u16string(1, u'\0')}},
         {{"Label4", "Version "}}},
        {"up to the first NUL", {{u"ProductName", std::u16string(u"Vant\0orel", 9)}}, {{"Label2", "Vant"}}},
        {"exactly the room", {{u"Comments", room}}, {{"Label6", fixture::Utf8(room)}}},
        {"past the room", {{u"Comments", room + u"yz"}}, {{"Label6", fixture::Utf8(room)}}},
        // Keys are asked for by their exact names; any other is never read.
        {"other keys", {{u"companyname", u"c"}, {u"PrivateBuild", u"p"}}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Shown leaves out empty captions, so a row also fails when a control it does not list
        // gets text.
        EXPECT_EQ(Shown(Of(row.values)), row.shown);
    }
}

TEST(VersionCaptions, KeysAreAskedInOrderOnce)
{
    std::vector<std::string> asked;
    // The captions are thrown away, since only the questions matter here. Each answer is nullopt,
    // which shows that a missing value does not cut the reading short.
    aboutcore::CaptionsOf([&](std::u16string_view key) -> std::optional<std::u16string> {
        asked.push_back(fixture::Utf8(key));
        return std::nullopt;
    });
    // Comparing the whole list catches a repeated or additional key as well as a wrong order.
    EXPECT_EQ(asked,
              (std::vector<std::string>{"CompanyName", "ProductName", "FileDescription", "ProductVersion", "FileVersion",
                                        "LegalCopyright", "Comments", "InternalName", "OriginalFilename", "LegalTrademarks"}));
}

// A version block as a map from sub-block path to bytes, the strings apart.
struct Block {
    // A path that is not in the map is a block that cannot be found; a path with an empty vector
    // is found but has no bytes.
    std::map<std::u16string, std::vector<std::uint8_t>> blocks;
    std::map<std::u16string, std::u16string> texts;
    // Both lookups append here, so the order of questions can be checked across byte blocks and
    // strings together.
    std::vector<std::string> asked;

    // Gives the reader one lookup for raw bytes and one for strings. Nothing is reset between
    // calls, so asked would go on growing if a Block were read twice.
    std::optional<aboutcore::VersionCaptions> Read()
    {
        return aboutcore::ReadVersionCaptions(
            [&](std::u16string_view path) -> std::optional<std::span<const std::uint8_t>> {
                asked.push_back(fixture::Utf8(path));
                const auto found = blocks.find(std::u16string(path));
                if (found == blocks.end())
                    return std::nullopt;
                // The span points into the vector held by blocks, so that entry must not change
                // while the reader uses it.
                return std::span<const std::uint8_t>(found->second);
            },
            [&](std::u16string_view path) -> std::optional<std::u16string> {
                asked.push_back(fixture::Utf8(path));
                const auto found = texts.find(std::u16string(path));
                if (found == texts.end())
                    return std::nullopt;
                return found->second;
            });
    }
};

TEST(ReadVersionCaptions, TheFirstTranslationNamesTheTable)
{
    Block block;
    // The root has no bytes here and the reading still goes on: it is enough that the root is
    // found.
    block.blocks[u"\\"] = {};
    // 040C 04E4, then 0409 04B0, which is ignored.
    block.blocks[u"\\VarFileInfo\\Translation"] = {0x0C, 0x04, 0xE4, 0x04, 0x09, 0x04, 0xB0, 0x04};
    // Each number is stored low byte first: 0C 04 reads as 040C and E4 04 as 04E4, which together
    // name this table.
    block.texts[u"\\StringFileInfo\\040C04E4\\ProductName"] = u"Vantorel";
    // If the second pair were consulted as a fallback, this text would show up in Label1.
    block.texts[u"\\StringFileInfo\\040904B0\\CompanyName"] = u"other table";
    const auto captions = block.Read();
    ASSERT_TRUE(captions);
    EXPECT_EQ(Shown(*captions), (std::map<std::string, std::string>{{"Label2", "Vantorel"}}));
    // One question for the root, one for the translation and ten for the keys, so index 11 is the
    // last key.
    ASSERT_EQ(block.asked.size(), 12u);
    EXPECT_EQ(block.asked[0], "\\");
    EXPECT_EQ(block.asked[1], "\\VarFileInfo\\Translation");
    EXPECT_EQ(block.asked[2], "\\StringFileInfo\\040C04E4\\CompanyName");
    EXPECT_EQ(block.asked[11], "\\StringFileInfo\\040C04E4\\LegalTrademarks");
}

TEST(ReadVersionCaptions, NoRootOrNoWholeTranslationShowsNothing)
{
    struct Row {
        const char* what;
        bool root;
        std::optional<std::vector<std::uint8_t>> translation;
    };
    // A translation is two 16-bit numbers, so three bytes are one short of a pair. The first row
    // has a whole pair and fails on the root alone.
    for (const Row& row : {Row{"no root", false, std::vector<std::uint8_t>{9, 4, 0xB0, 4}}, Row{"no table", true, std::nullopt},
                           Row{"three bytes", true, std::vector<std::uint8_t>{9, 4, 0xB0}}}) {
        SCOPED_TRACE(row.what);
        Block block;
        if (row.root)
            block.blocks[u"\\"] = {1};
        if (row.translation)
            block.blocks[u"\\VarFileInfo\\Translation"] = *row.translation;
        // This is the string that the pair 0409 04B0 leads to. With it in place, a reader that
        // skipped the root check would find something to show.
        block.texts[u"\\StringFileInfo\\040904B0\\ProductName"] = u"X";
        // The answer is no captions at all, which a caller can tell from a set whose texts are all
        // empty.
        EXPECT_FALSE(block.Read());
    }
}

// Small numbers are padded, so 1 becomes 0001 and 0 becomes 0000. An empty key still leaves the
// closing backslash.
TEST(StringValuePath, FourUpperCaseHexDigitsEach)
{
    EXPECT_EQ(aboutcore::StringValuePath({0x040C, 0x04E4}, u"CompanyName"), u"\\StringFileInfo\\040C04E4\\CompanyName");
    EXPECT_EQ(aboutcore::StringValuePath({0xABCD, 0x0001}, u"K"), u"\\StringFileInfo\\ABCD0001\\K");
    EXPECT_EQ(aboutcore::StringValuePath({0, 0xFFFF}, u""), u"\\StringFileInfo\\0000FFFF\\");
}

} // namespace
