// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Number text on any machine: texts read into the x87's bit patterns, among them those
// that round up across a power of two on each of the parser's routes.
#include "extended.h"
#include "numbertext.h"

#include "extended_hex.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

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

// Beyond the 11,550th significant digit, a digit only tells whether the text lies above
// what the kept ones say: a tie followed by zeros still rounds to even.
TEST(NumberTextParse, DigitsBeyondTheKeptOnesCountAsZeroOrNot)
{
    // 1 + 2^-64, halfway between 1 and the next extended value, in 65 significant digits.
    const std::string half = "1,0000000000000000000542101086242752217003726400434970855712890625";
    const struct {
        std::string text;
        Extended value;
    } cases[] = {
        {half + std::string(11500, '0'), X(0x3FFF, 0x8000000000000000ull)},
        {half + std::string(11500, '0') + "1", X(0x3FFF, 0x8000000000000001ull)},
    };
    for (const auto& c : cases) {
        const std::u16string text(c.text.begin(), c.text.end());
        Extended v;
        ASSERT_TRUE(plat::TryParseFloat(text.data(), text.size(), u',', v)) << c.text.size() << " characters";
        EXPECT_TRUE(SameBits(v, c.value)) << c.text.size() << " characters: " << Hex(v) << " expected " << Hex(c.value);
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

// 18 digits rounded to nearest even, and the general format, on the extremes of the range.
TEST(NumberTextFormat, DigitsAtTheEdges)
{
    struct Case {
        Extended value;
        std::uint64_t digits;
        int exponent;
        const char16_t* general;
    } cases[] = {
        {X(0x7FFE, ~0ull), 118973149535723177ull, 4932, u"1,18973149535723E4932"},
        {X(0x0001, 1ull << 63), 336210314311209351ull, -4932, u"3,36210314311209E-4932"},
        {X(0x0000, 1), 364519953188247460ull, -4951, u"0"},
        {X(0xBFFD, 0xAAAAAAAAAAAAAAABull), 333333333333333333ull, -1, u"-0,333333333333333"},
        {X(0x400A, 0xE100000000000000ull), 360000000000000000ull, 3, u"3600"},
        {X(0x7FFF, 1ull << 63), 0, 0, u"INF"},
        {X(0xFFFF, 0xC000000000000000ull), 0, 0, u"NAN"},
    };
    for (const Case& c : cases) {
        const plat::Decimal18 d = plat::ToDecimal18(c.value);
        EXPECT_EQ(d.digits, c.digits) << Hex(c.value);
        EXPECT_EQ(d.exponent, c.exponent) << Hex(c.value);
        char16_t out[40];
        const std::size_t n = plat::FormatGeneral(c.value, u',', out);
        EXPECT_EQ(std::u16string_view(out, n), c.general) << Hex(c.value);
    }
}

} // namespace
