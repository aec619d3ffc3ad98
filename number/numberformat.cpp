// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Formatting: 18 digits rounded to nearest even through a 128-bit power of ten (exactly,
// through big integers, when that cannot decide), then the general and fixed layouts.
#include "bignum.h"
#include "numbertext.h"
#include "numbertext_shared.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

namespace plat {

namespace {

using namespace detail;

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

// An infinity or a NaN.
std::size_t WriteSpecial(Extended v, FloatClass c, char16_t* out)
{
    const char* text = c == FloatClass::Infinite ? (v.Negative() ? "-INF" : "INF") : "NAN";
    std::size_t n = 0;
    for (; text[n]; ++n)
        out[n] = static_cast<char16_t>(text[n]);
    return n;
}

} // namespace

Decimal18 ToDecimal18(Extended value)
{
    Decimal18 r;
    r.negative = value.Negative();
    const FloatClass c = ClassOf(value);
    if (c != FloatClass::Normal && c != FloatClass::Denormal)
        return r;
    std::uint64_t m = value.Significand();
    int e = (value.BiasedExponent() == 0 ? 1 : value.BiasedExponent()) - kExponentBias - 63;
    if (c == FloatClass::Denormal) {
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
    const FloatClass c = ClassOf(value);
    if (!IsFinite(c))
        return WriteSpecial(value, c, out);
    if (c == FloatClass::Zero || c == FloatClass::Denormal) {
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
    if (value.Negative())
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
    const FloatClass c = ClassOf(value);
    if (!IsFinite(c)) {
        char16_t buffer[8];
        const std::size_t n = WriteSpecial(value, c, buffer);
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
    if (value.Negative() && scaled != 0)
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
