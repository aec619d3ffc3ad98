// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Number text against the x87's long double itself: random texts against glibc's
// correctly rounded strtold, values of every binary exponent against its %.17Le and an
// independent general format, and the round trip of the general text.
#include "extended.h"
#include "floattext_reference.h"
#include "number_text.h"
#include "numbertext.h"
#include "x87_reference.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>

#if VANTOREL_X87

using plat::Extended;

namespace {

Extended E(long double v) { return x87::FromLongDouble(v); }
long double L(Extended v) { return x87::ToLongDouble(v); }
std::string Hex(Extended v) { return x87::Hex(v); }
std::string Hex(long double v) { return x87::Hex(E(v)); }
using x87::SameBits;

using fixture::Ascii;
using fixture::Parse;

using fixture::General;

std::pair<std::string, int> Reference18(Extended v) { return floattext_reference::Digits18(L(v)); }

std::string ReferenceGeneral(Extended v) { return floattext_reference::General(L(v), ','); }

// Random decimal texts against glibc's correctly rounded strtold.
TEST(NumberTextParse, AgreesWithCorrectRounding)
{
    std::mt19937_64 rng(20240601);
    for (int i = 0; i < 60000; ++i) {
        const int digitCount = 1 + static_cast<int>(rng() % (i % 10 == 0 ? 60 : 22));
        std::string digits;
        for (int d = 0; d < digitCount; ++d)
            digits += static_cast<char>('0' + rng() % 10);
        const int point = static_cast<int>(rng() % (digitCount + 1));
        int exponent;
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
        const bool ok = Parse(text, u',', v);
        if (std::isinf(expected)) {
            EXPECT_FALSE(ok);
        } else {
            ASSERT_TRUE(ok);
            ASSERT_TRUE(SameBits(v, expected)) << Hex(v) << " expected " << Hex(expected);
        }
    }
}

class Decimal18Check : public ::testing::Test {
protected:
    void Check(Extended v)
    {
        const plat::Decimal18 d = plat::ToDecimal18(v);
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
    void CheckWithNeighbours(long double v, int steps)
    {
        long double down = v;
        long double up = v;
        Check(v);
        for (int i = 0; i < steps; ++i) {
            down = std::nextafter(down, 0.0L);
            up = std::nextafter(up, HUGE_VALL);
            if (down != 0)
                Check(down);
            if (std::isfinite(up))
                Check(up);
        }
    }

    std::mt19937_64 m_rng{0x5eed0f10a7};
    int m_mismatches = 0;
};

TEST_F(Decimal18Check, EveryBinaryExponent)
{
    for (unsigned e = 1; e < 0x7FFF; ++e) {
        Check(plat::MakeExtended(e, 0x8000000000000000ULL, e & 1));
        Check(plat::MakeExtended(e, ~0ULL));
        Check(plat::MakeExtended(e, m_rng() | 0x8000000000000000ULL, m_rng() & 1));
    }
}

TEST_F(Decimal18Check, RandomValuesAndDenormals)
{
    for (int i = 0; i < 100000; ++i) {
        const unsigned e = 1 + static_cast<unsigned>(m_rng() % 0x7FFE);
        Check(plat::MakeExtended(e, m_rng() | 0x8000000000000000ULL, i & 1));
    }
    for (int i = 0; i < 20000; ++i) {
        // Denormals of every length of significand.
        const std::uint64_t m = (m_rng() >> (m_rng() % 64)) & 0x7FFFFFFFFFFFFFFFULL;
        if (m)
            Check(plat::MakeExtended(0, m, i & 1));
    }
    CheckWithNeighbours(LDBL_MIN, 3);
    CheckWithNeighbours(LDBL_MAX, 3);
    CheckWithNeighbours(LDBL_TRUE_MIN, 3);
}

TEST_F(Decimal18Check, PowersOfTenAndNeighbours)
{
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
        CheckWithNeighbours(std::strtold(text.c_str(), nullptr), 1);
    }
    for (int i = 0; i < 20000; ++i) {
        // Exact 19-digit values ending in 5: ties at 18 digits, settled to even.
        const std::uint64_t n = 1000000000000000000ULL + (m_rng() % 1800000000000000000ULL) / 10 * 10 + 5;
        Check(static_cast<long double>(n / 5) / 2); // n / 10
        if (n % 25 == 0)
            Check(static_cast<long double>(n / 25) / 4); // n / 100
        Check(static_cast<long double>(n));
    }
}

// Formatting, parsing and formatting again gives the same text, and the parsed value
// lies within the rounding of 15 digits.
TEST(NumberTextFormat, RoundTripIsStable)
{
    std::mt19937_64 rng(77);
    for (int i = 0; i < 50000; ++i) {
        const unsigned e = 1 + static_cast<unsigned>(rng() % 0x7FFE);
        const Extended v = plat::MakeExtended(e, rng() | 0x8000000000000000ULL, i & 1);
        char16_t out[40];
        const std::size_t n = plat::FormatGeneral(v, u',', out);
        Extended back;
        ASSERT_TRUE(plat::TryParseFloat(out, n, u',', back)) << Ascii(std::u16string_view(out, n));
        ASSERT_LE(std::fabs(L(back) - L(v)), std::fabs(L(v)) * 5.01e-15L) << Hex(v);
        if (std::fabs(L(back)) < LDBL_MIN)
            continue; // just above the smallest normal, the 15 digits read back below it
        char16_t again[40];
        const std::size_t m = plat::FormatGeneral(back, u',', again);
        ASSERT_EQ(std::u16string_view(again, m), std::u16string_view(out, n)) << Hex(v);
    }
}

} // namespace

#endif // VANTOREL_X87
