// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "numbertext.h"

#include "pow10_table.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace plat {

namespace {

using u128 = unsigned __int128;

constexpr std::uint64_t kTen17 = 100000000000000000ULL;
constexpr std::uint64_t kTen18 = 1000000000000000000ULL;
constexpr int kExponentBias = 16383;
constexpr std::uint64_t kIntegerBit = 1ULL << 63;

// ---------------------------------------------------------------------------------
// The x87 extended layout: 64-bit significand with an explicit integer bit, then
// 15 bits of exponent and the sign.

struct Bits {
    std::uint64_t significand;
    std::uint16_t exponent; // biased
    bool negative;
};

Bits BitsOf(Extended v)
{
    unsigned char bytes[sizeof(Extended)];
    std::memcpy(bytes, &v, sizeof bytes);
    Bits b;
    std::uint16_t se;
    std::memcpy(&b.significand, bytes, 8);
    std::memcpy(&se, bytes + 8, 2);
    b.exponent = se & 0x7FFF;
    b.negative = (se & 0x8000) != 0;
    return b;
}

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
    u128 t;
    int exp2;
    bool exact;
};

inline u128 Join(std::uint64_t hi, std::uint64_t lo) { return (u128(hi) << 64) | lo; }

Pow10 Pow10Of(int q)
{
    int l = q % pow10::kStep;
    if (l < 0)
        l += pow10::kStep;
    const int h = (q - l) / pow10::kStep;
    const pow10::Entry& low = pow10::kLow[l];
    if (h == 0)
        return {Join(low.hi, low.lo), low.exp2, true};
    const pow10::Entry& high = pow10::kHigh[h - pow10::kMinHigh];
    // Top 128 bits of the 256-bit product, truncated.
    const u128 p00 = u128(high.lo) * low.lo;
    const u128 p01 = u128(high.lo) * low.hi;
    const u128 p10 = u128(high.hi) * low.lo;
    const u128 p11 = u128(high.hi) * low.hi;
    const u128 t1 = (p00 >> 64) + std::uint64_t(p01) + std::uint64_t(p10);
    const u128 t2 = (t1 >> 64) + (p01 >> 64) + (p10 >> 64) + std::uint64_t(p11);
    std::uint64_t r3 = std::uint64_t(p11 >> 64) + std::uint64_t(t2 >> 64);
    std::uint64_t r2 = std::uint64_t(t2);
    const std::uint64_t r1 = std::uint64_t(t1);
    int exp2 = high.exp2 + low.exp2 + 128;
    if (!(r3 >> 63)) {
        r3 = (r3 << 1) | (r2 >> 63);
        r2 = (r2 << 1) | (r1 >> 63);
        --exp2;
    }
    return {Join(r3, r2), exp2, false};
}

// m (64 bits) times t (128 bits) as three 64-bit words, most significant first.
struct Product192 {
    std::uint64_t w2, w1, w0;
};

inline Product192 Multiply(std::uint64_t m, u128 t)
{
    const u128 lo = u128(m) * std::uint64_t(t);
    const u128 hi = u128(m) * std::uint64_t(t >> 64);
    const u128 mid = (lo >> 64) + std::uint64_t(hi);
    return {std::uint64_t(hi >> 64) + std::uint64_t(mid >> 64), std::uint64_t(mid), std::uint64_t(lo)};
}

// Error bound of an inexact product in units of its lowest bit (the power is within 2
// units, the multiplier below 2^64, and one normalising shift doubles it), with margin.
constexpr u128 kProductError = u128(1) << 67;

// ---------------------------------------------------------------------------------
// Parsing.

constexpr long double kExactPow10[28] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
    1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L,
};

enum class Scaled { Done, Overflow, Unsure };

// w * 10^q rounded to nearest extended, through a 128-bit power of ten; Unsure when the
// product is too close to a rounding boundary, out of the table, or the result is denormal.
Scaled ScaleByPow10(std::uint64_t w, int q, Extended& out)
{
    if (q < pow10::kMinExp10 || q > pow10::kMaxExp10)
        return Scaled::Unsure;
    const Pow10 p = Pow10Of(q);
    const int lz = __builtin_clzll(w);
    Product192 x = Multiply(w << lz, p.t);
    int exp2 = p.exp2 - lz + 128; // value = (w2 + (w1:w0) / 2^128) * 2^exp2
    if (!(x.w2 >> 63)) {
        x.w2 = (x.w2 << 1) | (x.w1 >> 63);
        x.w1 = (x.w1 << 1) | (x.w0 >> 63);
        x.w0 <<= 1;
        --exp2;
    }
    std::uint64_t significand = x.w2;
    const u128 rest = Join(x.w1, x.w0);
    const u128 half = u128(1) << 127;
    if (!p.exact && rest - (half - kProductError) <= 2 * kProductError)
        return Scaled::Unsure;
    if (rest > half || (rest == half && (significand & 1))) {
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

// The correctly rounded value of the digits and exponent through glibc, on an ASCII
// text without a decimal point so that the C library's locale plays no part.
bool SlowParse(const char16_t* digits, std::size_t count, char16_t separator, long exponent10, Extended& out)
{
    std::string ascii;
    ascii.reserve(count + 24);
    for (std::size_t i = 0; i < count; ++i)
        if (digits[i] != separator)
            ascii.push_back(static_cast<char>(digits[i]));
    ascii.push_back('e');
    ascii += std::to_string(exponent10);
    const Extended v = std::strtold(ascii.c_str(), nullptr);
    if (std::isinf(v))
        return false;
    out = v;
    return true;
}

inline unsigned DigitOf(char16_t c) { return static_cast<unsigned>(c) - u'0'; }

// ---------------------------------------------------------------------------------
// Formatting.

// Round-to-nearest-even 18 digits of m * 2^e (m with its top bit set), or false when the
// approximation cannot decide.
bool FastDecimal18(std::uint64_t m, int e, std::uint64_t& digits, int& exponent10)
{
    const std::int64_t e2 = e + 63;
    int k = static_cast<int>((e2 * pow10::kLog10Of2) >> pow10::kLog10Of2Shift);
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int q = 17 - k;
        if (q < pow10::kMinExp10 || q > pow10::kMaxExp10)
            return false;
        const Pow10 p = Pow10Of(q);
        const Product192 x = Multiply(m, p.t);
        // m * 2^e * 10^q ~ x / 2^s
        const int s = -(e + p.exp2);
        const int fracHighBits = s - 128;
        if (fracHighBits < 1 || fracHighBits > 63)
            return false;
        const std::uint64_t integer = x.w2 >> fracHighBits;
        if (integer >= kTen18) {
            ++k;
            continue;
        }
        if (integer < kTen17) {
            --k;
            continue;
        }
        const std::uint64_t fracHigh = x.w2 & ((std::uint64_t(1) << fracHighBits) - 1);
        const std::uint64_t halfBit = std::uint64_t(1) << (fracHighBits - 1);
        const u128 fracLow = Join(x.w1, x.w0);
        bool up;
        if (p.exact) {
            up = fracHigh > halfBit || (fracHigh == halfBit && (fracLow != 0 || (integer & 1)));
        } else {
            if (fracHigh == halfBit && fracLow <= kProductError)
                return false;
            if (fracHigh == halfBit - 1 && fracLow >= u128(0) - kProductError)
                return false;
            up = fracHigh >= halfBit;
        }
        digits = integer + up;
        exponent10 = k;
        if (digits == kTen18) {
            digits = kTen17;
            ++exponent10;
        }
        return true;
    }
    return false;
}

// glibc's correctly rounded conversion, for the rare values the approximation leaves open.
void SlowDecimal18(Extended magnitude, std::uint64_t& digits, int& exponent10)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.17Le", magnitude);
    // The decimal point follows the C library's locale: read the digits up to 'e'.
    digits = 0;
    const char* c = text;
    for (; *c && *c != 'e'; ++c)
        if (*c >= '0' && *c <= '9')
            digits = digits * 10 + static_cast<unsigned>(*c - '0');
    exponent10 = *c == 'e' ? static_cast<int>(std::strtol(c + 1, nullptr, 10)) : 0;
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
        value = negative ? -0.0L : 0.0L;
        return true;
    }
    const long q = scale + exponent;
    // w has `kept` digits, so w * 10^q lies in [10^(q+kept-1), 10^(q+kept)).
    if (q + kept - 1 > 4932)
        return false; // above 10^4933, beyond the largest extended
    if (q + kept < -4951) {
        value = negative ? -0.0L : 0.0L; // below half the smallest denormal
        return true;
    }

    Extended v;
    bool decided = false;
    if (!droppedNonZero) {
        if (q >= 0 && q <= 27) {
            // Both operands exact: one rounding, the correct one.
            v = static_cast<Extended>(w) * kExactPow10[q];
            decided = true;
        } else if (q < 0 && q >= -27) {
            v = static_cast<Extended>(w) / kExactPow10[-q];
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
        if (r == Scaled::Done && ScaleByPow10(w + 1, static_cast<int>(q), upper) == Scaled::Done && upper == v)
            decided = true;
    }
    if (!decided) {
        // Exponent of the last digit of the whole mantissa text.
        long digitsAfter = 0;
        bool afterSeparator = false;
        for (const char16_t* d = mantissa; d != mantissaEnd; ++d) {
            if (*d == decimalSeparator)
                afterSeparator = true;
            else if (afterSeparator)
                ++digitsAfter;
        }
        if (!SlowParse(mantissa, static_cast<std::size_t>(mantissaEnd - mantissa), decimalSeparator, exponent - digitsAfter, v))
            return false;
    }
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
        const int lz = __builtin_clzll(m);
        m <<= lz;
        e -= lz;
    }
    if (!FastDecimal18(m, e, r.digits, r.exponent))
        SlowDecimal18(std::fabs(value), r.digits, r.exponent);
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
