// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The extended type on any machine: the 128-bit helpers, products and quotients whose
// results the x87 gave, the checked faults and the x87's comparisons.
#include "extended.h"
#include "wide.h"

#include "extended_hex.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <random>
#include <string>

using plat::Extended;

namespace {

using bits::Hex;

// Each row serves twice: a * b must give the product, and the product plus a remainder r, divided
// by b, must give back a and r. Div128 takes the high and low words and a one-word divisor, so the
// high word has to stay below the divisor for the quotient to fit in 64 bits. That holds here
// because a * b + r with r < b is below b * 2^64.
TEST(Wide, ProductsAndQuotientsOfWords)
{
    using plat::wide::U128;
    // (a, b, a * b) and, for the division of a * b + r by b, the quotient a and remainder r.
    struct Case {
        std::uint64_t a, b;
        U128 product;
    } cases[] = {
        {0, 0, {0, 0}},
        {~0ull, ~0ull, {0xFFFFFFFFFFFFFFFEull, 1}},
        {~0ull, 2, {1, 0xFFFFFFFFFFFFFFFEull}},
        {0x8000000000000000ull, 0x8000000000000000ull, {0x4000000000000000ull, 0}},
        {0xFFFFFFFFull, 0x100000001ull, {0, 0xFFFFFFFFFFFFFFFFull}},
        {0x123456789ABCDEF0ull, 0x0FEDCBA987654321ull, {0x0121FA00AD77D742ull, 0x2236D88FE5618CF0ull}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plat::wide::Mul64(c.a, c.b), c.product) << c.a << " * " << c.b;
        EXPECT_EQ(plat::wide::Mul64Portable(c.a, c.b), c.product) << c.a << " * " << c.b;
        // The row with b = 0 has a product but no quotient, so it must not reach the division.
        if (c.b > 1) {
            // The two ends and the middle of the valid remainders, 0 to b - 1. For a = ~0 and b =
            // 2 the dividend {1, 0xFFFFFFFFFFFFFFFE} + 1 is {1, ~0}, which divides to ~0 with 1
            // left over.
            for (std::uint64_t r : {std::uint64_t(0), c.b - 1, c.b / 2}) {
                // The addition has to carry between the words. With b = 0x100000001 and r =
                // 0x100000000, the low word ~0 wraps to 0xFFFFFFFF and the high word goes from 0
                // to 1, while the quotient stays 0xFFFFFFFF.
                const U128 dividend = plat::wide::Add(c.product, {0, r});
                // A remainder is at most b - 1, so ~0 is never the expected one, and a division
                // that leaves rem unwritten fails the check below.
                std::uint64_t rem = ~0ull;
                EXPECT_EQ(plat::wide::Div128(dividend.hi, dividend.lo, c.b, rem), c.a) << c.a << " * " << c.b << " + " << r;
                EXPECT_EQ(rem, r);
                rem = ~0ull;
                EXPECT_EQ(plat::wide::Div128Portable(dividend.hi, dividend.lo, c.b, rem), c.a) << c.a << " * " << c.b;
                EXPECT_EQ(rem, r);
            }
        }
    }
#ifdef __SIZEOF_INT128__
    // Against the compiler's 128-bit type where there is one (the portable product too),
    // divisors of every length.
    std::mt19937_64 rng(128);
    // The seed is fixed, so a failing round comes back on the next run. ASSERT ends the test at
    // the first mismatch instead of reporting one for each remaining round.
    for (int i = 0; i < 200000; ++i) {
        // The random shift spreads the operands over all bit lengths; unshifted words would nearly
        // all be close to 64 bits long. The | 1 keeps b from being zero, which makes it odd as
        // well, so an even divisor is left to the tables.
        const std::uint64_t a = rng() >> (rng() % 64), b = (rng() >> (rng() % 64)) | 1;
        // One factor is widened before the multiplication; otherwise the product would wrap at 64
        // bits and its high word would be lost.
        const unsigned __int128 p = static_cast<unsigned __int128>(a) * b;
        const U128 expected = {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
        ASSERT_EQ(plat::wide::Mul64(a, b), expected);
        ASSERT_EQ(plat::wide::Mul64Portable(a, b), expected);
        // Reducing the high word modulo b keeps it below the divisor, so the quotient is below
        // 2^64 and the narrowing casts of u / b drop nothing. For b = 1 the high word becomes 0.
        const std::uint64_t u1 = rng() % b, u0 = rng();
        const unsigned __int128 u = (static_cast<unsigned __int128>(u1) << 64) | u0;
        std::uint64_t rem;
        ASSERT_EQ(plat::wide::Div128(u1, u0, b, rem), static_cast<std::uint64_t>(u / b));
        ASSERT_EQ(rem, static_cast<std::uint64_t>(u % b));
        ASSERT_EQ(plat::wide::Div128Portable(u1, u0, b, rem), static_cast<std::uint64_t>(u / b));
        ASSERT_EQ(rem, static_cast<std::uint64_t>(u % b));
    }
#endif
}

// Knuth's algorithm D on chosen operands: where the estimated quotient digit is too large
// and its correction stops as the remainder reaches 2^32, which random operands reach
// about once in 2^31. Machines without a 128-bit division run the portable one alone.
TEST(Wide, QuotientDigitCorrections)
{
    struct Case {
        // The dividend is u1 * 2^64 + u0, and u1 < v in each row, which a new row must keep to.
        // The sixth row, for instance, is 2^127 / (2^63 + 1): the quotient 2^64 - 2 times the
        // divisor is 2^127 - 2, which leaves 2.
        std::uint64_t u1, u0, v, quotient, remainder;
    } cases[] = {
        // high digit: corrected once, and the remainder reaches 2^32
        {0xFFF3EA2700182BB0ull, 0xE94EC2D2B9936849ull, 0xFFF3EA282318FA4Eull, 0xFFFFFFFEDCF173DEull, 0xB9D91F3D660B4EA5ull},
        {0x914177A8BAFA2158ull, 0x1E8DEE4C09D96C4Bull, 0x914177AAFFFF4144ull, 0xFFFFFFFC0001502Eull, 0x17B702A304527213ull},
        // low digit: corrected once, and the remainder reaches 2^32
        {0xBF26FF4D7A740429ull, 0xF52F682819707512ull, 0xD114BF5E6D472B18ull, 0xEA0C48BCFFFFFFFCull, 0x92B8D4E9CE8D2172ull},
        // high digit corrected twice, low digit once up to 2^32
        {0xEE77EB72C5B0BB75ull, 0x44514941B505DFCCull, 0xF25FE5A7FFFF2FC5ull, 0xFBDFCEBEFFFFFFFDull, 0x0000D03EB5036F1Bull},
        // an estimate of 2^32 or just below, one too large
        {0x7FFF800000000000ull, 0x0000000000000000ull, 0x8000000000000001ull, 0xFFFEFFFFFFFFFFFEull, 0x0001000000000002ull},
        {0x8000000000000000ull, 0x0000000000000000ull, 0x8000000000000001ull, 0xFFFFFFFFFFFFFFFEull, 0x0000000000000002ull},
        // divisors normalised by 32, 63 and 31 bits; the largest quotient
        {0x00000000FFFFFFFEull, 0xFFFFFFFF00000000ull, 0x00000000FFFFFFFFull, 0xFFFFFFFFFFFFFFFEull, 0x00000000FFFFFFFEull},
        {0x0000000000000000ull, 0xFFFFFFFFFFFFFFFFull, 0x0000000000000001ull, 0xFFFFFFFFFFFFFFFFull, 0x0000000000000000ull},
        {0x0000000100000000ull, 0x0000000000000003ull, 0x0000000100000001ull, 0xFFFFFFFF00000001ull, 0x0000000000000002ull},
        {0x7FFFFFFFFFFFFFFFull, 0xFFFFFFFFFFFFFFFFull, 0x8000000000000000ull, 0xFFFFFFFFFFFFFFFFull, 0x7FFFFFFFFFFFFFFFull},
    };
    for (const Case& c : cases) {
        std::uint64_t rem = 0;
        EXPECT_EQ(plat::wide::Div128Portable(c.u1, c.u0, c.v, rem), c.quotient)
            << std::hex << c.u1 << ":" << c.u0 << " / " << c.v;
        EXPECT_EQ(rem, c.remainder) << std::hex << c.u1 << ":" << c.u0 << " / " << c.v;
        // Cleared so that the remainder left by the portable call cannot stand in for one that
        // Div128 failed to write.
        rem = 0;
        EXPECT_EQ(plat::wide::Div128(c.u1, c.u0, c.v, rem), c.quotient) << std::hex << c.u1 << ":" << c.u0 << " / " << c.v;
        EXPECT_EQ(rem, c.remainder);
    }
}

// A right shift and whether it dropped a set bit, at the word boundaries.
TEST(Wide, ShiftsGatherTheBitsShiftedOut)
{
    using plat::wide::U128;
    // The flag goes in and comes out: a set bit that is shifted out sets it, and a shift that
    // loses nothing leaves it as it was. {1, 0x8000000000000001} >> 63 gives 3 and drops the
    // lowest 1, so the flag is set; with a low word of 0x8000000000000000 the result is the same 3
    // and the flag stays clear. Counts of 64 and 128 have rows of their own because shifting a
    // 64-bit word by 64 or more is undefined in C++.
    struct Case {
        U128 a;
        int n;
        bool stickyBefore;
        U128 result;
        bool sticky;
    } cases[] = {
        {{0xF, 0xFF}, 0, false, {0xF, 0xFF}, false},
        {{0, 0x4000000000000001ull}, 1, false, {0, 0x2000000000000000ull}, true},
        {{0, 0x4000000000000000ull}, 1, false, {0, 0x2000000000000000ull}, false},
        {{1, 0x8000000000000000ull}, 63, false, {0, 3}, false},
        {{1, 0x8000000000000001ull}, 63, false, {0, 3}, true},
        {{1, 0}, 64, false, {0, 1}, false},
        {{1, 1}, 64, false, {0, 1}, true},
        {{1, 0x8000000000000000ull}, 64, false, {0, 1}, true},
        {{0x8000000000000001ull, 0}, 65, false, {0, 0x4000000000000000ull}, true},
        {{0x8000000000000002ull, 0}, 65, false, {0, 0x4000000000000001ull}, false},
        {{0x8000000000000000ull, 0}, 127, false, {0, 1}, false},
        {{0, 1}, 128, false, {0, 0}, true},
        {{0, 0}, 128, false, {0, 0}, false},
        {{0, 2}, 1, true, {0, 1}, true}, // a set sticky stays set
        {{2, 0}, 65, true, {0, 1}, true},
    };
    for (const Case& c : cases) {
        // A copy, since the call changes the flag and the table is const.
        bool sticky = c.stickyBefore;
        EXPECT_EQ(plat::wide::ShiftRightSticky(c.a, c.n, sticky), c.result)
            << std::hex << c.a.hi << ":" << c.a.lo << " >> " << std::dec << c.n;
        EXPECT_EQ(sticky, c.sticky) << std::hex << c.a.hi << ":" << c.a.lo << " >> " << std::dec << c.n;
    }
}

// The operator is '*' for a product; the loop takes any other character as a division. The text in
// what goes into the failure message.
struct ArithmeticCase {
    const char* what;
    Extended a;
    char op;
    Extended b;
    Extended result;
};

// The first argument has the sign in bit 15 and the exponent, biased by 16383, below it; the
// significand carries its integer bit explicitly in bit 63. X(0x4000, 0xC000000000000000) is thus
// 1.5 * 2^1 = 3. The bits are taken as given, so patterns that are no valid number can be written
// too.
constexpr Extended X(std::uint16_t signAndExponent, std::uint64_t significand)
{
    return Extended::FromBits(signAndExponent, significand);
}

// The results the x87 gives (precision control 64 bits, every exception masked).
const ArithmeticCase kArithmetic[] = {
    {"one times one", X(0x3FFF, 0x8000000000000000ull), '*', X(0x3FFF, 0x8000000000000000ull), X(0x3FFF, 0x8000000000000000ull)},
    {"one third", X(0x3FFF, 0x8000000000000000ull), '/', X(0x4000, 0xC000000000000000ull), X(0x3FFD, 0xAAAAAAAAAAAAAAABull)},
    {"two thirds", X(0x4000, 0x8000000000000000ull), '/', X(0x4000, 0xC000000000000000ull), X(0x3FFE, 0xAAAAAAAAAAAAAAABull)},
    {"all ones rounding up to the next power of two", X(0x403E, 0xFFFFFFFFFFFFFFFFull), '*', X(0x3FFF, 0x8000000000000001ull),
     X(0x403F, 0x8000000000000000ull)},
    {"a rounded product", X(0x3FFF, 0x8000000000000001ull), '*', X(0x3FFF, 0xC000000000000001ull),
     X(0x3FFF, 0xC000000000000003ull)},
    {"the largest value doubled overflows", X(0x7FFE, 0xFFFFFFFFFFFFFFFFull), '*', X(0x4000, 0x8000000000000000ull),
     X(0x7FFF, 0x8000000000000000ull)},
    {"the largest value over the smallest denormal overflows", X(0x7FFE, 0xFFFFFFFFFFFFFFFFull), '/',
     X(0x0000, 0x0000000000000001ull), X(0x7FFF, 0x8000000000000000ull)},
    {"the smallest normal halved: a denormal", X(0x0001, 0x8000000000000000ull), '/', X(0x4000, 0x8000000000000000ull),
     X(0x0000, 0x4000000000000000ull)},
    {"the smallest denormal halved: a tie, to zero", X(0x0000, 0x0000000000000001ull), '*', X(0x3FFE, 0x8000000000000000ull),
     X(0x0000, 0x0000000000000000ull)},
    {"three smallest denormals halved: a tie, to two", X(0x0000, 0x0000000000000003ull), '/', X(0x4000, 0x8000000000000000ull),
     X(0x0000, 0x0000000000000002ull)},
    {"the largest denormal rounds up to the smallest normal", X(0x0000, 0x7FFFFFFFFFFFFFFFull), '*',
     X(0x3FFF, 0x8000000000000001ull), X(0x0001, 0x8000000000000000ull)},
    {"just above half the smallest denormal: up to it, on a bit shifted out below the last word",
     X(0x0001, 0x8000000000000001ull), '*', X(0x3FBE, 0xFFFFFFFFFFFFFFFFull), X(0x0000, 0x0000000000000001ull)},
    {"an underflow to zero keeps the sign", X(0x8001, 0x8000000000000000ull), '*', X(0x3F00, 0x8000000000000000ull),
     X(0x8000, 0x0000000000000000ull)},
    {"denormal times a large value", X(0x0000, 0x0000000000012345ull), '*', X(0x7000, 0xABCDEF0123456789ull),
     X(0x2FD3, 0xC379652FB6666666ull)},
    {"a pseudo-denormal counts as its value", X(0x0000, 0x8000000000000000ull), '*', X(0x3FFF, 0x8000000000000000ull),
     X(0x0001, 0x8000000000000000ull)},
    {"minus one times zero", X(0xBFFF, 0x8000000000000000ull), '*', X(0x0000, 0x0000000000000000ull),
     X(0x8000, 0x0000000000000000ull)},
    {"zero times infinity: the default NaN", X(0x0000, 0x0000000000000000ull), '*', X(0x7FFF, 0x8000000000000000ull),
     X(0xFFFF, 0xC000000000000000ull)},
    {"infinity over infinity: the default NaN", X(0x7FFF, 0x8000000000000000ull), '/', X(0xFFFF, 0x8000000000000000ull),
     X(0xFFFF, 0xC000000000000000ull)},
    {"zero over zero: the default NaN", X(0x8000, 0x0000000000000000ull), '/', X(0x0000, 0x0000000000000000ull),
     X(0xFFFF, 0xC000000000000000ull)},
    {"one over minus zero", X(0x3FFF, 0x8000000000000000ull), '/', X(0x8000, 0x0000000000000000ull),
     X(0xFFFF, 0x8000000000000000ull)},
    {"one over infinity", X(0x3FFF, 0x8000000000000000ull), '/', X(0xFFFF, 0x8000000000000000ull),
     X(0x8000, 0x0000000000000000ull)},
    {"a quiet NaN passes", X(0x7FFF, 0xC000000000001234ull), '*', X(0x3FFF, 0x8000000000000000ull),
     X(0x7FFF, 0xC000000000001234ull)},
    {"a signalling NaN is quieted", X(0x3FFF, 0x8000000000000000ull), '/', X(0xFFFF, 0x8000000000001234ull),
     X(0xFFFF, 0xC000000000001234ull)},
    {"of two quiet NaNs, the larger significand", X(0x7FFF, 0xC000000000000001ull), '*', X(0xFFFF, 0xC000000000000002ull),
     X(0xFFFF, 0xC000000000000002ull)},
    {"an unnormal: the default NaN", X(0x4000, 0x4000000000000000ull), '*', X(0x3FFF, 0x8000000000000000ull),
     X(0xFFFF, 0xC000000000000000ull)},
    {"a pseudo-infinity: the default NaN", X(0x7FFF, 0x0000000000000000ull), '/', X(0x3FFF, 0x8000000000000000ull),
     X(0xFFFF, 0xC000000000000000ull)},
    {"an everyday quotient", X(0x4016, 0x905A3C6A7EF9DB23ull), '/', X(0x4007, 0xB6A0000000000000ull),
     X(0x400D, 0xCA59B1BBA85AE9F0ull)},
};

// Rounding is to nearest, ties to even, and must see the whole 128-bit product. In "a rounded
// product", (1 + 2^-63) * (1.5 + 2^-63) lies 2.5 units of the last place above 1.5, plus 2^-126.
// An exact tie would go to the even 2, but that last small term makes it 3, hence the significand
// ending in 3.
TEST(ExtendedArithmetic, ResultsOfTheX87)
{
    for (const ArithmeticCase& c : kArithmetic) {
        const Extended r = c.op == '*' ? c.a * c.b : c.a / c.b;
        // The bits are compared rather than the values: == would fail on every NaN result, and
        // would accept +0 where the row asks for -0.
        EXPECT_TRUE(SameBits(r, c.result)) << c.what << ": " << Hex(r) << " expected " << Hex(c.result);
    }
}

// An invalid operand takes precedence over a zero divisor: 0 / 0 and NaN / 0 give InvalidOp, and
// ZeroDivide is for a finite nonzero dividend. Even a quiet NaN is a fault here, though the plain
// operators pass it on. An infinity that was already an operand is no overflow, and a result that
// underflows to zero is no fault.
TEST(ExtendedArithmetic, FaultsOfTheChecks)
{
    const Extended one = Extended::FromInteger(1), zero, inf = X(0x7FFF, 1ull << 63), max = X(0x7FFE, ~0ull);
    const Extended nan = X(0x7FFF, 0xC000000000000000ull), unnormal = X(0x4000, 0x4000000000000000ull);
    // The smallest denormal, 2^-16445. Its reciprocal 2^16445 is beyond the largest finite value,
    // just under 2^16384, so 1 / denormal overflows.
    const Extended denormal = X(0, 1);
    struct Case {
        const char* what;
        bool mul;
        Extended a, b;
        plat::FloatFault fault;
    } cases[] = {
        {"1 * 1", true, one, one, plat::FloatFault::None},
        {"max * max", true, max, max, plat::FloatFault::Overflow},
        {"0 * inf", true, zero, inf, plat::FloatFault::InvalidOp},
        {"inf * 1", true, inf, one, plat::FloatFault::None},
        {"NaN * 1", true, nan, one, plat::FloatFault::InvalidOp},
        {"unnormal * 1", true, unnormal, one, plat::FloatFault::InvalidOp},
        {"denormal * denormal", true, denormal, denormal, plat::FloatFault::None},
        {"1 / 0", false, one, zero, plat::FloatFault::ZeroDivide},
        {"-1 / -0", false, -one, -zero, plat::FloatFault::ZeroDivide},
        {"0 / 0", false, zero, zero, plat::FloatFault::InvalidOp},
        {"NaN / 0", false, nan, zero, plat::FloatFault::InvalidOp},
        {"1 / denormal", false, one, denormal, plat::FloatFault::Overflow},
        {"denormal / max: gradual underflow to zero", false, denormal, max, plat::FloatFault::None},
        {"max / denormal", false, max, denormal, plat::FloatFault::Overflow},
        {"inf / inf", false, inf, inf, plat::FloatFault::InvalidOp},
        {"inf / 1", false, inf, one, plat::FloatFault::None},
        {"1 / unnormal", false, one, unnormal, plat::FloatFault::InvalidOp},
    };
    for (const Case& c : cases) {
        // Receives the result, which is not examined here; the returned fault is what counts.
        Extended r;
        EXPECT_EQ(c.mul ? plat::CheckedMul(c.a, c.b, r) : plat::CheckedDiv(c.a, c.b, r), c.fault) << c.what;
    }
}

TEST(ExtendedArithmetic, ComparisonsAsTheX87Makes)
{
    const Extended zero, one = Extended::FromInteger(1), two = Extended::FromInteger(2);
    // An exponent field of 0 has the same scale as a field of 1. So pseudoDenormal, with its
    // integer bit set, has the value of smallestNormal in different bits, and denormal is half of
    // it.
    const Extended denormal = X(0, 0x4000000000000000ull), pseudoDenormal = X(0, 1ull << 63), smallestNormal = X(1, 1ull << 63);
    // The unnormal has a nonzero exponent but a clear integer bit, and has to behave as a NaN in
    // comparisons and in its class.
    const Extended nan = X(0x7FFF, 0xC000000000000000ull), unnormal = X(0x4000, 1), inf = X(0x7FFF, 1ull << 63);
    EXPECT_TRUE(zero == -zero);
    EXPECT_FALSE(zero < -zero);
    EXPECT_TRUE(one < two && -two < -one && -one < zero && zero < denormal);
    EXPECT_TRUE(denormal < smallestNormal && smallestNormal < one && two < inf && -inf < -two);
    EXPECT_TRUE(pseudoDenormal == smallestNormal);
    EXPECT_FALSE(nan == nan);
    // A NaN is unordered, so < is false both ways round; neither result may be derived by negating
    // the other.
    EXPECT_FALSE(nan < one || one < nan || unnormal == unnormal || unnormal < inf);
    EXPECT_TRUE(one <= one && two >= one && two > one);
    using plat::ClassOf, plat::FloatClass;
    // Infinity is neither a NaN nor finite, so the two predicates are not opposites and code that
    // needs a finite value cannot just rule out NaN.
    EXPECT_TRUE(IsNaN(ClassOf(nan)) && IsNaN(ClassOf(unnormal)) && !IsNaN(ClassOf(inf)) && ClassOf(inf) == FloatClass::Infinite
                && !IsFinite(ClassOf(inf)));
    EXPECT_TRUE(IsFinite(ClassOf(denormal)) && ClassOf(denormal) != FloatClass::Zero && ClassOf(-zero) == FloatClass::Zero);
}

// Values in increasing order, denormals of every size among them: each compares below
// every later one, and equals only itself.
TEST(ExtendedArithmetic, OrderAcrossTheDenormals)
{
    // The expected answers come from the positions alone, so the values must rise strictly; a
    // second spelling of the same value belongs in equalPairs. Among the negative values the
    // larger magnitude comes first. The pseudo-denormal 0000:C000... stands between 0001:BFFF...
    // and 0001:C000...0001, where a comparison of the raw exponent fields would misplace it.
    const Extended ascending[] = {
        X(0xFFFF, 1ull << 63), // -inf
        X(0xBFFF, 1ull << 63), // -1
        X(0x8001, 1ull << 63), // minus the smallest normal
        X(0x8000, 0x4000000000000000ull), // minus a denormal
        X(0x8000, 0x0000000000000001ull), // minus the smallest denormal
        X(0x0000, 0), // +0 (and -0 equals it)
        X(0x0000, 0x0000000000000001ull),
        X(0x0000, 0x0000000000000002ull),
        X(0x0000, 0x00000000FFFFFFFFull),
        X(0x0000, 0x0000000100000000ull),
        X(0x0000, 0x3FFFFFFFFFFFFFFFull),
        X(0x0000, 0x4000000000000000ull),
        X(0x0000, 0x7FFFFFFFFFFFFFFFull), // the largest denormal
        X(0x0001, 0x8000000000000000ull), // the smallest normal (and the pseudo-denormal 0000:8000...)
        X(0x0001, 0xBFFFFFFFFFFFFFFFull),
        X(0x0000, 0xC000000000000000ull), // a pseudo-denormal, worth 0001:C000...
        X(0x0001, 0xC000000000000001ull),
        X(0x0002, 0x8000000000000000ull),
        X(0x3FFF, 1ull << 63), // 1
        X(0x7FFE, ~0ull),
        X(0x7FFF, 1ull << 63), // +inf
    };
    const std::size_t n = std::size(ascending);
    // Every pair is tried in both orders, and each value against itself.
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) {
            const Extended a = ascending[i], b = ascending[j];
            EXPECT_EQ(a < b, i < j) << Hex(a) << " < " << Hex(b);
            EXPECT_EQ(a == b, i == j) << Hex(a) << " == " << Hex(b);
            EXPECT_EQ(a <= b, i <= j) << Hex(a) << " <= " << Hex(b);
        }
    // Equal values in different bits, which the list above cannot hold.
    const Extended equalPairs[][2] = {
        {X(0x0000, 0x8000000000000000ull), X(0x0001, 0x8000000000000000ull)},
        {X(0x0000, 0xC000000000000000ull), X(0x0001, 0xC000000000000000ull)},
        {X(0x8000, 0xC000000000000000ull), X(0x8001, 0xC000000000000000ull)},
        {X(0x8000, 0), X(0x0000, 0)},
    };
    for (const auto& p : equalPairs) {
        // Neither may be less than the other, which catches a < that looks at the raw bits while
        // == does not.
        EXPECT_TRUE(p[0] == p[1] && !(p[0] < p[1]) && !(p[1] < p[0])) << Hex(p[0]) << " and " << Hex(p[1]);
    }
}

TEST(ExtendedArithmetic, IntegersAreExact)
{
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so a conversion that went through
    // double would come out one too small. INT64_MIN has a magnitude, 2^63, that does not fit in
    // int64_t.
    const std::int64_t values[] = {0, 1, -1, 3600, 1000000, 9007199254740993, INT64_MAX, INT64_MIN};
    for (std::int64_t n : values) {
        const Extended v = Extended::FromInteger(n);
        // Zero has no leading bit to normalise, and __builtin_clzll is undefined for 0. Its result
        // must be +0 to the bit.
        if (n == 0) {
            EXPECT_TRUE(SameBits(v, Extended{}));
            continue;
        }
        // Subtracting in unsigned arithmetic is defined for INT64_MIN too, where -n would
        // overflow: 0 - 2^63 wraps to 2^63.
        const std::uint64_t magnitude = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
        // The shift that brings the leading bit to bit 63. For 3600, which has 12 bits, it is 52:
        // the significand is 0xE100000000000000 and the exponent 16383 + 63 - 52 = 16394, or
        // 0x400A.
        const int shift = __builtin_clzll(magnitude);
        EXPECT_EQ(v.Significand(), magnitude << shift) << n;
        EXPECT_EQ(v.BiasedExponent(), 16383 + 63 - shift) << n;
        EXPECT_EQ(v.Negative(), n < 0) << n;
    }
    // With all 64 bits set there is nothing to shift, so the exponent is 16383 + 63 = 0x403E, and
    // the top bit must count as magnitude rather than sign.
    EXPECT_TRUE(SameBits(Extended::FromUnsigned(~0ull), X(0x403E, ~0ull)));
}

} // namespace
