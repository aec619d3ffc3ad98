// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The extended type against the x87 itself: products and quotients over random bit
// patterns and chosen edges, decimal parsing against strtold, 18 digits against %.17Le.
// Seeded, so every run compares the same operations.
#include "extended.h"
#include "numbertext.h"
#include "x87_reference.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#if VANTOREL_X87

using plat::Extended;

namespace {

using Rng = std::mt19937_64;

// An operand of any class the x87 knows, each about as often as the others.
Extended AnyOperand(Rng& rng)
{
    const bool negative = rng() & 1;
    const std::uint64_t top = 1ull << 63;
    const auto normalExponent = [&] { return static_cast<std::uint16_t>(1 + rng() % 0x7FFE); };
    switch (rng() % 14) {
    case 0: // any 80 bits
        return Extended::FromBits(static_cast<std::uint16_t>(rng()), rng());
    case 1:
    case 2:
        return plat::MakeExtended(normalExponent(), rng() | top, negative);
    case 3: // near 1
        return plat::MakeExtended(static_cast<std::uint16_t>(16383 - 40 + rng() % 80), rng() | top, negative);
    case 4: // near the bottom and the top of the normals
        return plat::MakeExtended(static_cast<std::uint16_t>(rng() & 1 ? 1 + rng() % 70 : 0x7FFE - rng() % 70), rng() | top,
                                  negative);
    case 5: // denormals of every length
        return plat::MakeExtended(0, (rng() >> (rng() % 64)) & ~top, negative);
    case 6: // pseudo-denormals
        return plat::MakeExtended(0, rng() | top, negative);
    case 7:
        return plat::MakeExtended(0, 0, negative);
    case 8:
        return plat::MakeExtended(0x7FFF, top, negative);
    case 9: // quiet and signalling NaNs
        return plat::MakeExtended(0x7FFF, top | (rng() & 1 ? 1ull << 62 : 0) | (rng() >> 2) | 1, negative);
    case 10: // unnormals
        return plat::MakeExtended(normalExponent(), rng() >> (1 + rng() % 63), negative);
    case 11: // pseudo-infinities and pseudo-NaNs
        return plat::MakeExtended(0x7FFF, rng() & ~top & (rng() & 1 ? 0 : ~0ull), negative);
    case 12: // few significant bits: exact products and ties
        return plat::MakeExtended(normalExponent(), (rng() | top) & ~((1ull << (rng() % 64)) - 1), negative);
    default: // the extreme significands
        return plat::MakeExtended(normalExponent(), rng() & 1 ? ~0ull : top | (rng() & 1), negative);
    }
}

// A normal operand with the given biased exponent (kept within 1 .. 7FFE).
Extended NormalWithExponent(Rng& rng, long biased, std::uint64_t significand)
{
    biased = biased < 1 ? 1 : biased > 0x7FFE ? 0x7FFE : biased;
    return plat::MakeExtended(static_cast<std::uint16_t>(biased), significand | (1ull << 63), rng() & 1);
}

class X87Differential : public ::testing::Test {
protected:
    void SetUp() override { plat::SetFPUEnvironment(); }

    void Compare(Extended a, Extended b)
    {
        ++m_compared;
        const Extended product = a * b, expectedProduct = x87::Mul(a, b);
        if (!SameBits(product, expectedProduct)) {
            ++m_differed;
            ADD_FAILURE() << x87::Hex(a) << " * " << x87::Hex(b) << " = " << x87::Hex(product) << ", the x87 gives "
                          << x87::Hex(expectedProduct);
        }
        ++m_compared;
        const Extended quotient = a / b, expectedQuotient = x87::Div(a, b);
        if (!SameBits(quotient, expectedQuotient)) {
            ++m_differed;
            ADD_FAILURE() << x87::Hex(a) << " / " << x87::Hex(b) << " = " << x87::Hex(quotient) << ", the x87 gives "
                          << x87::Hex(expectedQuotient);
        }
        ASSERT_LT(m_differed, 20) << "giving up";
    }

    void TearDown() override
    {
        std::printf("%s: %ld operations compared, %ld differed\n",
                    ::testing::UnitTest::GetInstance()->current_test_info()->name(), m_compared, m_differed);
    }

    Rng m_rng{0x787a2780};
    long m_compared = 0;
    long m_differed = 0;
};

TEST_F(X87Differential, MulAndDivOverEveryClassOfOperand)
{
    for (int i = 0; i < 1500000 && !HasFatalFailure(); ++i)
        Compare(AnyOperand(m_rng), AnyOperand(m_rng));
}

TEST_F(X87Differential, MulAndDivAtTheDenormalAndOverflowBoundaries)
{
    for (int i = 0; i < 400000 && !HasFatalFailure(); ++i) {
        const long ea = 1 + static_cast<long>(m_rng() % 0x7FFE);
        // Results whose biased exponent lies from -70 to 2 (gradual underflow and the
        // smallest normals), or from 7FFC to 7FFF (the largest values and overflow).
        const long target = m_rng() & 1 ? -70 + static_cast<long>(m_rng() % 73) : 0x7FFC + static_cast<long>(m_rng() % 4);
        const std::uint64_t ma = m_rng() % 4 == 0 ? ~0ull : m_rng(), mb = m_rng() % 4 == 0 ? 0 : m_rng();
        const Extended a = NormalWithExponent(m_rng, ea, ma);
        Compare(a, NormalWithExponent(m_rng, target - ea + 16383, mb)); // products
        const Extended b = NormalWithExponent(m_rng, ea - target + 16383, mb);
        ++m_compared;
        const Extended q = a / b, expected = x87::Div(a, b);
        if (!SameBits(q, expected)) {
            ++m_differed;
            ADD_FAILURE() << x87::Hex(a) << " / " << x87::Hex(b) << " = " << x87::Hex(q) << ", the x87 gives "
                          << x87::Hex(expected);
        }
        // A denormal operand against a normal one.
        Compare(plat::MakeExtended(0, m_rng() >> (1 + m_rng() % 63)),
                NormalWithExponent(m_rng, 16383 - 64 + static_cast<long>(m_rng() % 128), m_rng()));
    }
}

TEST_F(X87Differential, MulAndDivOnTies)
{
    for (int i = 0; i < 300000 && !HasFatalFailure(); ++i) {
        // Two odd 33-bit significands: a 65- or 66-bit product, a tie or next to one at 64 bits.
        const std::uint64_t ma = ((m_rng() >> 31) | (1ull << 32) | 1) << 31;
        const std::uint64_t mb = ((m_rng() >> 31) | (1ull << 32) | 1) << 31;
        const long ea = 1 + static_cast<long>(m_rng() % 0x7FFE);
        const long eb
            = m_rng() & 1 ? 1 + static_cast<long>(m_rng() % 0x7FFE) : 16383 - ea + 16383 - static_cast<long>(m_rng() % 100);
        Compare(NormalWithExponent(m_rng, ea, ma), NormalWithExponent(m_rng, eb, mb));
        // Quotients by a power of two that land among the denormals: exact halves there.
        const Extended a = NormalWithExponent(m_rng, 1 + static_cast<long>(m_rng() % 80), m_rng());
        Compare(a, plat::MakeExtended(static_cast<std::uint16_t>(16383 + m_rng() % 70), 1ull << 63));
        // Products of a value and its exact quotient, so the product is near an integer.
        const Extended b = NormalWithExponent(m_rng, 16383 + static_cast<long>(m_rng() % 64), m_rng());
        const Extended c = NormalWithExponent(m_rng, 16383 + static_cast<long>(m_rng() % 64), m_rng());
        Compare(b / c, c);
    }
}

// NaNs against NaNs: which payload and sign the x87 passes on.
TEST_F(X87Differential, NaNsMeetingNaNs)
{
    const std::uint64_t payloads[] = {0xC000000000000000ull, 0xC000000000000001ull, 0x8000000000000001ull,
                                      0xFFFFFFFFFFFFFFFFull, 0xBFFFFFFFFFFFFFFFull, 0x4000000000000000ull};
    for (std::uint64_t p : payloads)
        for (std::uint64_t q : payloads)
            for (int signs = 0; signs < 4; ++signs) {
                Compare(plat::MakeExtended(0x7FFF, p, signs & 1), plat::MakeExtended(0x7FFF, q, signs & 2));
                Compare(plat::MakeExtended(0x7FFF, p, signs & 1), plat::MakeExtended(0x4000, q, signs & 2));
                Compare(plat::MakeExtended(0x4000, p, signs & 1), plat::MakeExtended(0x7FFF, q, signs & 2));
            }
}

TEST_F(X87Differential, ParsingAgainstStrtold)
{
    for (int i = 0; i < 60000; ++i) {
        const int digitCount = 1 + static_cast<int>(m_rng() % (i % 10 == 0 ? 120 : 22));
        std::string digits;
        for (int d = 0; d < digitCount; ++d)
            digits += static_cast<char>('0' + m_rng() % 10);
        const int point = static_cast<int>(m_rng() % (digitCount + 1));
        const int exponents[] = {static_cast<int>(m_rng() % 9999) - 4999, static_cast<int>(m_rng() % 80) - 40,
                                 -4951 + static_cast<int>(m_rng() % 60) - 30, 4932 - static_cast<int>(m_rng() % 40) + 20};
        const int exponent = exponents[i % 4];
        const std::string text = digits.substr(0, point) + "," + digits.substr(point) + "E" + std::to_string(exponent);
        const std::u16string text16(text.begin(), text.end());
        const Extended expected = x87::Strtold(digits + "e" + std::to_string(exponent - (digitCount - point)));
        ++m_compared;
        Extended v;
        const bool ok = plat::TryParseFloat(text16.data(), text16.size(), u',', v);
        if (ok != (plat::ClassOf(expected) != plat::FloatClass::Infinite) || (ok && !SameBits(v, expected))) {
            ++m_differed;
            ADD_FAILURE() << text << ": " << (ok ? x87::Hex(v) : "no number") << ", strtold gives " << x87::Hex(expected);
        }
        ASSERT_LT(m_differed, 20) << "giving up";
    }
}

TEST_F(X87Differential, EighteenDigitsAgainstPrintf)
{
    for (int i = 0; i < 80000; ++i) {
        Extended v = AnyOperand(m_rng);
        if (!IsFinite(plat::ClassOf(v)) || plat::ClassOf(v) == plat::FloatClass::Zero)
            continue;
        std::uint64_t digits;
        int exponent;
        x87::Digits18(v, digits, exponent);
        const plat::Decimal18 d = plat::ToDecimal18(v);
        ++m_compared;
        if (d.digits != digits || d.exponent != exponent || d.negative != v.Negative()) {
            ++m_differed;
            ADD_FAILURE() << x87::Hex(v) << ": " << d.digits << "e" << d.exponent << ", %.17Le gives " << digits << "e"
                          << exponent;
        }
        ASSERT_LT(m_differed, 20) << "giving up";
    }
}

} // namespace

#else

TEST(X87Differential, NeedsTheX87)
{
    GTEST_SKIP() << "no x87 on this machine: the extended type is checked against its tables only";
}

#endif
