// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The converter's number type: the x87's 80-bit extended format (sign, 15-bit biased
// exponent, 64-bit significand with an explicit integer bit) computed with integers,
// so that every machine gives the x87's results bit for bit. Products and quotients
// round to nearest, ties to even, at 64 bits, with the x87's denormals, infinities
// and NaNs (precision control 64 bits, every exception masked).
// Error style of number/: nothing throws; a fault is a returned value (FloatFault, false).
#include <bit>
#include <cstdint>

namespace plat {

// The format's fields: bit 15 of the sign-and-exponent word is the sign, its 15 low bits
// the exponent biased by kExponentBias (0 for zero and the denormals, kMaxBiasedExponent
// for infinities and NaNs); the significand's top bit is the integer bit, set in every
// normal value, and the bit below it marks a quiet NaN.
inline constexpr std::uint16_t kSignBit = 0x8000;
inline constexpr std::uint16_t kMaxBiasedExponent = 0x7FFF;
inline constexpr int kExponentBias = 16383;
inline constexpr std::uint64_t kIntegerBit = 1ull << 63;
inline constexpr std::uint64_t kQuietBit = 1ull << 62;

class Extended {
public:
    constexpr Extended() = default; // +0

    static constexpr Extended FromBits(std::uint16_t signAndExponent, std::uint64_t significand)
    {
        Extended v;
        v.m_signExponent = signAndExponent;
        v.m_significand = significand;
        return v;
    }
    // Exact: every integer of up to 64 bits is an extended value.
    static constexpr Extended FromUnsigned(std::uint64_t n, bool negative = false)
    {
        const std::uint16_t sign = negative ? kSignBit : 0;
        if (n == 0)
            return FromBits(sign, 0);
        const int shift = std::countl_zero(n);
        return FromBits(static_cast<std::uint16_t>((kExponentBias + 63 - shift) | sign), n << shift);
    }
    static constexpr Extended FromInteger(std::int64_t n)
    {
        return n < 0 ? FromUnsigned(0 - static_cast<std::uint64_t>(n), true) : FromUnsigned(static_cast<std::uint64_t>(n));
    }

    constexpr std::uint16_t SignAndExponent() const { return m_signExponent; }
    constexpr std::uint16_t BiasedExponent() const { return m_signExponent & kMaxBiasedExponent; }
    constexpr std::uint64_t Significand() const { return m_significand; }
    constexpr bool Negative() const { return (m_signExponent & kSignBit) != 0; }

    constexpr Extended operator-() const { return FromBits(m_signExponent ^ kSignBit, m_significand); }
    // The x87's masked results: an overflow gives an infinity, an invalid operation the
    // default NaN, an underflow a denormal rounded once.
    friend Extended operator*(Extended a, Extended b);
    friend Extended operator/(Extended a, Extended b);

    // As the x87 compares: a NaN is unordered, -0 equals +0.
    friend bool operator==(Extended a, Extended b);
    friend bool operator<(Extended a, Extended b);
    friend bool operator>(Extended a, Extended b) { return b < a; }
    friend bool operator<=(Extended a, Extended b) { return a < b || a == b; }
    friend bool operator>=(Extended a, Extended b) { return b < a || a == b; }

private:
    std::uint64_t m_significand = 0;
    std::uint16_t m_signExponent = 0;
};

// A value's class as the x87 sees an operand, in this order: the classes from QuietNaN on
// are no number, and compare unordered.
enum class FloatClass : std::uint8_t {
    Zero, // +0 or -0
    Denormal, // exponent 0, integer bit clear
    Normal, // integer bit set; a pseudo-denormal (exponent 0) is worth as much as the smallest normals
    Infinite,
    QuietNaN,
    SignalingNaN,
    Unsupported, // refused as an operand: unnormals, pseudo-infinities and pseudo-NaNs
};

constexpr FloatClass ClassOf(Extended v)
{
    const std::uint16_t e = v.BiasedExponent();
    const std::uint64_t m = v.Significand();
    if (e == kMaxBiasedExponent) {
        if (!(m & kIntegerBit))
            return FloatClass::Unsupported;
        if (m == kIntegerBit)
            return FloatClass::Infinite;
        return (m & kQuietBit) ? FloatClass::QuietNaN : FloatClass::SignalingNaN;
    }
    if (m & kIntegerBit)
        return FloatClass::Normal;
    if (e != 0)
        return FloatClass::Unsupported; // an unnormal
    return m == 0 ? FloatClass::Zero : FloatClass::Denormal;
}

constexpr bool IsNaN(FloatClass c) { return c >= FloatClass::QuietNaN; }
constexpr bool IsFinite(FloatClass c) { return c <= FloatClass::Normal; }

// The same 80 bits.
constexpr bool SameBits(Extended a, Extended b)
{
    return a.SignAndExponent() == b.SignAndExponent() && a.Significand() == b.Significand();
}

// Builds a value from its biased exponent, explicit significand and sign.
constexpr Extended MakeExtended(std::uint16_t biasedExponent, std::uint64_t significand, bool negative = false)
{
    return Extended::FromBits(static_cast<std::uint16_t>((biasedExponent & kMaxBiasedExponent) | (negative ? kSignBit : 0)),
                              significand);
}

// Round to nearest, 64-bit precision, every x87 exception masked (checks are explicit),
// for whatever floating point the platform does besides the converter's numbers.
void SetFPUEnvironment();

enum class FloatFault : std::uint8_t { None, InvalidOp, ZeroDivide, Overflow };

// r = a * b, or the fault the x87 trap would raise (r then holds the masked result).
inline FloatFault CheckedMul(Extended a, Extended b, Extended& r)
{
    r = a * b;
    const FloatClass c = ClassOf(r);
    if (IsFinite(c))
        return FloatFault::None;
    if (IsNaN(c))
        return FloatFault::InvalidOp; // 0 x inf, or a NaN operand
    if (IsFinite(ClassOf(a)) && IsFinite(ClassOf(b)))
        return FloatFault::Overflow;
    return FloatFault::None; // an infinite operand is not an overflow
}

inline FloatFault CheckedDiv(Extended a, Extended b, Extended& r)
{
    const FloatClass cb = ClassOf(b);
    if (cb == FloatClass::Zero) {
        r = Extended{};
        const FloatClass ca = ClassOf(a);
        return ca == FloatClass::Zero || IsNaN(ca) ? FloatFault::InvalidOp : FloatFault::ZeroDivide;
    }
    r = a / b;
    const FloatClass c = ClassOf(r);
    if (IsFinite(c))
        return FloatFault::None;
    if (IsNaN(c))
        return FloatFault::InvalidOp; // inf / inf, or a NaN operand
    if (IsFinite(ClassOf(a)))
        return FloatFault::Overflow;
    return FloatFault::None;
}

} // namespace plat
