// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Parsing on any machine: texts read into the bit patterns the x87's long double gives,
// among them those that round up across a power of two on each of the parser's routes,
// long texts that hinge on their last digit and the texts nearest to a rounding boundary.
#include "extended.h"
#include "numbertext.h"

#include "extended_hex.h"
#include "number_text.h"
#include "numbertext_hard_cases.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

using namespace std::literals;
using plat::Extended;

namespace {

using bits::Hex;

constexpr Extended X(std::uint16_t signAndExponent, std::uint64_t significand)
{
    return Extended::FromBits(signAndExponent, significand);
}

struct ParseCase {
    std::u16string_view text;
    Extended value;
};

const ParseCase kParseCases[] = {
    {u"1", X(0x3FFF, 0x8000000000000000ull)},
    {u"-1,5", X(0xBFFF, 0xC000000000000000ull)},
    {u"365,25", X(0x4007, 0xB6A0000000000000ull)},
    {u"299792,5", X(0x4011, 0x9262100000000000ull)},
    {u"0,306644365258284", X(0x3FFD, 0x9D007D8092F2C2F0ull)},
    {u"2E-3", X(0x3FF6, 0x83126E978D4FDF3Bull)},
    {u"1,18973149535723176505E4932", X(0x7FFE, 0xFFFFFFFFFFFFFFFFull)},
    {u"3,6451995318824746025E-4951", X(0x0000, 0x0000000000000001ull)},
    {u"1,9E-4951", X(0x0000, 0x0000000000000001ull)},
    {u"-0", X(0x8000, 0)},
    // Up across a power of two: 19 digits times an exact power of ten (one product) ...
    {u"5902958103587056517E2", X(0x4044, 0x8000000000000000ull)},
    {u"3868562622766813359E7", X(0x4054, 0x8000000000000000ull)},
    {u"9903520314283042199E9", X(0x405C, 0x8000000000000000ull)},
    // ... through the 128-bit power of ten, a significand of all ones rounding up ...
    {u"7307508186654514591E29", X(0x409E, 0x8000000000000000ull)},
    {u"-7307508186654514591E29", X(0xC09E, 0x8000000000000000ull)},
    {u"7307508186654514590E29", X(0x409D, 0xFFFFFFFFFFFFFFFDull)},
    // ... and on the exact route: past 19 digits, and from the denormals to the smallest normal.
    {u"18446744073709551615,50000000000000000001", X(0x403F, 0x8000000000000000ull)},
    {u"18446744073709551615,5", X(0x403F, 0x8000000000000000ull)},
    {u"3,3621031431120935061715E-4932", X(0x0001, 0x8000000000000000ull)},
    // ... and up to 2^16383, the largest binade, which is no overflow.
    {u"5,94865747678615882526755794915E4931", X(0x7FFE, 0x8000000000000000ull)},
};

TEST(NumberTextParse, TextsIntoTheX87Patterns)
{
    for (const ParseCase& c : kParseCases) {
        Extended v = Extended::FromInteger(12345);
        ASSERT_TRUE(plat::TryParseFloat(c.text.data(), c.text.size(), u',', v)) << std::string(c.text.begin(), c.text.end());
        EXPECT_TRUE(SameBits(v, c.value)) << std::string(c.text.begin(), c.text.end()) << ": " << Hex(v) << " expected "
                                          << Hex(c.value);
    }
}

using fixture::Ascii;
using fixture::Parse;

// A field's texts with either separator, and those that are no number.
struct FieldText {
    std::u16string_view text;
    char16_t separator;
    bool ok;
    Extended value;
};

const FieldText kFieldTexts[] = {
    {u"1", u',', true, X(0x3FFF, 0x8000000000000000ull)},
    {u"1,50", u',', true, X(0x3FFF, 0xC000000000000000ull)},
    {u",", u',', true, X(0x0000, 0x0000000000000000ull)},
    {u",e", u',', true, X(0x0000, 0x0000000000000000ull)},
    {u"-0", u',', true, X(0x8000, 0x0000000000000000ull)},
    {u"-,5", u',', true, X(0xBFFE, 0x8000000000000000ull)},
    {u"+,5E1", u',', true, X(0x4001, 0xA000000000000000ull)},
    {u"  12,5  ", u',', true, X(0x4002, 0xC800000000000000ull)},
    {u" -1", u',', true, X(0xBFFF, 0x8000000000000000ull)},
    {u"365,25", u',', true, X(0x4007, 0xB6A0000000000000ull)},
    {u"0,306644365258284", u',', true, X(0x3FFD, 0x9D007D8092F2C2F0ull)},
    {u"9460731,798", u',', true, X(0x4016, 0x905BFBCC49BA5E35ull)},
    {u"2E-3", u',', true, X(0x3FF6, 0x83126E978D4FDF3Bull)},
    {u"1E+5", u',', true, X(0x400F, 0xC350000000000000ull)},
    {u"1e", u',', true, X(0x3FFF, 0x8000000000000000ull)},
    {u"1E-", u',', true, X(0x3FFF, 0x8000000000000000ull)},
    {u"1,5e", u',', true, X(0x3FFF, 0xC000000000000000ull)},
    {u"1E500", u',', true, X(0x467B, 0xF9B2FF649B8695D7ull)},
    {u"1E0500", u',', true, X(0x467B, 0xF9B2FF649B8695D7ull)},
    {u"1E4932", u',', true, X(0x7FFE, 0xD72CB2A95C7EF6CDull)},
    {u"1E-4951", u',', true, X(0x0000, 0x0000000000000000ull)},
    {u"1E-4999", u',', true, X(0x0000, 0x0000000000000000ull)},
    {u"0,000000000000000000000000000001", u',', true, X(0x3F9B, 0xA2425FF75E14FC32ull)},
    {u"12345678901234567890123", u',', true, X(0x4048, 0xA750AD939D9C5091ull)},
    {u"123456789012345678,9", u',', true, X(0x4037, 0xDB4DA5D31879A773ull)},
    {u"18446744073709551615", u',', true, X(0x403E, 0xFFFFFFFFFFFFFFFFull)},
    {u"1,18973149535723176505E4932", u',', true, X(0x7FFE, 0xFFFFFFFFFFFFFFFFull)},
    {u"3,6451995318824746025E-4951", u',', true, X(0x0000, 0x0000000000000001ull)},
    {u"1,9E-4951", u',', true, X(0x0000, 0x0000000000000001ull)},
    {u"1,8E-4951", u',', true, X(0x0000, 0x0000000000000000ull)},
    {u"3,36210314311209350626E-4932", u',', true, X(0x0001, 0x8000000000000000ull)},
    {u"1.5", u'.', true, X(0x3FFF, 0xC000000000000000ull)},
    {u".", u'.', true, X(0x0000, 0x0000000000000000ull)},
    {u"365.25E2", u'.', true, X(0x400E, 0x8EAD000000000000ull)},
    // Failures
    {u"", u',', false, {}},
    {u"-", u',', false, {}},
    {u"+", u',', false, {}},
    {u"   ", u',', false, {}},
    {u"1,2,3", u',', false, {}},
    {u"1 000", u',', false, {}},
    {u"1.5", u',', false, {}},
    {u"1,5", u'.', false, {}},
    {u"1,000.5", u'.', false, {}},
    {u"1\t", u',', false, {}},
    {u"\t1", u',', false, {}},
    {u"1\0"sv, u',', false, {}},
    {u"\u00A01", u',', false, {}},
    {u"\uFF11", u',', false, {}},
    {u"1E5000", u',', false, {}},
    {u"1E05000", u',', false, {}},
    {u"1E-5000", u',', false, {}},
    {u"1E4933", u',', false, {}},
    {u"1E4999", u',', false, {}},
    {u"1,18973149535723176506E4932", u',', false, {}},
    {u"e5", u',', false, {}},
    {u"E", u',', false, {}},
    {u"+ 1", u',', false, {}},
    {u"- 1", u',', false, {}},
    {u"--1", u',', false, {}},
    {u"1-", u',', false, {}},
    {u"1e5e5", u',', false, {}},
    {u"1E+-5", u',', false, {}},
    {u"1 ,5", u',', false, {}},
    {u"0x10", u',', false, {}},
    {u"inf", u',', false, {}},
    {u"NaN", u',', false, {}},
    {u"abc", u',', false, {}},
};

TEST(NumberTextParse, FieldTexts)
{
    for (const FieldText& c : kFieldTexts) {
        SCOPED_TRACE("text '" + Ascii(c.text) + "' separator '" + Ascii(std::u16string_view(&c.separator, 1)) + "'");
        Extended v = Extended::FromInteger(12345);
        const bool ok = plat::TryParseFloat(c.text.data(), c.text.size(), c.separator, v);
        ASSERT_EQ(ok, c.ok);
        if (ok) {
            EXPECT_TRUE(SameBits(v, c.value)) << Hex(v) << " expected " << Hex(c.value);
        } else {
            EXPECT_TRUE(SameBits(v, Extended::FromInteger(12345))) << "a failed parse leaves the value alone";
        }
    }
}

// Texts of up to 32767 units whose value hinges on a digit far from the first. Beyond the
// 11,550th significant digit, a digit only tells whether the text lies above what the kept
// ones say: a tie followed by zeros still rounds to even.
TEST(NumberTextParse, LongTextsRoundOnTheirLastDigit)
{
    // 1 + 2^-64 lies exactly halfway between 1 and the next extended value.
    const std::string half = "1,0000000000000000000542101086242752217003726400434970855712890625";
    const Extended one = X(0x3FFF, 0x8000000000000000ull), above = X(0x3FFF, 0x8000000000000001ull);
    struct Case {
        std::string text;
        bool ok;
        Extended value;
    } cases[] = {
        {half, true, one}, // tie: to even
        {half + std::string(32767 - half.size() - 1, '0') + "1", true, above}, // a trace above it
        {half + std::string(11500, '0'), true, one}, // a tie still, its last digits beyond the kept ones
        {half + std::string(11500, '0') + "1", true, above},
        {"1,0000000000000000000542101086242752217003726400434970855712890624" + std::string(20000, '9'), true, one},
        {"0," + std::string(32764, '0') + "1", true, X(0x0000, 0)},
        {"-0," + std::string(4460, '0') + "1E-499", true, X(0x8000, 0)}, // an underflow to zero keeps its sign
        {"0," + std::string(4000, '0') + "1" + std::string(28000, '0') + "E-945", true,
         X(0x0000, 0x0000000000006B29ull)}, // 1E-4946
        {std::string(4933, '9') + std::string(27834, '0'), false, {}}, // beyond the range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60) + "... (" + std::to_string(c.text.size()) + " chars)");
        ASSERT_LE(c.text.size(), 32767u);
        Extended v;
        ASSERT_EQ(Parse(c.text, u',', v), c.ok);
        if (c.ok) {
            EXPECT_TRUE(SameBits(v, c.value)) << Hex(v) << " expected " << Hex(c.value);
        }
    }
}

// 19-digit texts within a hair of the midpoint between two extended values, where an
// approximate power of ten decides the rounding wrongly unless it knows its error.
TEST(NumberTextParse, TextsNearestToMidpoints)
{
    for (const HardText& h : kHardTexts) {
        const Extended expected = X(h.signAndExponent, h.significand);
        const std::string digits = std::to_string(h.mantissa);
        const std::string texts[] = {
            digits + "E" + std::to_string(h.exponent10),
            "-" + digits.substr(0, 1) + "," + digits.substr(1) + "e" + std::to_string(h.exponent10 + 18),
            "0," + digits + "00E" + std::to_string(h.exponent10 + 19),
        };
        for (const std::string& text : texts) {
            SCOPED_TRACE(text);
            Extended v;
            ASSERT_TRUE(Parse(text, u',', v));
            EXPECT_TRUE(SameBits(text[0] == '-' ? -v : v, expected)) << Hex(v) << " expected " << Hex(expected);
        }
    }
}

TEST(NumberTextParse, BeyondTheRangeIsNoNumber)
{
    for (std::u16string_view text : {u"1E4933", u"1,18973149535723176506E4932", u"1E5000"}) {
        Extended v = Extended::FromInteger(7);
        EXPECT_FALSE(plat::TryParseFloat(text.data(), text.size(), u',', v));
        EXPECT_TRUE(SameBits(v, Extended::FromInteger(7))) << "a failed parse leaves the value alone";
    }
}

} // namespace
