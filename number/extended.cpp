// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "extended.h"

#include "wide.h"

#include <bit>
#include <cfenv>

namespace plat {

namespace {

using wide::U128;

// The x87's real indefinite: the NaN an invalid operation gives when no operand is one.
constexpr Extended kIndefinite = Extended::FromBits(0xFFFF, 0xC000000000000000ull);

constexpr std::uint16_t SignBit(bool negative) { return negative ? kSignBit : 0; }
constexpr Extended Zero(bool negative) { return Extended::FromBits(SignBit(negative), 0); }
constexpr Extended Infinity(bool negative) { return Extended::FromBits(SignBit(negative) | kMaxBiasedExponent, kIntegerBit); }

// A finite non-zero value as m * 2^(e - 63) with the top bit of m set.
struct Unpacked {
    std::uint64_t m;
    int e;
};

Unpacked Unpack(Extended v)
{
    // Denormals and pseudo-denormals share the smallest normal exponent.
    const int biased = v.BiasedExponent() == 0 ? 1 : v.BiasedExponent();
    const int lz = std::countl_zero(v.Significand());
    return {v.Significand() << lz, biased - kExponentBias - lz};
}

// The result of an operation with a NaN or a refused operand, or of an invalid one.
Extended NaNResult(Extended a, FloatClass ca, Extended b, FloatClass cb)
{
    if (ca == FloatClass::Unsupported || cb == FloatClass::Unsupported)
        return kIndefinite;
    const auto quiet = [](Extended v) { return Extended::FromBits(v.SignAndExponent(), v.Significand() | kQuietBit); };
    const bool aNaN = IsNaN(ca), bNaN = IsNaN(cb);
    if (aNaN && bNaN) {
        // Two signalling or two quiet NaNs: the larger significand; else the quiet one.
        if (ca != cb)
            return ca == FloatClass::QuietNaN ? a : b;
        if (a.Significand() != b.Significand())
            return quiet(a.Significand() > b.Significand() ? a : b);
        return quiet(a.Negative() ? b : a);
    }
    if (aNaN)
        return quiet(a);
    if (bNaN)
        return quiet(b);
    return kIndefinite;
}

// x (top bit set) times 2^(e - 127), with sticky standing for non-zero bits below x,
// rounded to nearest even on the extended grid: 64 bits for normals, fewer for denormals.
inline Extended Round(bool negative, int e, U128 x, bool sticky)
{
    int biased = e + kExponentBias;
    if (biased <= 0) {
        // Gradual underflow: the denormal grid's last place is that of the smallest normal.
        x = wide::ShiftRightSticky(x, 1 - biased > 128 ? 128 : 1 - biased, sticky);
        biased = 0;
    }
    std::uint64_t significand = x.hi;
    const bool half = (x.lo >> 63) != 0;
    const bool belowHalfNonZero = (x.lo << 1) != 0 || sticky;
    if (half && (belowHalfNonZero || (significand & 1))) {
        if (++significand == 0) {
            significand = kIntegerBit;
            ++biased;
        }
    }
    if (biased == 0 && (significand & kIntegerBit))
        biased = 1; // the largest denormal rounded up to the smallest normal
    if (biased >= kMaxBiasedExponent)
        return Infinity(negative);
    return Extended::FromBits(static_cast<std::uint16_t>(SignBit(negative) | biased), significand);
}

// A normal operand (exponent 1 to 7FFE, integer bit set): the usual case, which needs no
// classification and no normalising.
inline bool Normal(Extended v)
{
    return static_cast<unsigned>(v.BiasedExponent() - 1) < kMaxBiasedExponent - 1u && (v.Significand() & kIntegerBit);
}

// Both operands normal, the usual case: unpacked straight from their fields. Otherwise
// false, and the caller classifies them.
inline bool UnpackNormals(Extended a, Extended b, Unpacked& x, Unpacked& y)
{
    if (!Normal(a) || !Normal(b))
        return false;
    x = {a.Significand(), a.BiasedExponent() - kExponentBias};
    y = {b.Significand(), b.BiasedExponent() - kExponentBias};
    return true;
}

// Operands not both normal, the rare case, out of the usual path: true with the result
// when their classes settle it (a NaN, an infinity or a zero), else false with both
// unpacked.
[[gnu::cold, gnu::noinline]] bool SpecialProduct(Extended a, Extended b, Extended& r, Unpacked& x, Unpacked& y)
{
    const bool negative = a.Negative() != b.Negative();
    const FloatClass ca = ClassOf(a), cb = ClassOf(b);
    if (IsNaN(ca) || IsNaN(cb))
        r = NaNResult(a, ca, b, cb);
    else if (ca == FloatClass::Infinite || cb == FloatClass::Infinite)
        r = ca == FloatClass::Zero || cb == FloatClass::Zero ? kIndefinite : Infinity(negative);
    else if (ca == FloatClass::Zero || cb == FloatClass::Zero)
        r = Zero(negative);
    else {
        x = Unpack(a);
        y = Unpack(b);
        return false;
    }
    return true;
}

[[gnu::cold, gnu::noinline]] bool SpecialQuotient(Extended a, Extended b, Extended& r, Unpacked& x, Unpacked& y)
{
    const bool negative = a.Negative() != b.Negative();
    const FloatClass ca = ClassOf(a), cb = ClassOf(b);
    if (IsNaN(ca) || IsNaN(cb))
        r = NaNResult(a, ca, b, cb);
    else if (ca == FloatClass::Infinite)
        r = cb == FloatClass::Infinite ? kIndefinite : Infinity(negative);
    else if (cb == FloatClass::Infinite)
        r = Zero(negative);
    else if (cb == FloatClass::Zero)
        r = ca == FloatClass::Zero ? kIndefinite : Infinity(negative);
    else if (ca == FloatClass::Zero)
        r = Zero(negative);
    else {
        x = Unpack(a);
        y = Unpack(b);
        return false;
    }
    return true;
}

} // namespace

Extended operator*(Extended a, Extended b)
{
    const bool negative = a.Negative() != b.Negative();
    Unpacked x, y;
    if (!UnpackNormals(a, b, x, y)) {
        Extended special;
        if (SpecialProduct(a, b, special, x, y))
            return special;
    }
    U128 p = wide::Mul64(x.m, y.m); // in [2^126, 2^128)
    int e = x.e + y.e + 1;
    if (!(p.hi >> 63)) {
        p = {(p.hi << 1) | (p.lo >> 63), p.lo << 1};
        --e;
    }
    // The usual case inline: a normal result, rounded at 64 bits.
    const int biased = e + kExponentBias;
    if (biased > 0 && biased < kMaxBiasedExponent - 1) {
        std::uint64_t significand = p.hi;
        if (p.lo > kIntegerBit || (p.lo == kIntegerBit && (significand & 1)))
            if (++significand == 0)
                return Round(negative, e, p, false); // up to the next power of two
        return Extended::FromBits(static_cast<std::uint16_t>(SignBit(negative) | biased), significand);
    }
    return Round(negative, e, p, false);
}

Extended operator/(Extended a, Extended b)
{
    const bool negative = a.Negative() != b.Negative();
    Unpacked x, y;
    if (!UnpackNormals(a, b, x, y)) {
        Extended special;
        if (SpecialQuotient(a, b, special, x, y))
            return special;
    }
    // A 64-bit quotient with its top bit set: x.m * 2^63 / y.m when x.m >= y.m, else x.m * 2^64 / y.m.
    int e = x.e - y.e;
    std::uint64_t rem = 0;
    std::uint64_t q;
    if (x.m >= y.m) {
        q = wide::Div128(x.m >> 1, x.m << 63, y.m, rem);
    } else {
        q = wide::Div128(x.m, 0, y.m, rem);
        --e;
    }
    std::uint64_t below;
    if (e + kExponentBias > 0) {
        // A normal result rounds on the remainder alone: below half, half, above, or exact.
        below = rem == 0 ? 0 : rem < y.m - rem ? 1 : rem == y.m - rem ? kIntegerBit : kIntegerBit | 1;
        return Round(negative, e, {q, below}, false);
    }
    // A denormal rounds further up: the next 64 quotient bits, and the rest as sticky.
    std::uint64_t rest = 0;
    below = rem == 0 ? 0 : wide::Div128(rem, 0, y.m, rest);
    return Round(negative, e, {q, below}, rest != 0);
}

bool operator==(Extended a, Extended b)
{
    const FloatClass ca = ClassOf(a), cb = ClassOf(b);
    if (IsNaN(ca) || IsNaN(cb))
        return false;
    if (ca == FloatClass::Zero || cb == FloatClass::Zero)
        return ca == cb;
    return a.Negative() == b.Negative()
        && (a.BiasedExponent() == 0 ? 1 : a.BiasedExponent()) == (b.BiasedExponent() == 0 ? 1 : b.BiasedExponent())
        && a.Significand() == b.Significand();
}

bool operator<(Extended a, Extended b)
{
    const FloatClass ca = ClassOf(a), cb = ClassOf(b);
    if (IsNaN(ca) || IsNaN(cb) || (ca == FloatClass::Zero && cb == FloatClass::Zero))
        return false;
    const bool an = ca != FloatClass::Zero && a.Negative(), bn = cb != FloatClass::Zero && b.Negative();
    if (an != bn)
        return an;
    // Magnitudes in order: a denormal shares the smallest normal's exponent.
    const auto key = [](Extended v) { return U128{v.BiasedExponent() == 0 ? 1u : v.BiasedExponent(), v.Significand()}; };
    return an ? wide::Less(key(b), key(a)) : wide::Less(key(a), key(b));
}

void SetFPUEnvironment()
{
    std::fesetround(FE_TONEAREST);
#if defined(__x86_64__) || defined(__i386__)
    // Precision control 11 (64-bit significand), rounding 00 (nearest), all exceptions masked.
    std::uint16_t cw = 0x037F;
    __asm__ volatile("fldcw %0" : : "m"(cw));
#endif
    std::feclearexcept(FE_ALL_EXCEPT);
}

} // namespace plat
