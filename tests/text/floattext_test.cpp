// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Number text: the field parse, the general 15-digit format and the fixed-decimals format.
// The tables give their values as the x87's long double, so they run where it is.
#include "exceptions.h"
#include "floattext.h"
#include "floattext_hard_cases.h"
#include "floattext_reference.h"
#include "formatsettings.h"
#include "text_helpers.h"
#include "x87_reference.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

using namespace std::literals;
using plat::Extended;

namespace {

// Checks number text in both directions: decimal text is parsed into an Extended, and an Extended
// is written with 15 significant digits or with a fixed count of decimals. Tables pin the chosen
// cases, while seeded random and hard-case tests compare results with strtold or with reference
// digits. Expected values are written as long double and converted through the x87 helpers, so
// that block is compiled only under VANTOREL_X87. The closing tests build their values from bit
// patterns and change the shared regional settings, which their fixture puts back after each test.
std::u16string U16(std::string_view ascii) { return std::u16string(ascii.begin(), ascii.end()); }

// Units outside ASCII turn into '?', so a no-break space in a failing text shows up as '?' in the
// trace.
std::string Ascii(std::u16string_view text)
{
    std::string s;
    for (char16_t c : text)
        s += c < 128 ? static_cast<char>(c) : '?';
    return s;
}

// The length travels with the pointer, so a text with an embedded NUL, such as the "1\0" row,
// reaches the parser whole instead of ending at the NUL.
bool Parse(std::u16string_view text, char16_t separator, Extended& value)
{
    return plat::TryParseFloat(text.data(), text.size(), separator, value);
}

std::string General(Extended v, char16_t separator = u',')
{
    // The text is taken by the returned length, not by a terminator. 40 units leave room to spare:
    // "-3,36210314311209E-4932", with sign, separator, 15 digits and a four-digit exponent, takes
    // 23.
    char16_t out[40];
    const std::size_t n = plat::FormatGeneral(v, separator, out);
    return Ascii(std::u16string_view(out, n));
}

// Saves and restores the regional settings a test changes.
class FloatTextSettings : public ::testing::Test {
protected:
    // FormatSettings() gives access to one shared object, so a separator set in one test would
    // leak into the next. gtest runs TearDown even after a failed assertion, which makes the
    // restore dependable.
    void SetUp() override { m_saved = plat::FormatSettings(); }
    void TearDown() override { plat::FormatSettings() = m_saved; }

private:
    plat::TFormatSettings m_saved;
};

#if VANTOREL_X87

Extended E(long double v) { return x87::FromLongDouble(v); }
long double L(Extended v) { return x87::ToLongDouble(v); }
std::string Hex(Extended v) { return x87::Hex(v); }
std::string Hex(long double v) { return x87::Hex(E(v)); }
// Converts the long double first, so expected values can stay readable literals while the
// comparison is made between two Extended values.
bool SameBits(Extended a, long double b) { return plat::SameBits(a, E(b)); }
std::string General(long double v, char16_t separator = u',') { return General(E(v), separator); }

std::pair<std::string, int> Reference18(Extended v) { return floattext_reference::Digits18(L(v)); }

// The separator is fixed to a comma, so the result can only be compared with General called with
// its default separator.
std::string ReferenceGeneral(Extended v) { return floattext_reference::General(L(v), ','); }

// ------------------------------------------------------------------------------------
// Parse

struct ParseCase {
    // A view rather than a pointer, because one row holds a NUL inside its text and needs its
    // explicit length.
    std::u16string_view text;
    char16_t separator;
    bool ok;
    // Not read for rows that must fail; those are checked against the value the output held before
    // the call.
    long double value;
};

// A digit or a lone separator is enough for a number: "," and ",e" give 0, while "-" and "e5"
// fail. Spaces may surround the text but not split it, and tabs or no-break spaces are refused. An
// exponent without digits is ignored, so "1E-" is 1. Exponents up to 4999 either way are read:
// "1E-4999" underflows to 0, yet "1E-5000" fails. Too large a result fails rather than becoming
// infinity. Half of LDBL_TRUE_MIN is about 1.82E-4951, so "1,9E-4951" rounds up to it and
// "1,8E-4951" down to 0.
const ParseCase kParseCases[] = {
    {u"1", u',', true, 1.0L},
    {u"1,50", u',', true, 1.5L},
    {u",", u',', true, 0.0L},
    {u",e", u',', true, 0.0L},
    {u"-0", u',', true, -0.0L},
    {u"-,5", u',', true, -0.5L},
    {u"+,5E1", u',', true, 5.0L},
    {u"  12,5  ", u',', true, 12.5L},
    {u" -1", u',', true, -1.0L},
    {u"365,25", u',', true, 365.25L},
    {u"0,306644365258284", u',', true, 0.306644365258284L},
    {u"9460731,798", u',', true, 9460731.798L},
    {u"2E-3", u',', true, 0.002L},
    {u"1E+5", u',', true, 100000.0L},
    {u"1e", u',', true, 1.0L},
    {u"1E-", u',', true, 1.0L},
    {u"1,5e", u',', true, 1.5L},
    {u"1E500", u',', true, 1e500L},
    {u"1E0500", u',', true, 1e500L},
    {u"1E4932", u',', true, 1e4932L},
    {u"1E-4951", u',', true, 0.0L},
    {u"1E-4999", u',', true, 0.0L},
    {u"0,000000000000000000000000000001", u',', true, 1e-30L},
    {u"12345678901234567890123", u',', true, 12345678901234567890123.0L},
    {u"123456789012345678,9", u',', true, 123456789012345678.9L},
    {u"18446744073709551615", u',', true, 18446744073709551615.0L},
    {u"1,18973149535723176505E4932", u',', true, LDBL_MAX},
    {u"3,6451995318824746025E-4951", u',', true, LDBL_TRUE_MIN},
    {u"1,9E-4951", u',', true, LDBL_TRUE_MIN},
    {u"1,8E-4951", u',', true, 0.0L},
    {u"3,36210314311209350626E-4932", u',', true, LDBL_MIN},
    {u"1.5", u'.', true, 1.5L},
    {u".", u'.', true, 0.0L},
    {u"365.25E2", u'.', true, 36525.0L},
    // Failures
    {u"", u',', false, 0},
    {u"-", u',', false, 0},
    {u"+", u',', false, 0},
    {u"   ", u',', false, 0},
    {u"1,2,3", u',', false, 0},
    {u"1 000", u',', false, 0},
    {u"1.5", u',', false, 0},
    {u"1,5", u'.', false, 0},
    {u"1,000.5", u'.', false, 0},
    {u"1\t", u',', false, 0},
    {u"\t1", u',', false, 0},
    {u"1\0"sv, u',', false, 0},
    {u"\u00A01", u',', false, 0},
    {u"\uFF11", u',', false, 0},
    {u"1E5000", u',', false, 0},
    {u"1E05000", u',', false, 0},
    {u"1E-5000", u',', false, 0},
    {u"1E4933", u',', false, 0},
    {u"1E4999", u',', false, 0},
    {u"1,18973149535723176506E4932", u',', false, 0},
    {u"e5", u',', false, 0},
    {u"E", u',', false, 0},
    {u"+ 1", u',', false, 0},
    {u"- 1", u',', false, 0},
    {u"--1", u',', false, 0},
    {u"1-", u',', false, 0},
    {u"1e5e5", u',', false, 0},
    {u"1E+-5", u',', false, 0},
    {u"1 ,5", u',', false, 0},
    {u"0x10", u',', false, 0},
    {u"inf", u',', false, 0},
    {u"NaN", u',', false, 0},
    {u"abc", u',', false, 0},
};

TEST(FloatTextParse, TableOfTexts)
{
    for (const ParseCase& c : kParseCases) {
        SCOPED_TRACE("text '" + Ascii(c.text) + "' separator '" + Ascii(std::u16string_view(&c.separator, 1)) + "'");
        // A start value that no row expects: it exposes both a failed parse that writes to the
        // output and a successful one that forgets to.
        Extended v = Extended::FromInteger(12345);
        const bool ok = Parse(c.text, c.separator, v);
        ASSERT_EQ(ok, c.ok);
        if (ok) {
            EXPECT_TRUE(SameBits(v, c.value)) << Hex(v) << " expected " << Hex(c.value);
        } else {
            EXPECT_TRUE(SameBits(v, 12345.0L)) << "a failed parse leaves the value alone";
        }
    }
}

// Texts of up to 32767 units whose value hinges on a digit far from the first.
TEST(FloatTextParse, LongTextsRoundOnTheirLastDigit)
{
    // 1 + 2^-64 lies exactly halfway between 1 and the next extended value.
    const std::string half = "1,0000000000000000000542101086242752217003726400434970855712890625";
    // Exponent 16383 is the bias, so the significand is scaled by 2^0, and its lowest bit is worth
    // 2^-63. The value is therefore 1 + 2^-63, the next one after 1.
    const long double above = L(plat::MakeExtended(16383, 0x8000000000000001ULL));
    struct Case {
        std::string text;
        bool ok;
        long double value;
    } cases[] = {
        {half, true, 1.0L}, // tie: to even
        {half + std::string(32767 - half.size() - 1, '0') + "1", true, above}, // a trace above it
        {"1,0000000000000000000542101086242752217003726400434970855712890624" + std::string(20000, '9'), true, 1.0L},
        {"0," + std::string(32764, '0') + "1", true, 0.0L},
        {"0," + std::string(4000, '0') + "1" + std::string(28000, '0') + "E-945", true, 1e-4946L},
        {std::string(4933, '9') + std::string(27834, '0'), false, 0.0L}, // beyond the range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60) + "... (" + std::to_string(c.text.size()) + " chars)");
        // Guards the table itself: the padding is computed to reach 32767 units exactly, as in 2 +
        // 32764 + 1 for the text that underflows to 0.
        ASSERT_LE(c.text.size(), 32767u);
        Extended v;
        ASSERT_EQ(Parse(U16(c.text), u',', v), c.ok);
        if (c.ok) {
            EXPECT_TRUE(SameBits(v, c.value)) << Hex(v) << " expected " << Hex(c.value);
        }
    }
}

// Random decimal texts against glibc's correctly rounded strtold.
TEST(FloatTextParse, AgreesWithCorrectRounding)
{
    // A fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937_64 rng(20240601);
    for (int i = 0; i < 60000; ++i) {
        // Up to 22 digits already goes past the 20 that a 64-bit integer can hold; each tenth text
        // may have up to 60, so that many digits lie beyond the precision of the result.
        const int digitCount = 1 + static_cast<int>(rng() % (i % 10 == 0 ? 60 : 22));
        std::string digits;
        for (int d = 0; d < digitCount; ++d)
            digits += static_cast<char>('0' + rng() % 10);
        // Both ends are possible, so texts such as ",123" and "123," occur too.
        const int point = static_cast<int>(rng() % (digitCount + 1));
        int exponent;
        // Each range stays within -4999 to 4999, because the parser refuses larger exponents
        // outright where strtold would still return 0 or infinity. The cases give -4999 to 4999,
        // -40 to 39, -4981 to -4922 and 4913 to 4952.
        switch (i % 4) {
        case 0:
            exponent = static_cast<int>(rng() % 9999) - 4999;
            break; // anywhere
        case 1:
            exponent = static_cast<int>(rng() % 80) - 40;
            break; // everyday
        case 2:
            exponent = -4951 + static_cast<int>(rng() % 60) - 30;
            break; // denormals
        default:
            exponent = 4932 - static_cast<int>(rng() % 40) + 20;
            break; // near the top
        }
        std::string text = digits.substr(0, point) + "," + digits.substr(point) + "E" + std::to_string(exponent);
        // The same number without a decimal point, so the C library's locale cannot matter.
        const std::string reference = digits + "e" + std::to_string(exponent - static_cast<int>(digitCount - point));
        SCOPED_TRACE(text);
        const long double expected = std::strtold(reference.c_str(), nullptr);
        Extended v;
        const bool ok = Parse(U16(text), u',', v);
        // strtold reports overflow as infinity, whereas the parser has to refuse such a text.
        // Underflow to 0 or to a denormal still counts as a success.
        if (std::isinf(expected)) {
            EXPECT_FALSE(ok);
        } else {
            ASSERT_TRUE(ok);
            ASSERT_TRUE(SameBits(v, expected)) << Hex(v) << " expected " << Hex(expected);
        }
    }
}

// 19-digit texts within a hair of the midpoint between two extended values, where an
// approximate power of ten decides the rounding wrongly unless it knows its error.
TEST(FloatTextParse, TextsNearestToMidpoints)
{
    for (const HardText& h : kHardTexts) {
        const std::string digits = std::to_string(h.mantissa);
        const long double expected = std::strtold((digits + "e" + std::to_string(h.exponent10)).c_str(), nullptr);
        // Three spellings of one magnitude. With one digit before the comma, 18 of the 19 digits
        // move behind it, hence +18; with none before it, +19. The two extra zeros add length
        // without changing the value.
        const std::string texts[] = {
            digits + "E" + std::to_string(h.exponent10),
            "-" + digits.substr(0, 1) + "," + digits.substr(1) + "e" + std::to_string(h.exponent10 + 18),
            "0," + digits + "00E" + std::to_string(h.exponent10 + 19),
        };
        for (const std::string& text : texts) {
            SCOPED_TRACE(text);
            Extended v;
            ASSERT_TRUE(Parse(U16(text), u',', v));
            // Only the second spelling has a sign, so its result is negated before it meets the
            // positive expected value.
            EXPECT_TRUE(SameBits(text[0] == '-' ? -v : v, expected)) << Hex(v) << " expected " << Hex(expected);
        }
    }
}

// ------------------------------------------------------------------------------------
// General format

struct FormatCase {
    long double value;
    const char* text;
};

// Values are rounded to 15 significant digits before the notation is chosen: 0.0001 and
// 999999999999999 are written out, while 0.00001 and 1e15 take an exponent. Rounding may carry, so
// 9999999999999995 becomes "1E16" and 3600 - 1e-12 becomes "3600". Trailing zeros are dropped.
// Zero has no sign, and anything smaller in magnitude than LDBL_MIN is written as "0" even though
// it is not zero.
const FormatCase kFormatCases[] = {
    {1.0L, "1"},
    {0.5L, "0,5"},
    {365.25L, "365,25"},
    {0.0001L, "0,0001"},
    {0.001L, "0,001"},
    {0.00001L, "1E-5"},
    {1e15L, "1E15"},
    {1e14L, "100000000000000"},
    {1e16L, "1E16"},
    {999999999999999.0L, "999999999999999"},
    {9999999999999995.0L, "1E16"},
    {999999999999999.4L, "999999999999999"},
    {-1234.5L, "-1234,5"},
    {100.0L, "100"},
    {1.0L / 3, "0,333333333333333"},
    {2.0L / 3, "0,666666666666667"},
    {-3.4981104866334e-5L, "-3,4981104866334E-5"},
    {0.306644365258284L, "0,306644365258284"},
    {9460731.798L, "9460731,798"},
    {3600.0L - 1e-12L, "3600"},
    {123456789012345678.0L, "1,23456789012346E17"},
    {0.0L, "0"},
    {-0.0L, "0"},
    {LDBL_TRUE_MIN, "0"},
    {-LDBL_MIN / 2, "0"},
    {LDBL_MIN, "3,36210314311209E-4932"},
    {-LDBL_MIN, "-3,36210314311209E-4932"},
    {LDBL_MAX, "1,18973149535723E4932"},
    {1e-4931L, "1E-4931"},
    {HUGE_VALL, "INF"},
    {-HUGE_VALL, "-INF"},
    {std::numeric_limits<long double>::quiet_NaN(), "NAN"},
};

TEST(FloatTextFormat, TableOfValues)
{
    for (const FormatCase& c : kFormatCases) {
        SCOPED_TRACE(Hex(c.value));
        EXPECT_EQ(General(c.value), c.text);
    }
    EXPECT_EQ(General(0.5L, u'.'), "0.5");
    EXPECT_EQ(General(-3.4981104866334e-5L, u'.'), "-3.4981104866334E-5");
}

// Bit patterns that are no number on the x87 must not be printed as one.
TEST(FloatTextFormat, NonCanonicalPatterns)
{
    // A nonzero exponent requires the top bit of the significand to be set, and here it is clear.
    EXPECT_EQ(General(plat::MakeExtended(0x4000, 0x4000000000000000ULL)), "NAN"); // unnormal
    EXPECT_EQ(General(plat::MakeExtended(0x7FFF, 0)), "NAN"); // pseudo-infinity
    // A pseudo-denormal is worth the smallest normal.
    EXPECT_EQ(General(plat::MakeExtended(0, 0x8000000000000000ULL)), "3,36210314311209E-4932");
}

// Each value is checked twice against the reference: once as 18 digits with an exponent, which
// shows errors in the conversion itself, and once as the finished 15-digit text. gtest builds a
// new fixture for each test, so the generator and the mismatch count start afresh and no test
// depends on which ones ran before it.
class Decimal18Check : public ::testing::Test {
protected:
    void Check(Extended v)
    {
        const plat::Decimal18 d = plat::ToDecimal18(v);
        // The reference gives its digits as text; 18 digits always fit the 64-bit integer they are
        // converted to for the comparison.
        const auto [digits, exponent] = Reference18(v);
        if (d.digits != std::stoull(digits) || d.exponent != exponent) {
            ADD_FAILURE() << Hex(v) << ": " << d.digits << "e" << d.exponent << " expected " << digits << "e" << exponent;
            ++m_mismatches;
        }
        const std::string text = General(v);
        const std::string expected = ReferenceGeneral(v);
        if (text != expected) {
            ADD_FAILURE() << Hex(v) << ": '" << text << "' expected '" << expected << "'";
            ++m_mismatches;
        }
        ASSERT_LT(m_mismatches, 20) << "giving up";
    }
    void Check(long double v) { Check(E(v)); }
    // Expects a positive v: one walk goes towards zero and the other towards infinity, one
    // representable value per step.
    void CheckWithNeighbours(long double v, int steps)
    {
        long double down = v;
        long double up = v;
        Check(v);
        for (int i = 0; i < steps; ++i) {
            down = std::nextafter(down, 0.0L);
            up = std::nextafter(up, HUGE_VALL);
            // From LDBL_TRUE_MIN the first step down is 0, and nextafter then stays there, so
            // those steps are skipped. Steps past LDBL_MAX give infinity and are left out in the
            // same way.
            if (down != 0)
                Check(down);
            if (std::isfinite(up))
                Check(up);
        }
    }

    std::mt19937_64 m_rng{0x5eed0f10a7};
    // Counts failed comparisons, not values: a value wrong in both its digits and its text adds
    // two.
    int m_mismatches = 0;
};

TEST_F(Decimal18Check, EveryBinaryExponent)
{
    // Starts at 1 and stops before 0x7FFF, since 0 belongs to zeros and denormals and 0x7FFF to
    // infinities and NaNs.
    for (unsigned e = 1; e < 0x7FFF; ++e) {
        // The lowest significand, an exact power of two, then the highest, then a random one. The
        // top bit is forced on because a normal value must have it; the sign alternates with the
        // exponent.
        Check(plat::MakeExtended(e, 0x8000000000000000ULL, e & 1));
        Check(plat::MakeExtended(e, ~0ULL));
        Check(plat::MakeExtended(e, m_rng() | 0x8000000000000000ULL, m_rng() & 1));
    }
}

TEST_F(Decimal18Check, RandomValuesAndDenormals)
{
    for (int i = 0; i < 100000; ++i) {
        // Gives 1 to 0x7FFE, the exponents of normal values.
        const unsigned e = 1 + static_cast<unsigned>(m_rng() % 0x7FFE);
        Check(plat::MakeExtended(e, m_rng() | 0x8000000000000000ULL, i & 1));
    }
    for (int i = 0; i < 20000; ++i) {
        // Denormals of every length of significand.
        const std::uint64_t m = (m_rng() >> (m_rng() % 64)) & 0x7FFFFFFFFFFFFFFFULL;
        if (m)
            Check(plat::MakeExtended(0, m, i & 1));
    }
    // These neighbours cross from normal to denormal values, then touch the upper and the lower
    // end of the range.
    CheckWithNeighbours(LDBL_MIN, 3);
    CheckWithNeighbours(LDBL_MAX, 3);
    CheckWithNeighbours(LDBL_TRUE_MIN, 3);
}

TEST_F(Decimal18Check, PowersOfTenAndNeighbours)
{
    // 1e-4951 is less than half the smallest denormal, so strtold gives 0 and the test for p skips
    // it. 1e4932 is the largest power of ten below LDBL_MAX.
    for (int k = -4951; k <= 4932; ++k) {
        const long double p = std::strtold(("1e" + std::to_string(k)).c_str(), nullptr);
        if (p != 0)
            CheckWithNeighbours(p, 2);
    }
}

// Values near the points where the 15-digit or the 18-digit rounding turns.
TEST_F(Decimal18Check, RoundingBoundaries)
{
    for (int i = 0; i < 20000; ++i) {
        // A 16th digit of 5 followed by zeros, and its neighbours on both sides.
        std::string text = std::to_string(100000000000000ULL + m_rng() % 900000000000000ULL) + "5e"
            + std::to_string(static_cast<int>(m_rng() % 9000) - 4500);
        // The text is a 15-digit number followed by a 5, with an exponent from -4500 to 4499. The
        // long double nearest to it may fall on either side of the tie, so one neighbour each way
        // is checked as well.
        CheckWithNeighbours(std::strtold(text.c_str(), nullptr), 1);
    }
    for (int i = 0; i < 20000; ++i) {
        // Exact 19-digit values ending in 5: ties at 18 digits, settled to even.
        const std::uint64_t n = 1000000000000000000ULL + (m_rng() % 1800000000000000000ULL) / 10 * 10 + 5;
        // n ends in 5, so n / 5 is exact in integers and halving is exact in binary. For n =
        // 1000000000000000015 this gives 100000000000000001.5, a true tie at 18 digits whose even
        // choice is 100000000000000002.
        Check(static_cast<long double>(n / 5) / 2); // n / 10
        // n / 100 ends in ,25 or ,75 when 25 divides n, and only then has it an exact binary form.
        // It has the same 19 digits, so it is the same tie at another scale.
        if (n % 25 == 0)
            Check(static_cast<long double>(n / 25) / 4); // n / 100
        Check(static_cast<long double>(n));
    }
}

// Values within a hair of the midpoint between two 18-digit decimals.
TEST_F(Decimal18Check, ValuesNearestToMidpoints)
{
    for (const HardValue& h : kHardValues) {
        // Both signs are checked, so a tie or near-tie has to be settled on the magnitude alone.
        Check(plat::MakeExtended(h.biasedExponent, h.significand));
        Check(plat::MakeExtended(h.biasedExponent, h.significand, true));
    }
}

// Formatting, parsing and formatting again gives the same text, and the parsed value
// lies within the rounding of 15 digits.
TEST(FloatTextFormat, RoundTripIsStable)
{
    std::mt19937_64 rng(77);
    for (int i = 0; i < 50000; ++i) {
        // Only normal values are drawn, because denormals are written as "0" and could not be read
        // back.
        const unsigned e = 1 + static_cast<unsigned>(rng() % 0x7FFE);
        const Extended v = plat::MakeExtended(e, rng() | 0x8000000000000000ULL, i & 1);
        char16_t out[40];
        const std::size_t n = plat::FormatGeneral(v, u',', out);
        Extended back;
        ASSERT_TRUE(plat::TryParseFloat(out, n, u',', back)) << Ascii(std::u16string_view(out, n));
        // Half a unit in the 15th digit weighs most when the number starts with 1,000: 0.5e-14, or
        // 5e-15 of the value. The small excess in the bound leaves room for the rounding of the
        // parse and of this arithmetic.
        ASSERT_LE(std::fabs(L(back) - L(v)), std::fabs(L(v)) * 5.01e-15L) << Hex(v);
        // LDBL_MIN is written as "3,36210314311209E-4932", slightly less than its true value; that
        // reads back as a denormal, which would be written as "0" the second time.
        if (std::fabs(L(back)) < LDBL_MIN)
            continue; // just above the smallest normal, the 15 digits read back below it
        char16_t again[40];
        const std::size_t m = plat::FormatGeneral(back, u',', again);
        ASSERT_EQ(std::u16string_view(again, m), std::u16string_view(out, n)) << Hex(v);
    }
}

// ------------------------------------------------------------------------------------
// Fixed-decimals format

struct FixedCase {
    long double value;
    // May be negative or larger than 18; the table shows such counts acting as 0 and as 18.
    int decimals;
    char16_t thousands;
    std::u16string_view text;
};

// The value is first rounded to 18 significant digits, then to the wanted decimals with halves
// going away from zero. So 2.675L, which binary cannot hold exactly, becomes an exact half in the
// first step and gives "2,68". Grouping follows the rounding: 999.995 carries into a fourth
// integer digit and gains a separator. The sign is also decided last, so -0.004 gives "0,00" but
// -0.005 gives "-0,01".
const FixedCase kFixedCases[] = {
    {1152 / 1024.0L, 2, u' ', u"1,13"},
    {100000 / 1024.0L, 1, u' ', u"97,7"},
    {2147483647 / 1073741824.0L, 2, u' ', u"2,00"},
    {-1.0L, 2, u' ', u"-1,00"},
    {0.0L, 2, u' ', u"0,00"},
    {7.0L, 2, u' ', u"7,00"},
    {999.0L, 1, u' ', u"999,0"},
    {1000 / 1024.0L, 2, u' ', u"0,98"},
    {12345 / 1024.0L, 2, u' ', u"12,06"},
    {368640 / 1024.0L, 1, u' ', u"360,0"},
    {999999 / 1024.0L, 1, u' ', u"976,6"},
    {1000000 / 1048576.0L, 2, u' ', u"0,95"},
    {123456789 / 1048576.0L, 1, u' ', u"117,7"},
    {1234567.891L, 2, u' ', u"1 234 567,89"},
    {-1234567.891L, 2, u'\u00A0', u"-1\u00A0234\u00A0567,89"},
    {123456.0L, 2, u' ', u"123 456,00"},
    {1e20L, 0, u'.', u"100.000.000.000.000.000.000"},
    {999.995L, 2, u' ', u"1 000,00"},
    {0.125L, 2, u' ', u"0,13"}, // a half, away from zero
    {-0.125L, 2, u' ', u"-0,13"},
    {2.675L, 2, u' ', u"2,68"}, // a half only at 18 digits
    {-0.005L, 2, u' ', u"-0,01"},
    {-0.004L, 2, u' ', u"0,00"}, // rounds to zero: no sign
    {-0.0L, 1, u' ', u"0,0"},
    {2.5L, 0, u' ', u"3"},
    {0.4L, 0, u' ', u"0"},
    {1e-30L, 2, u' ', u"0,00"},
    {LDBL_TRUE_MIN, 2, u' ', u"0,00"},
    {0.000123L, 6, u' ', u"0,000123"},
    {1.0L / 3, 18, u' ', u"0,333333333333333333"},
    {1.0L / 3, 25, u' ', u"0,333333333333333333"}, // no more decimals than 18
    {1.5L, -1, u' ', u"2"},
};

TEST(FloatTextFixed, TableOfValues)
{
    for (const FixedCase& c : kFixedCases) {
        SCOPED_TRACE(Hex(c.value) + " decimals " + std::to_string(c.decimals));
        const QString text = plat::FormatFloatNumber(E(c.value), c.decimals, u',', QChar(c.thousands));
        // Both sides are turned into UTF-8 strings so that a mismatch prints as readable text,
        // including no-break spaces.
        EXPECT_EQ(text.toStdString(), QString::fromUtf16(c.text.data(), static_cast<qsizetype>(c.text.size())).toStdString());
    }
}

TEST(FloatTextFixed, HugeValueKeepsEveryIntegerDigit)
{
    const QString text = plat::FormatFloatNumber(E(LDBL_MAX), 1, u',', u' ');
    // 118973149535723177 (18 digits) then zeros: 4933 digits, 1644 separators.
    EXPECT_TRUE(text.startsWith(QStringLiteral("1 189 731 495 357 231 770 000 000"))) << text.left(40).toStdString();
    // 4933 digits are one leading digit and 1644 groups of three, each group preceded by a
    // separator; the 2 stands for ",0".
    EXPECT_EQ(text.size(), 4933 + 1644 + 2);
    EXPECT_TRUE(text.endsWith(QStringLiteral("000,0")));
}

#endif // VANTOREL_X87

// ------------------------------------------------------------------------------------
// With the regional settings

const Extended k36525 = plat::MakeExtended(0x4007, 0xB6A0000000000000ull); // 365,25
// Given as bits, so the tests below need no long double. The exponent 0x4013 lies 20 above the
// bias 0x3FFF, which puts the value between 2^20 = 1048576 and 2^21 = 2097152.
const Extended k1234567891 = plat::MakeExtended(0x4013, 0x96B43F20C49BA5E3ull); // nearest to 1234567,891

TEST_F(FloatTextSettings, StrToFloatUsesTheDecimalSeparator)
{
    plat::FormatSettings().DecimalSeparator = u',';
    EXPECT_TRUE(SameBits(plat::StrToFloat(QStringLiteral("365,25")), k36525));
    EXPECT_EQ(fixture::FloatToStr(k36525).toStdString(), "365,25");
    plat::FormatSettings().DecimalSeparator = u'.';
    EXPECT_TRUE(SameBits(plat::StrToFloat(QStringLiteral("365.25")), k36525));
    EXPECT_EQ(fixture::FloatToStr(plat::MakeExtended(0x3FFD, 0x9D007D8092F2C2F0ull)).toStdString(), "0.306644365258284");
    // The comma was valid under the earlier setting and now fails: the separator is looked up
    // anew, and only the current one is accepted.
    EXPECT_THROW(plat::StrToFloat(QStringLiteral("365,25")), plat::EConvertError);
}

TEST_F(FloatTextSettings, StrToFloatFailureQuotesTheWholeText)
{
    plat::FormatSettings().DecimalSeparator = u',';
    // The outer spaces of " 1 000 " must survive in the message, although the parser itself allows
    // them. "1E4933" is well formed but out of range and gets the same wording. "%1" would be
    // damaged if the text went through a second round of placeholder replacement, and "é" checks a
    // character outside ASCII.
    for (const QString& text : {QString(), QStringLiteral("-"), QStringLiteral("abc"), QStringLiteral(" 1 000 "),
                                QStringLiteral("1E4933"), QStringLiteral("%1 é")}) {
        try {
            plat::StrToFloat(text);
            // Reached only when no exception was thrown; without it, a text that was wrongly
            // accepted would pass unnoticed.
            ADD_FAILURE() << "no error for '" << text.toStdString() << "'";
        } catch (const plat::EConvertError& e) {
            EXPECT_EQ(e.Message().toStdString(), "'" + text.toStdString() + "' n'est pas une valeur flottante correcte");
        }
    }
}

TEST_F(FloatTextSettings, FixedFormatUsesBothSeparators)
{
    plat::FormatSettings().DecimalSeparator = u',';
    plat::FormatSettings().ThousandSeparator = QChar(0x00A0);
    EXPECT_EQ(plat::FormatFloatNumber(k1234567891, 2).toStdString(), "1\u00A0234\u00A0567,89");
    plat::FormatSettings().DecimalSeparator = u'.';
    plat::FormatSettings().ThousandSeparator = u',';
    EXPECT_EQ(plat::FormatFloatNumber(k1234567891, 2).toStdString(), "1,234,567.89");
    // A null QChar turns grouping off altogether, rather than putting a NUL between the groups.
    // The decimal point set above still applies.
    plat::FormatSettings().ThousandSeparator = QChar();
    EXPECT_EQ(plat::FormatFloatNumber(k1234567891, 1).toStdString(), "1234567.9");
}

} // namespace
