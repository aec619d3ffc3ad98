// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "numbertext.h"

#include "bignum.h"
#include "pow10_table.h"
#include "wide.h"

#include <bit>
#include <cstring>
#include <string>

namespace plat {

namespace {

using detail::BigInt;
using wide::U128;

constexpr std::uint64_t kTen17 = 100000000000000000ULL;
constexpr std::uint64_t kTen18 = 1000000000000000000ULL;
constexpr int kExponentBias = 16383;
constexpr std::uint64_t kIntegerBit = 1ULL << 63;

// ---------------------------------------------------------------------------------
// A value's fields: 64-bit significand with an explicit integer bit, biased exponent, sign.

struct Bits {
    std::uint64_t significand;
    std::uint16_t exponent; // biased
    bool negative;
};

Bits BitsOf(Extended v) { return {v.Significand(), v.BiasedExponent(), v.Negative()}; }

enum class Kind { Zero, Denormal, Normal, Infinite, NotANumber };

Kind KindOf(const Bits& b)
{
    if (b.exponent == 0x7FFF)
        return b.significand == kIntegerBit ? Kind::Infinite : Kind::NotANumber;
    if (b.exponent == 0) {
        if (b.significand == 0)
            return Kind::Zero;
        // A pseudo-denormal (integer bit set) is worth as much as the smallest normals.
        return (b.significand & kIntegerBit) ? Kind::Normal : Kind::Denormal;
    }
    // An unnormal (integer bit clear) is an invalid operand on the x87.
    return (b.significand & kIntegerBit) ? Kind::Normal : Kind::NotANumber;
}

// ---------------------------------------------------------------------------------
// Powers of ten as 128-bit significands: 10^q ~ t * 2^exp2. Exact for 0 <= q < 56; else
// within 2 units of the last place.

struct Pow10 {
    U128 t;
    int exp2;
    bool exact;
};

Pow10 Pow10Of(int q)
{
    int l = q % pow10::kStep;
    if (l < 0)
        l += pow10::kStep;
    const int h = (q - l) / pow10::kStep;
    const pow10::Entry& low = pow10::kLow[l];
    if (h == 0)
        return {{low.hi, low.lo}, low.exp2, true};
    const pow10::Entry& high = pow10::kHigh[h - pow10::kMinHigh];
    // Top 128 bits of the 256-bit product, truncated.
    const U128 p00 = wide::Mul64(high.lo, low.lo);
    const U128 p01 = wide::Mul64(high.lo, low.hi);
    const U128 p10 = wide::Mul64(high.hi, low.lo);
    const U128 p11 = wide::Mul64(high.hi, low.hi);
    const U128 t1 = wide::Add(wide::Add({0, p00.hi}, {0, p01.lo}), {0, p10.lo});
    const U128 t2 = wide::Add(wide::Add({0, t1.hi}, {0, p01.hi}), wide::Add({0, p10.hi}, {0, p11.lo}));
    std::uint64_t r3 = p11.hi + t2.hi;
    std::uint64_t r2 = t2.lo;
    const std::uint64_t r1 = t1.lo;
    int exp2 = high.exp2 + low.exp2 + 128;
    if (!(r3 >> 63)) {
        r3 = (r3 << 1) | (r2 >> 63);
        r2 = (r2 << 1) | (r1 >> 63);
        --exp2;
    }
    return {{r3, r2}, exp2, false};
}

// m (64 bits) times t (128 bits) as three 64-bit words, most significant first.
struct Product192 {
    std::uint64_t w2, w1, w0;
};

inline Product192 Multiply(std::uint64_t m, U128 t)
{
    const U128 lo = wide::Mul64(m, t.lo);
    const U128 hi = wide::Mul64(m, t.hi);
    const U128 mid = wide::Add({0, lo.hi}, {0, hi.lo});
    return {hi.hi + mid.hi, mid.lo, lo.lo};
}

// Error bound of an inexact product in units of its lowest bit (the power is within 2
// units, the multiplier below 2^64, and one normalising shift doubles it), with margin: 2^67.
constexpr U128 kProductError = {8, 0};
constexpr U128 kHalf = {1ull << 63, 0};

// ---------------------------------------------------------------------------------
// Parsing.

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
    if (biased >= 0x7FFF)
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
constexpr int kMaxGridExp = 0x7FFE - kExponentBias - 63;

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

// ---------------------------------------------------------------------------------
// Formatting.

// Round-to-nearest-even 18 digits of m * 2^e (m with its top bit set). Returns false when
// the approximation cannot decide: digits then holds the digits rounded down, and the
// value lies too near their midpoint with the next for the approximation to tell.
bool FastDecimal18(std::uint64_t m, int e, std::uint64_t& digits, int& exponent10)
{
    const std::int64_t e2 = e + 63;
    int k = static_cast<int>((e2 * pow10::kLog10Of2) >> pow10::kLog10Of2Shift);
    int tooManyAt = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int q = 17 - k;
        const Pow10 p = Pow10Of(q);
        const Product192 x = Multiply(m, p.t);
        // m * 2^e * 10^q ~ x / 2^s, with 1 to 63 fraction bits in w2 over the whole range
        const int s = -(e + p.exp2);
        const int fracHighBits = s - 128;
        const std::uint64_t integer = x.w2 >> fracHighBits;
        if (integer >= kTen18) {
            tooManyAt = k++;
            continue;
        }
        if (integer < kTen17) {
            --k;
            continue;
        }
        const std::uint64_t fracHigh = x.w2 & ((std::uint64_t(1) << fracHighBits) - 1);
        const std::uint64_t halfBit = std::uint64_t(1) << (fracHighBits - 1);
        const U128 fracLow = {x.w1, x.w0};
        digits = integer;
        exponent10 = k;
        bool up;
        if (p.exact) {
            up = fracHigh > halfBit || (fracHigh == halfBit && (fracLow != U128{} || (integer & 1)));
        } else {
            if (fracHigh == halfBit && wide::LessEqual(fracLow, kProductError))
                return false;
            if (fracHigh == halfBit - 1 && wide::LessEqual(wide::Sub({}, kProductError), fracLow))
                return false;
            up = fracHigh >= halfBit;
        }
        digits += up;
        if (digits == kTen18) {
            digits = kTen17;
            ++exponent10;
        }
        return true;
    }
    // Ten to the power k + 1 lies within the error of the value: 18 nines or the next power.
    digits = kTen18 - 1;
    exponent10 = tooManyAt;
    return false;
}

// Whether m * 2^e rounds up from digits * 10^(exponent10 - 17) at 18 digits: above the
// midpoint with the next, or on it with odd digits. Exact.
bool ExactRoundsUp(std::uint64_t m, int e, std::uint64_t digits, int exponent10)
{
    // m * 2^e against (2 * digits + 1) * 5^p * 2^(p - 1), p = exponent10 - 17.
    const int p = exponent10 - 17;
    BigInt value(m);
    BigInt midpoint(U128{digits >> 63, (digits << 1) | 1});
    if (p >= 0)
        midpoint.MulPow5(p);
    else
        value.MulPow5(-p);
    const int shift = e - (p - 1);
    if (shift >= 0)
        value.ShiftLeft(shift);
    else
        midpoint.ShiftLeft(-shift);
    const int c = Compare(value, midpoint);
    return c > 0 || (c == 0 && (digits & 1));
}

// Writes the decimal digits of n (n > 0) into out, returns their count.
int WriteDigits(std::uint64_t n, char* out)
{
    char tmp[20];
    int len = 0;
    while (n) {
        tmp[len++] = static_cast<char>('0' + n % 10);
        n /= 10;
    }
    for (int i = 0; i < len; ++i)
        out[i] = tmp[len - 1 - i];
    return len;
}

constexpr auto kDigitPairs = [] {
    struct {
        char c[200];
    } t{};
    for (int i = 0; i < 100; ++i) {
        t.c[2 * i] = static_cast<char>('0' + i / 10);
        t.c[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return t;
}();

inline void WritePair(char* out, std::uint32_t v) { std::memcpy(out, kDigitPairs.c + 2 * v, 2); }

// The 15 digits of n in [1e14, 1e15), two at a time: short dependency chains.
void Write15Digits(std::uint64_t n, char* out)
{
    const auto high = static_cast<std::uint32_t>(n / 100000000); // 7 digits
    const auto low = static_cast<std::uint32_t>(n % 100000000); // 8 digits
    out[0] = static_cast<char>('0' + high / 1000000);
    const std::uint32_t h = high % 1000000;
    WritePair(out + 1, h / 10000);
    WritePair(out + 3, h / 100 % 100);
    WritePair(out + 5, h % 100);
    const std::uint32_t l1 = low / 10000;
    const std::uint32_t l2 = low % 10000;
    WritePair(out + 7, l1 / 100);
    WritePair(out + 9, l1 % 100);
    WritePair(out + 11, l2 / 100);
    WritePair(out + 13, l2 % 100);
}

std::size_t WriteSpecial(const Bits& b, Kind kind, char16_t* out)
{
    const char* text = kind == Kind::Infinite ? (b.negative ? "-INF" : "INF") : "NAN";
    std::size_t n = 0;
    for (; text[n]; ++n)
        out[n] = static_cast<char16_t>(text[n]);
    return n;
}

constexpr std::uint64_t kPow10U64[20] = {
    1ULL,
    10ULL,
    100ULL,
    1000ULL,
    10000ULL,
    100000ULL,
    1000000ULL,
    10000000ULL,
    100000000ULL,
    1000000000ULL,
    10000000000ULL,
    100000000000ULL,
    1000000000000ULL,
    10000000000000ULL,
    100000000000000ULL,
    1000000000000000ULL,
    10000000000000000ULL,
    100000000000000000ULL,
    1000000000000000000ULL,
    10000000000000000000ULL,
};

} // namespace

// -------------------------------------------------------------------------------------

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

Decimal18 ToDecimal18(Extended value)
{
    const Bits b = BitsOf(value);
    Decimal18 r;
    r.negative = b.negative;
    const Kind kind = KindOf(b);
    if (kind == Kind::Zero || kind == Kind::Infinite || kind == Kind::NotANumber)
        return r;
    std::uint64_t m = b.significand;
    int e = (b.exponent == 0 ? 1 : b.exponent) - kExponentBias - 63;
    if (kind == Kind::Denormal) {
        const int lz = std::countl_zero(m);
        m <<= lz;
        e -= lz;
    }
    if (!FastDecimal18(m, e, r.digits, r.exponent) && ExactRoundsUp(m, e, r.digits, r.exponent)) {
        if (++r.digits == kTen18) {
            r.digits = kTen17;
            ++r.exponent;
        }
    }
    return r;
}

std::size_t FormatGeneral(Extended value, char16_t decimalSeparator, char16_t* out)
{
    const Bits b = BitsOf(value);
    const Kind kind = KindOf(b);
    if (kind == Kind::Infinite || kind == Kind::NotANumber)
        return WriteSpecial(b, kind, out);
    if (kind == Kind::Zero || kind == Kind::Denormal) {
        out[0] = u'0';
        return 1;
    }
    const Decimal18 d = ToDecimal18(value);
    // 15 digits, a 16th digit of 5 or more rounding up.
    std::uint64_t digits = (d.digits + 500) / 1000;
    int exponent = d.exponent + 1; // value = 0.d1d2... * 10^exponent
    if (digits == 1000000000000000ULL) {
        digits /= 10;
        ++exponent;
    }
    char text[15];
    Write15Digits(digits, text);
    int count = 15;
    while (text[count - 1] == '0')
        --count;

    std::size_t n = 0;
    if (b.negative)
        out[n++] = u'-';
    if (exponent > 15 || exponent < -3) {
        out[n++] = static_cast<char16_t>(text[0]);
        if (count > 1) {
            out[n++] = decimalSeparator;
            for (int i = 1; i < count; ++i)
                out[n++] = static_cast<char16_t>(text[i]);
        }
        out[n++] = u'E';
        int shown = exponent - 1;
        if (shown < 0) {
            out[n++] = u'-';
            shown = -shown;
        }
        char e[8];
        const int elen = WriteDigits(static_cast<std::uint64_t>(shown), e);
        if (elen == 0)
            out[n++] = u'0';
        for (int i = 0; i < elen; ++i)
            out[n++] = static_cast<char16_t>(e[i]);
    } else if (exponent <= 0) {
        out[n++] = u'0';
        out[n++] = decimalSeparator; // a non-zero value always has digits here
        for (int i = 0; i < -exponent; ++i)
            out[n++] = u'0';
        for (int i = 0; i < count; ++i)
            out[n++] = static_cast<char16_t>(text[i]);
    } else {
        for (int i = 0; i < exponent; ++i)
            out[n++] = i < count ? static_cast<char16_t>(text[i]) : u'0';
        if (count > exponent) {
            out[n++] = decimalSeparator;
            for (int i = exponent; i < count; ++i)
                out[n++] = static_cast<char16_t>(text[i]);
        }
    }
    return n;
}

std::u16string FormatFixedDecimals(Extended value, int decimals, char16_t decimalSeparator, char16_t thousandSeparator)
{
    const Bits b = BitsOf(value);
    const Kind kind = KindOf(b);
    if (kind == Kind::Infinite || kind == Kind::NotANumber) {
        char16_t buffer[8];
        const std::size_t n = WriteSpecial(b, kind, buffer);
        return std::u16string(buffer, n);
    }
    decimals = decimals < 0 ? 0 : decimals > 18 ? 18 : decimals; // as many as the 18 digits can fill
    const Decimal18 d = ToDecimal18(value);

    // The text is the integer `scaled` followed by `zeros` zeros, with the point placed
    // `decimals` digits from the right: |value| * 10^decimals rounded half away from zero.
    std::uint64_t scaled = 0;
    long zeros = 0;
    if (d.digits != 0) {
        // d.digits has its last digit at 10^(exponent - 17).
        const long drop = static_cast<long>(17 - d.exponent) - decimals;
        if (drop <= 0) {
            scaled = d.digits;
            zeros = -drop;
        } else if (drop <= 18) {
            const std::uint64_t unit = kPow10U64[drop];
            scaled = d.digits / unit + (d.digits % unit >= unit / 2 ? 1 : 0);
        } else {
            scaled = 0; // below a tenth of the last decimal
        }
    }
    char head[24];
    const int headLength = scaled ? WriteDigits(scaled, head) : 0;
    const long total = headLength + (headLength ? zeros : 0);
    auto digitAt = [&](long i) -> char16_t { // i from 0 (most significant) to total - 1
        return i < headLength ? static_cast<char16_t>(head[i]) : u'0';
    };

    std::u16string result;
    const long integerDigits = total > decimals ? total - decimals : 0;
    const bool separated = thousandSeparator != 0;
    result.reserve(static_cast<std::size_t>(integerDigits + integerDigits / 3 + decimals + 4));
    if (b.negative && scaled != 0)
        result += u'-';
    if (integerDigits == 0) {
        result += u'0';
    } else {
        for (long i = 0; i < integerDigits; ++i) {
            if (separated && i > 0 && (integerDigits - i) % 3 == 0)
                result += thousandSeparator;
            result += digitAt(i);
        }
    }
    if (decimals > 0) {
        result += decimalSeparator;
        // Decimal places: positions total - decimals .. total - 1, zeros on the left
        // when the number has fewer digits than that.
        for (long i = total - decimals; i < total; ++i)
            result += i < 0 ? u'0' : digitAt(i);
    }
    return result;
}

} // namespace plat
