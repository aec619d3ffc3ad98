// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Parsing a field's text: up to 19 digits scaled by an exact or a 128-bit power of ten,
// and, for the texts too near a rounding boundary, the exact route through big integers.
#include "bignum.h"
#include "numbertext.h"
#include "numbertext_shared.h"

#include <bit>
#include <cstdint>

namespace plat {

namespace {

using namespace detail;

// 10^q for q up to 27, exact: 5^27 still fits in the 64-bit significand.
constexpr auto kExactPow10 = [] {
    struct {
        Extended v[28];
    } t{};
    std::uint64_t five = 1;
    for (int q = 0; q < 28; ++q, five *= 5) {
        const Extended f = Extended::FromUnsigned(five);
        t.v[q] = MakeExtended(static_cast<std::uint16_t>(f.BiasedExponent() + q), f.Significand());
    }
    return t;
}();

enum class Scaled { Done, Overflow, Unsure };

// w * 10^q rounded to nearest extended, through a 128-bit power of ten; Unsure when the
// product is too close to a rounding boundary, out of the table, or the result is denormal.
Scaled ScaleByPow10(std::uint64_t w, int q, Extended& out)
{
    if (q < pow10::kMinExp10 || q > pow10::kMaxExp10)
        return Scaled::Unsure;
    const Pow10 p = Pow10Of(q);
    const int lz = std::countl_zero(w);
    Product192 x = Multiply(w << lz, p.t);
    int exp2 = p.exp2 - lz + 128; // value = (w2 + (w1:w0) / 2^128) * 2^exp2
    if (!(x.w2 >> 63)) {
        x.w2 = (x.w2 << 1) | (x.w1 >> 63);
        x.w1 = (x.w1 << 1) | (x.w0 >> 63);
        x.w0 <<= 1;
        --exp2;
    }
    std::uint64_t significand = x.w2;
    const U128 rest = {x.w1, x.w0};
    if (!p.exact && wide::LessEqual(wide::Sub(rest, wide::Sub(kHalf, kProductError)), wide::Add(kProductError, kProductError)))
        return Scaled::Unsure;
    if (wide::Less(kHalf, rest) || (rest == kHalf && (significand & 1))) {
        if (++significand == 0) {
            significand = kIntegerBit;
            ++exp2;
        }
    }
    const int biased = exp2 + 63 + kExponentBias;
    if (biased >= kMaxBiasedExponent)
        return Scaled::Overflow;
    if (biased <= 0)
        return Scaled::Unsure;
    out = MakeExtended(static_cast<std::uint16_t>(biased), significand);
    return Scaled::Done;
}

// ---------------------------------------------------------------------------------
// The exact route of parsing, for the texts the approximations above cannot decide.

inline unsigned DigitOf(char16_t c) { return static_cast<unsigned>(c) - u'0'; }

// A finite non-negative extended value as n * 2^e on the extended grid: n < 2^64,
// e >= kMinGridExp, and n >= 2^63 unless e == kMinGridExp (zero and the denormals).
struct GridValue {
    std::uint64_t n;
    int e;
};
constexpr int kMinGridExp = 1 - kExponentBias - 63;
constexpr int kMaxGridExp = kMaxBiasedExponent - 1 - kExponentBias - 63;

// The grid value within a few units of w * 10^q (w > 0), the largest finite one above.
GridValue Approximate(std::uint64_t w, int q)
{
    const Pow10 p = Pow10Of(q);
    const int lz = std::countl_zero(w);
    const Product192 x = Multiply(w << lz, p.t);
    int exp2 = p.exp2 - lz + 128;
    std::uint64_t n = x.w2;
    if (!(n >> 63)) {
        n = (n << 1) | (x.w1 >> 63);
        --exp2;
    }
    if (exp2 > kMaxGridExp)
        return {~0ull, kMaxGridExp};
    if (exp2 >= kMinGridExp)
        return {n, exp2};
    const int shift = kMinGridExp - exp2;
    return {shift < 64 ? n >> shift : 0, kMinGridExp};
}

// The halfway points between a grid value and its neighbours, as m * 2^e.
struct Halfway {
    U128 m;
    int e;
};
Halfway HalfwayAbove(GridValue g) { return {{g.n >> 63, (g.n << 1) | 1}, g.e - 1}; }
Halfway HalfwayBelow(GridValue g)
{
    if (g.n == kIntegerBit && g.e > kMinGridExp)
        return {{1, ~0ull}, g.e - 2}; // the neighbour below has the finer spacing
    return {wide::Sub({g.n >> 63, g.n << 1}, {0, 1}), g.e - 1};
}

// The number of significant digits beyond which a decimal text can only be above or
// below a halfway point, never on it: a halfway point has at most 11,516 (20 for its
// 66-bit significand and 11,496 for 5^16446 at the bottom of the denormals).
constexpr int kMaxParseDigits = 11550;

// A decimal text's value T * 10^q as exact integers: its first kMaxParseDigits
// significant digits T, and whether a non-zero digit lies beyond them.
class DecimalValue {
public:
    DecimalValue(const char16_t* mantissa, const char16_t* end, char16_t separator, long exponent)
    {
        constexpr std::uint32_t kPow10[10] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};
        std::uint32_t chunk = 0;
        int chunkDigits = 0;
        int kept = 0;
        long q = exponent;
        bool afterSeparator = false;
        for (const char16_t* c = mantissa; c != end; ++c) {
            if (*c == separator) {
                afterSeparator = true;
                continue;
            }
            const unsigned d = DigitOf(*c);
            if (kept == 0 && d == 0) {
                q -= afterSeparator;
            } else if (kept < kMaxParseDigits) {
                chunk = chunk * 10 + d;
                ++kept;
                q -= afterSeparator;
                if (++chunkDigits == 9) {
                    m_scaled.MulSmall(kPow10[9]);
                    m_scaled.AddSmall(chunk);
                    chunk = 0;
                    chunkDigits = 0;
                }
            } else {
                q += !afterSeparator;
                m_truncated |= d != 0;
            }
        }
        m_scaled.MulSmall(kPow10[chunkDigits]);
        m_scaled.AddSmall(chunk);
        // value = T * 5^q * 2^q: the power of five goes to the side where it is whole.
        m_twos = q;
        m_fives = 1;
        if (q >= 0)
            m_scaled.MulPow5(static_cast<int>(q));
        else
            m_fives.MulPow5(static_cast<int>(-q));
    }

    // -1, 0 or 1 as the text's value lies below, on or above h.
    int CompareWith(const Halfway& h) const
    {
        // T * 5^q * 2^q against m * 2^e, or T against m * 5^-q * 2^(e - q).
        BigInt left = m_scaled;
        BigInt right = m_fives;
        right.MulWide(h.m);
        const long shift = h.e - m_twos;
        if (shift >= 0)
            right.ShiftLeft(static_cast<int>(shift));
        else
            left.ShiftLeft(static_cast<int>(-shift));
        const int c = Compare(left, right);
        return c == 0 && m_truncated ? 1 : c;
    }

private:
    BigInt m_scaled; // T, times 5^q when q >= 0
    BigInt m_fives; // 5^-q when q < 0, else 1
    long m_twos = 0; // q
    bool m_truncated = false;
};

// The value of the text (mantissa up to end, times 10^exponent) rounded to nearest even,
// starting from the approximation of its first 19 digits w * 10^q; false on overflow.
bool ExactParse(const char16_t* mantissa, const char16_t* end, char16_t separator, long exponent, std::uint64_t w, int q,
                Extended& out)
{
    const DecimalValue value(mantissa, end, separator, exponent);
    GridValue g = Approximate(w, q);
    for (;;) {
        int c = value.CompareWith(HalfwayAbove(g));
        if (c > 0 || (c == 0 && (g.n & 1))) {
            if (++g.n == 0) {
                g.n = kIntegerBit;
                if (++g.e > kMaxGridExp)
                    return false;
            }
            continue;
        }
        if (g.n == 0)
            break;
        c = value.CompareWith(HalfwayBelow(g));
        if (c < 0 || (c == 0 && (g.n & 1))) {
            if (g.n == kIntegerBit && g.e > kMinGridExp) {
                g.n = ~0ull;
                --g.e;
            } else {
                --g.n;
            }
            continue;
        }
        break;
    }
    const int biased = (g.n & kIntegerBit) ? g.e - kMinGridExp + 1 : 0;
    out = MakeExtended(static_cast<std::uint16_t>(biased), g.n);
    return true;
}

} // namespace

bool TryParseFloat(const char16_t* text, std::size_t length, char16_t decimalSeparator, Extended& value)
{
    const char16_t* c = text;
    const char16_t* const end = text + length;
    while (c != end && *c == u' ')
        ++c;
    bool negative = false;
    if (c != end && (*c == u'+' || *c == u'-')) {
        negative = *c == u'-';
        ++c;
    }

    // Up to 19 significant digits go into w (they fit in 64 bits); value = w * 10^scale,
    // give or take the digits dropped beyond them.
    const char16_t* const mantissa = c;
    std::uint64_t w = 0;
    int kept = 0;
    long scale = 0;
    bool droppedNonZero = false;
    bool any = false;
    for (; c != end; ++c) {
        const unsigned d = DigitOf(*c);
        if (d > 9)
            break;
        any = true;
        if (kept < 19) {
            if (kept || d) {
                w = w * 10 + d;
                ++kept;
            }
        } else {
            ++scale;
            droppedNonZero |= d != 0;
        }
    }
    if (c != end && *c == decimalSeparator) {
        any = true;
        for (++c; c != end; ++c) {
            const unsigned d = DigitOf(*c);
            if (d > 9)
                break;
            if (kept < 19) {
                if (kept || d) {
                    w = w * 10 + d;
                    ++kept;
                }
                --scale;
            } else {
                droppedNonZero |= d != 0;
            }
        }
    }
    if (!any)
        return false;
    const char16_t* const mantissaEnd = c;

    int exponent = 0;
    if (c != end && (*c == u'E' || *c == u'e')) {
        ++c;
        bool exponentNegative = false;
        if (c != end && (*c == u'+' || *c == u'-')) {
            exponentNegative = *c == u'-';
            ++c;
        }
        // Digits stop counting once the exponent reaches 500; one left over fails below.
        for (; c != end && exponent < 500; ++c) {
            const unsigned d = DigitOf(*c);
            if (d > 9)
                break;
            exponent = exponent * 10 + static_cast<int>(d);
        }
        if (exponentNegative)
            exponent = -exponent;
    }
    while (c != end && *c == u' ')
        ++c;
    if (c != end)
        return false;

    if (w == 0) {
        value = MakeExtended(0, 0, negative);
        return true;
    }
    const long q = scale + exponent;
    // w has `kept` digits, so w * 10^q lies in [10^(q+kept-1), 10^(q+kept)).
    if (q + kept - 1 > 4932)
        return false; // above 10^4933, beyond the largest extended
    if (q + kept < -4951) {
        value = MakeExtended(0, 0, negative); // below half the smallest denormal
        return true;
    }

    Extended v;
    bool decided = false;
    if (!droppedNonZero) {
        if (q >= 0 && q < 20 && w <= ~0ull / kPow10U64[q]) {
            // A whole number of up to 64 bits: exact, nothing to round.
            v = Extended::FromUnsigned(w * kPow10U64[q]);
            decided = true;
        } else if (q >= 0 && q <= 27) {
            // Both operands exact: one rounding, the correct one.
            v = Extended::FromUnsigned(w) * kExactPow10.v[q];
            decided = true;
        } else if (q < 0 && q >= -27) {
            v = Extended::FromUnsigned(w) / kExactPow10.v[-q];
            decided = true;
        } else {
            const Scaled r = ScaleByPow10(w, static_cast<int>(q), v);
            if (r == Scaled::Overflow)
                return false;
            decided = r == Scaled::Done;
        }
    } else {
        // The true value lies strictly between w and w + 1 units: both must round alike.
        Extended upper;
        const Scaled r = ScaleByPow10(w, static_cast<int>(q), v);
        if (r == Scaled::Overflow)
            return false;
        if (r == Scaled::Done && ScaleByPow10(w + 1, static_cast<int>(q), upper) == Scaled::Done && SameBits(upper, v))
            decided = true;
    }
    if (!decided && !ExactParse(mantissa, mantissaEnd, decimalSeparator, exponent, w, static_cast<int>(q), v))
        return false;
    value = negative ? -v : v;
    return true;
}

} // namespace plat
