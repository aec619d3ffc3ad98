// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Formatting on any machine: 18 digits, the general 15-digit text and the fixed-decimals
// text of values given by their bits, as the x87's long double and glibc print them,
// among them the values nearest to a rounding boundary.
#include "extended.h"
#include "numbertext.h"

#include "extended_hex.h"
#include "number_text.h"
#include "numbertext_hard_cases.h"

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

using fixture::General;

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

struct GeneralCase {
    Extended value;
    const char* text;
};

const GeneralCase kGeneralCases[] = {
    {X(0x3FFF, 0x8000000000000000ull), "1"}, // 1.0L
    {X(0x3FFE, 0x8000000000000000ull), "0,5"}, // 0.5L
    {X(0x4007, 0xB6A0000000000000ull), "365,25"}, // 365.25L
    {X(0x3FF1, 0xD1B71758E219652Cull), "0,0001"}, // 0.0001L
    {X(0x3FF5, 0x83126E978D4FDF3Bull), "0,001"}, // 0.001L
    {X(0x3FEE, 0xA7C5AC471B478423ull), "1E-5"}, // 0.00001L
    {X(0x4030, 0xE35FA931A0000000ull), "1E15"}, // 1e15L
    {X(0x402D, 0xB5E620F480000000ull), "100000000000000"}, // 1e14L
    {X(0x4034, 0x8E1BC9BF04000000ull), "1E16"}, // 1e16L
    {X(0x4030, 0xE35FA9319FFFC000ull), "999999999999999"}, // 999999999999999.0L
    {X(0x4034, 0x8E1BC9BF03FFEC00ull), "1E16"}, // 9999999999999995.0L
    {X(0x4030, 0xE35FA9319FFFD99Aull), "999999999999999"}, // 999999999999999.4L
    {X(0xC009, 0x9A50000000000000ull), "-1234,5"}, // -1234.5L
    {X(0x4005, 0xC800000000000000ull), "100"}, // 100.0L
    {X(0x3FFD, 0xAAAAAAAAAAAAAAABull), "0,333333333333333"}, // 1.0L / 3
    {X(0x3FFE, 0xAAAAAAAAAAAAAAABull), "0,666666666666667"}, // 2.0L / 3
    {X(0xBFF0, 0x92B8ACE3641EC48Full), "-3,4981104866334E-5"}, // -3.4981104866334e-5L
    {X(0x3FFD, 0x9D007D8092F2C2F0ull), "0,306644365258284"}, // 0.306644365258284L
    {X(0x4016, 0x905BFBCC49BA5E35ull), "9460731,798"}, // 9460731.798L
    {X(0x400A, 0xE0FFFFFFFFFFEE68ull), "3600"}, // 3600.0L - 1e-12L
    {X(0x4037, 0xDB4DA5D31879A700ull), "1,23456789012346E17"}, // 123456789012345678.0L
    {X(0x0000, 0x0000000000000000ull), "0"}, // 0.0L
    {X(0x8000, 0x0000000000000000ull), "0"}, // -0.0L
    {X(0x0000, 0x0000000000000001ull), "0"}, // LDBL_TRUE_MIN
    {X(0x8000, 0x4000000000000000ull), "0"}, // -LDBL_MIN / 2
    {X(0x0001, 0x8000000000000000ull), "3,36210314311209E-4932"}, // LDBL_MIN
    {X(0x8001, 0x8000000000000000ull), "-3,36210314311209E-4932"}, // -LDBL_MIN
    {X(0x7FFE, 0xFFFFFFFFFFFFFFFFull), "1,18973149535723E4932"}, // LDBL_MAX
    {X(0x0002, 0xBE5B66ECBCE0B7B1ull), "1E-4931"}, // 1e-4931L
    {X(0x7FFF, 0x8000000000000000ull), "INF"}, // HUGE_VALL
    {X(0xFFFF, 0x8000000000000000ull), "-INF"}, // -HUGE_VALL
    {X(0x7FFF, 0xC000000000000000ull), "NAN"}, // std::numeric_limits<long double>::quiet_NaN()
};

TEST(NumberTextFormat, GeneralTexts)
{
    for (const GeneralCase& c : kGeneralCases) {
        SCOPED_TRACE(Hex(c.value));
        EXPECT_EQ(General(c.value), c.text);
    }
    EXPECT_EQ(General(X(0x3FFE, 0x8000000000000000ull), u'.'), "0.5");
    EXPECT_EQ(General(X(0xBFF0, 0x92B8ACE3641EC48Full), u'.'), "-3.4981104866334E-5");
}

// Bit patterns that are no number on the x87 must not be printed as one.
TEST(NumberTextFormat, NonCanonicalPatterns)
{
    EXPECT_EQ(General(plat::MakeExtended(0x4000, 0x4000000000000000ULL)), "NAN"); // unnormal
    EXPECT_EQ(General(plat::MakeExtended(0x7FFF, 0)), "NAN"); // pseudo-infinity
    // A pseudo-denormal is worth the smallest normal.
    EXPECT_EQ(General(plat::MakeExtended(0, 0x8000000000000000ULL)), "3,36210314311209E-4932");
}

// Values within a hair of the midpoint between two 18-digit decimals, of either sign.
TEST(NumberTextFormat, ValuesNearestToMidpoints)
{
    for (const HardValue& h : kHardValues) {
        for (bool negative : {false, true}) {
            const Extended v = plat::MakeExtended(h.biasedExponent, h.significand, negative);
            const plat::Decimal18 d = plat::ToDecimal18(v);
            EXPECT_EQ(d.digits, h.digits) << Hex(v);
            EXPECT_EQ(d.exponent, h.exponent10) << Hex(v);
            EXPECT_EQ(d.negative, negative) << Hex(v);
            const std::string general = negative && h.general != std::string_view("0") ? "-" + std::string(h.general) : h.general;
            EXPECT_EQ(General(v), general) << Hex(v);
        }
    }
}

struct FixedCase {
    Extended value;
    int decimals;
    char16_t thousands;
    std::u16string_view text;
};

const FixedCase kFixedCases[] = {
    {X(0x3FFF, 0x9000000000000000ull), 2, u' ', u"1,13"}, // 1152 / 1024.0L
    {X(0x4005, 0xC350000000000000ull), 1, u' ', u"97,7"}, // 100000 / 1024.0L
    {X(0x3FFF, 0xFFFFFFFE00000000ull), 2, u' ', u"2,00"}, // 2147483647 / 1073741824.0L
    {X(0xBFFF, 0x8000000000000000ull), 2, u' ', u"-1,00"}, // -1.0L
    {X(0x0000, 0x0000000000000000ull), 2, u' ', u"0,00"}, // 0.0L
    {X(0x4001, 0xE000000000000000ull), 2, u' ', u"7,00"}, // 7.0L
    {X(0x4008, 0xF9C0000000000000ull), 1, u' ', u"999,0"}, // 999.0L
    {X(0x3FFE, 0xFA00000000000000ull), 2, u' ', u"0,98"}, // 1000 / 1024.0L
    {X(0x4002, 0xC0E4000000000000ull), 2, u' ', u"12,06"}, // 12345 / 1024.0L
    {X(0x4007, 0xB400000000000000ull), 1, u' ', u"360,0"}, // 368640 / 1024.0L
    {X(0x4008, 0xF423F00000000000ull), 1, u' ', u"976,6"}, // 999999 / 1024.0L
    {X(0x3FFE, 0xF424000000000000ull), 2, u' ', u"0,95"}, // 1000000 / 1048576.0L
    {X(0x4005, 0xEB79A2A000000000ull), 1, u' ', u"117,7"}, // 123456789 / 1048576.0L
    {X(0x4013, 0x96B43F20C49BA5E3ull), 2, u' ', u"1 234 567,89"}, // 1234567.891L
    {X(0xC013, 0x96B43F20C49BA5E3ull), 2, u'\u00A0', u"-1\u00A0234\u00A0567,89"}, // -1234567.891L
    {X(0x400F, 0xF120000000000000ull), 2, u' ', u"123 456,00"}, // 123456.0L
    {X(0x4041, 0xAD78EBC5AC620000ull), 0, u'.', u"100.000.000.000.000.000.000"}, // 1e20L
    {X(0x4008, 0xF9FFAE147AE147AEull), 2, u' ', u"1 000,00"}, // 999.995L
    {X(0x3FFC, 0x8000000000000000ull), 2, u' ', u"0,13"}, // 0.125L (a half, away from zero)
    {X(0xBFFC, 0x8000000000000000ull), 2, u' ', u"-0,13"}, // -0.125L
    {X(0x4000, 0xAB33333333333333ull), 2, u' ', u"2,68"}, // 2.675L (a half only at 18 digits)
    {X(0xBFF7, 0xA3D70A3D70A3D70Aull), 2, u' ', u"-0,01"}, // -0.005L
    {X(0xBFF7, 0x83126E978D4FDF3Bull), 2, u' ', u"0,00"}, // -0.004L (rounds to zero: no sign)
    {X(0x8000, 0x0000000000000000ull), 1, u' ', u"0,0"}, // -0.0L
    {X(0x4000, 0xA000000000000000ull), 0, u' ', u"3"}, // 2.5L
    {X(0x3FFD, 0xCCCCCCCCCCCCCCCDull), 0, u' ', u"0"}, // 0.4L
    {X(0x3F9B, 0xA2425FF75E14FC32ull), 2, u' ', u"0,00"}, // 1e-30L
    {X(0x0000, 0x0000000000000001ull), 2, u' ', u"0,00"}, // LDBL_TRUE_MIN
    {X(0x3FF2, 0x80F98FA376922D95ull), 6, u' ', u"0,000123"}, // 0.000123L
    {X(0x3FFD, 0xAAAAAAAAAAAAAAABull), 18, u' ', u"0,333333333333333333"}, // 1.0L / 3
    {X(0x3FFD, 0xAAAAAAAAAAAAAAABull), 25, u' ', u"0,333333333333333333"}, // 1.0L / 3 (no more decimals than 18)
    {X(0x3FFF, 0xC000000000000000ull), -1, u' ', u"2"}, // 1.5L
};

std::string Utf8(std::u16string_view text)
{
    std::string s;
    for (char16_t c : text) {
        if (c < 0x80) {
            s += static_cast<char>(c);
        } else {
            s += static_cast<char>(0xC0 | (c >> 6));
            s += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return s;
}

TEST(NumberTextFixed, TableOfValues)
{
    for (const FixedCase& c : kFixedCases) {
        SCOPED_TRACE(Hex(c.value) + " decimals " + std::to_string(c.decimals));
        EXPECT_EQ(Utf8(plat::FormatFixedDecimals(c.value, c.decimals, u',', c.thousands)), Utf8(c.text));
    }
}

TEST(NumberTextFixed, HugeValueKeepsEveryIntegerDigit)
{
    const std::u16string text = plat::FormatFixedDecimals(X(0x7FFE, ~0ull), 1, u',', u' ');
    // 118973149535723177 (18 digits) then zeros: 4933 digits, 1644 separators.
    EXPECT_EQ(Utf8(text.substr(0, 33)), "1 189 731 495 357 231 770 000 000");
    EXPECT_EQ(text.size(), 4933u + 1644u + 2u);
    EXPECT_EQ(Utf8(text.substr(text.size() - 5)), "000,0");
}

} // namespace
