// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The web module's C API and its About texts, built natively from the same sources: the
// module gives what the core gives, failures carry the error box's text, texts are cut at
// a field's capacity, the About box's size, date and shortened address follow the
// desktop's rules, and a file's bytes are described within the room the module gave them.
#include "conversion.h"
#include "messages.h"
#include "module.h"
#include "pe_builder.h"
#include "utf16.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

int Put(int slot, std::u16string_view text)
{
    std::copy(text.begin(), text.end(), vantorel_slot(slot));
    return static_cast<int>(text.size());
}

struct Result {
    std::vector<std::string> writes; // "label=text"
    std::string message;
};

Result Convert(core::Unit unit, std::u16string_view source, core::ConstantTexts constants = core::kDefaultConstants)
{
    int lengths[7] = {Put(0, source)};
    for (int i = 0; i < 6; ++i)
        lengths[i + 1] = Put(i + 1, constants[static_cast<std::size_t>(i)]);
    const int n = vantorel_convert(static_cast<int>(unit), lengths[0], lengths[1], lengths[2], lengths[3], lengths[4], lengths[5],
                                   lengths[6]);
    Result r;
    for (int i = 0; i < n; ++i)
        r.writes.push_back(std::string(core::UnitLabel(static_cast<core::Unit>(vantorel_write_unit(i)))) + "="
                           + fixture::Utf8({vantorel_write_text(i), static_cast<std::size_t>(vantorel_write_length(i))}));
    r.message = fixture::Utf8({vantorel_message(), static_cast<std::size_t>(vantorel_message_length())});
    return r;
}

std::string Text(int length) { return fixture::Utf8({vantorel_text(), static_cast<std::size_t>(length)}); }

} // namespace

TEST(WebModule, ConvertsAsTheCoreWithTheErrorBoxText)
{
    struct Row {
        core::Unit unit;
        std::u16string source;
        int brokenConstant; // -1 none
        std::u16string constantText;
    };
    const std::vector<Row> rows = {
        {core::Unit::LightYear, u"1", -1, u""}, {core::Unit::LightHour, u"1", -1, u""},
        {core::Unit::Pc, u"1", 0, u"abc"}, // fails at Mkm, six writes before it
        {core::Unit::LightDay, u"2", 5, u"0"}, // zero divide after a-l
        {core::Unit::Pc, u"1E4930", -1, u""}, // overflow, nothing written
        {core::Unit::Mkm, u"", -1, u""},        {core::Unit::LightYear, u"1.5", -1, u""},
    };
    for (const Row& row : rows) {
        core::ConstantTexts constants = core::kDefaultConstants;
        if (row.brokenConstant >= 0)
            constants[static_cast<std::size_t>(row.brokenConstant)] = row.constantText;
        const core::Conversion want = core::Convert(row.unit, row.source, constants, u',');
        const Result got = Convert(row.unit, row.source, constants);
        SCOPED_TRACE(fixture::Utf8(row.source));
        ASSERT_EQ(got.writes.size(), static_cast<std::size_t>(want.writeCount));
        for (int i = 0; i < want.writeCount; ++i)
            EXPECT_EQ(got.writes[static_cast<std::size_t>(i)],
                      std::string(core::UnitLabel(want.writes[static_cast<std::size_t>(i)].target)) + "="
                          + fixture::Utf8(want.writes[static_cast<std::size_t>(i)].Text()));
        EXPECT_EQ(got.message, fixture::Utf8(plat::msg::FailureText(want.Message())));
    }
    EXPECT_EQ(Convert(core::Unit::LightYear, u"").message, "'' n'est pas une valeur flottante correcte.");
    EXPECT_EQ(Convert(core::Unit::LightDay, u"2", {u"299792,5", u"86400", u"365,25", u"149597870", u"63250", u"0"}).writes,
              std::vector<std::string>{"a-l=0,0054757015742642"});
}

TEST(WebModule, ATextLongerThanAFieldIsCutAtItsCapacity)
{
    const std::u16string nines(kVantorelFieldCapacity, u'9');
    Put(0, nines);
    const int n = vantorel_convert(1, kVantorelFieldCapacity + 1000, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(vantorel_message_length(), kVantorelFieldCapacity + 43);
    EXPECT_EQ(vantorel_slot(7), nullptr);
    EXPECT_EQ(vantorel_write_text(0), nullptr);
}

TEST(WebModule, SizeTextFollowsTheAboutBoxRule)
{
    const std::vector<std::pair<std::int32_t, std::u16string>> rows = {
        {0, u"0,00    o"},     {7, u"7,00    o"},     {99, u"99,00    o"},      {999, u"999,0    o"},     {1000, u"0,98 Ko"},
        {1024, u"1,00 Ko"},    {1152, u"1,13 Ko"},    {12345, u"12,06 Ko"},     {100000, u"97,7 Ko"},     {368640, u"360,0 Ko"},
        {999999, u"976,6 Ko"}, {1000000, u"0,95 Mo"}, {123456789, u"117,7 Mo"}, {2147483647, u"2,00 Go"}, {-1, u"-1,00    o"},
    };
    for (const auto& [size, text] : rows)
        EXPECT_EQ(web::SizeText(size), text) << size;
}

TEST(WebModule, DateTextIsFrenchLocalTimeInEvenSeconds)
{
    // 2003-02-14 08:05:05 UTC is 09:05:05 in Paris (offset -60): shown at two-second steps.
    EXPECT_EQ(web::DateText(1045209905, -60), u"14/02/2003 09:05:04");
    EXPECT_EQ(web::DateText(1045209905.9, 0), u"14/02/2003 08:05:04");
    // Midnight shows the date alone; a zone east of UTC can change the day.
    EXPECT_EQ(web::DateText(1797375600, -60), u"16/12/2026");
    EXPECT_EQ(web::DateText(1709175847, 240), u"28/02/2024 23:04:06");
    // Outside 1980 to 2107 the file search has no packed time: the desktop shows the zero date.
    EXPECT_EQ(web::DateText(0, 0), u"30/12/1899");
    EXPECT_EQ(Text(vantorel_date_size(1045209905999.0, -60, 47222)), "14/02/2003 09:05:04 (46,12 Ko)");
}

TEST(WebModule, AnAddressShortensAsADesktopPathDoes)
{
    const std::vector<std::pair<std::u16string, std::vector<std::string>>> rows = {
        {u"http://127.0.0.1:8080/a/b/vantorel.wasm",
         {"http://127.0.0.1:8080/a/b/vantorel.wasm", "http://127.0.0.1:8080/.../b/vantorel.wasm",
          "http://127.0.0.1:8080/.../vantorel.wasm", ".../vantorel.wasm", "vantorel.wasm"}},
        {u"file:///home/léa/vantorel.html",
         {"file:///home/léa/vantorel.html", "file:///.../léa/vantorel.html", "file:///.../vantorel.html", ".../vantorel.html",
          "vantorel.html"}},
        {u"https://vantorel.example.org/", {"https://vantorel.example.org/"}},
        {u"vantorel.html", {"vantorel.html", "vantorel.html"}},
        // As the desktop shortens a path: no scheme before "://", a trailing separator,
        // a root, a name right under the root (whose forms stop at its one part).
        {u"://x/y/z", {"://x/y/z", "...//x/y/z", ".../y/z", ".../z", "z"}},
        {u"a/b/c/", {"a/b/c/", ".../b/c/", ".../c/", "c/"}},
        {u"/a/b/c", {"/a/b/c", "/.../b/c", "/.../c", ".../c", "c"}},
        {u"/c", {"/c", "c"}},
    };
    for (const auto& [address, stages] : rows) {
        std::vector<std::string> got = {Text(vantorel_shorten_first(Put(0, address)))};
        for (int length = vantorel_shorten_next(); length >= 0; length = vantorel_shorten_next())
            got.push_back(Text(length));
        EXPECT_EQ(got, stages);
        // Past the last form it stays refused.
        EXPECT_EQ(vantorel_shorten_next(), -1);
    }
}

TEST(WebModule, ATimeTheFileSearchCannotPackShowsTheZeroDate)
{
    struct Row {
        double milliseconds;
        int offsetMinutes;
        const char* line;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<Row> rows = {
        // Before year 1 (the proleptic calendar's year -2).
        {-62200000000000.0, 0, "30/12/1899 (100,0    o)"},
        {-1e300, 0, "30/12/1899 (100,0    o)"},
        {1e300, 0, "30/12/1899 (100,0    o)"},
        {nan, 0, "30/12/1899 (100,0    o)"},
        {inf, 0, "30/12/1899 (100,0    o)"},
        {-inf, 0, "30/12/1899 (100,0    o)"},
        // The packed form's first and last seconds, in local time.
        {315532799000.0, 0, "30/12/1899 (100,0    o)"},
        {315529200000.0, -60, "01/01/1980 (100,0    o)"},
        {4354819199000.0, 0, "31/12/2107 23:59:58 (100,0    o)"},
        {4354819200000.0, 0, "30/12/1899 (100,0    o)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        const std::string line = Text(vantorel_date_size(row.milliseconds, row.offsetMinutes, 100));
        EXPECT_EQ(line, row.line);
        const std::string date = line.substr(0, line.find(" ("));
        EXPECT_EQ(date.find_first_not_of("0123456789/: "), std::string::npos) << date;
    }
}

TEST(WebModule, AUnitOrAWriteIndexOutsideTheResultIsRefused)
{
    // The C API as the page calls it, with any unit number and the default constants.
    const auto convert = [](int unit, std::u16string_view source, std::u16string_view light = core::kDefaultConstants[0]) {
        core::ConstantTexts constants = core::kDefaultConstants;
        constants[0] = light;
        int lengths[7] = {Put(0, source)};
        for (int i = 0; i < 6; ++i)
            lengths[i + 1] = Put(i + 1, constants[static_cast<std::size_t>(i)]);
        return vantorel_convert(unit, lengths[0], lengths[1], lengths[2], lengths[3], lengths[4], lengths[5], lengths[6]);
    };
    const auto refused = [](int index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(vantorel_write_unit(index), -1);
        EXPECT_EQ(vantorel_write_text(index), nullptr);
        EXPECT_EQ(vantorel_write_length(index), 0);
    };
    ASSERT_EQ(convert(1, u"1"), 7);
    for (const int index : {7, 8, -1, 1 << 30})
        refused(index);
    // From pc with a bad speed of light: six writes, up to the Mkm step that reads it.
    ASSERT_EQ(convert(0, u"1", u"abc"), 6);
    EXPECT_NE(vantorel_write_text(5), nullptr);
    refused(6);
    for (const int unit : {8, -1, 100, std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(unit);
        ASSERT_EQ(convert(1, u"1"), 7);
        EXPECT_EQ(convert(unit, u"2"), -1);
        refused(0);
        EXPECT_EQ(vantorel_message_length(), 0);
    }
}

namespace {

// The bytes of a file given to the module as the page gives them.
int Describe(const fixture::Bytes& bytes)
{
    unsigned char* at = vantorel_file(static_cast<int>(bytes.size()));
    if (!at)
        return -1;
    std::copy(bytes.begin(), bytes.end(), at);
    return vantorel_describe(static_cast<int>(bytes.size()));
}

std::vector<std::string> Captions()
{
    std::vector<std::string> out;
    for (int i = 0; i < 9; ++i)
        out.push_back(fixture::Utf8({vantorel_caption(i), static_cast<std::size_t>(vantorel_caption_length(i))}));
    return out;
}

} // namespace

TEST(WebModule, DescribesAFileAsTheDesktopsAboutBox)
{
    using namespace fixture;
    const Bytes version = Serialise(
        VersionRoot({StringFileInfo({StringTable(u"040C04E4", ProgramStrings())}), VarFileInfo(Translation({0x040C, 0x04E4}))}));
    std::vector<Resource> program = IconResources({{32, 32, 8, MakeDib(32, 32, 8), 1}});
    program.push_back({kVersion, std::uint16_t(1), version});
    ASSERT_EQ(Describe(BuildPe(false, program).bytes), 1);
    EXPECT_EQ(Captions(),
              (std::vector<std::string>{"Vantorel", "Vantorel", "Convertisseur de distances astronomiques",
                                        "Version 1.0 (Build 1.0.0.0)", "Copyright © 2026 The Vantorel developers", "",
                                        "vantorel.example.org", "", ""}));
    ASSERT_EQ(vantorel_icon_kind(), 2);
    EXPECT_EQ(vantorel_icon_width(), 32);
    EXPECT_EQ(vantorel_icon_height(), 32);
    ASSERT_EQ(vantorel_icon_length(), 32 * 32 * 4);
    const auto* pixels = static_cast<const std::uint32_t*>(vantorel_icon());
    EXPECT_EQ(pixels[0], ExpectedPixel(8, false, 0, 0));
    EXPECT_EQ(pixels[32 * 31 + 5], ExpectedPixel(8, false, 5, 31));
    for (const int control : {-1, 9}) {
        EXPECT_EQ(vantorel_caption(control), nullptr);
        EXPECT_EQ(vantorel_caption_length(control), 0);
    }

    // Version data without a translation table: the box is not shown, no captions.
    ASSERT_EQ(Describe(BuildPe(false,
                               {{kVersion, std::uint16_t(1),
                                 Serialise(VersionRoot({StringFileInfo({StringTable(u"040C04E4", ProgramStrings())})}))}})
                           .bytes),
              0);
    EXPECT_EQ(vantorel_caption(1), nullptr);
    // Not an executable, and nothing at all: shown, with the empty captions and no icon.
    for (const Bytes& bytes : {Bytes{'M', 'Z', 1, 2, 3}, Bytes{}}) {
        ASSERT_EQ(Describe(bytes), 1);
        EXPECT_EQ(Captions(), std::vector<std::string>(9));
        EXPECT_EQ(vantorel_icon_kind(), 0);
        EXPECT_EQ(vantorel_icon(), nullptr);
        EXPECT_EQ(vantorel_icon_length(), 0);
    }
}

TEST(WebModule, AFileOutsideItsRoomIsRefusedOrCut)
{
    for (const int size : {kVantorelFileCapacity + 1, -1, std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(size);
        EXPECT_EQ(vantorel_file(size), nullptr);
        EXPECT_EQ(fixture::Utf8({vantorel_message(), static_cast<std::size_t>(vantorel_message_length())}),
                  "Ce fichier est trop grand pour être décrit ici : 256 Mo au plus.");
        // No room: a description reads nothing.
        EXPECT_EQ(vantorel_describe(1000), 1);
        EXPECT_EQ(Captions(), std::vector<std::string>(9));
    }
    EXPECT_EQ(vantorel_file_capacity(), kVantorelFileCapacity);
    // A description never reads past the room it was given: the program cut to its room.
    using namespace fixture;
    const Bytes file = BuildPe(false, IconResources({{32, 32, 4, MakeDib(32, 32, 4), 1}})).bytes;
    unsigned char* at = vantorel_file(64);
    ASSERT_NE(at, nullptr);
    EXPECT_EQ(vantorel_message_length(), 0);
    std::copy_n(file.begin(), 64, at);
    EXPECT_EQ(vantorel_describe(static_cast<int>(file.size())), 1);
    EXPECT_EQ(vantorel_icon_kind(), 0);
}
