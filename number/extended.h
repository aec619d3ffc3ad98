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
        if (n == 0)
            return FromBits(negative ? 0x8000 : 0, 0);
        const int shift = std::countl_zero(n);
        return FromBits(static_cast<std::uint16_t>((16383 + 63 - shift) | (negative ? 0x8000 : 0)), n << shift);
    }
    static constexpr Extended FromInteger(std::int64_t n)
    {
        return n < 0 ? FromUnsigned(0 - static_cast<std::uint64_t>(n), true) : FromUnsigned(static_cast<std::uint64_t>(n));
    }

    constexpr std::uint16_t SignAndExponent() const { return m_signExponent; }
    constexpr std::uint16_t BiasedExponent() const { return m_signExponent & 0x7FFF; }
    constexpr std::uint64_t Significand() const { return m_significand; }
    constexpr bool Negative() const { return (m_signExponent & 0x8000) != 0; }

    // As the x87 classifies an operand. IsNaN also holds for the patterns it refuses as
    // operands (unnormals, pseudo-infinities, pseudo-NaNs): they compare unordered too.
    constexpr bool IsNaN() const
    {
        return BiasedExponent() == 0x7FFF ? m_significand != kIntegerBit
                                          : BiasedExponent() != 0 && !(m_significand & kIntegerBit);
    }
    constexpr bool IsInfinite() const { return BiasedExponent() == 0x7FFF && m_significand == kIntegerBit; }
    constexpr bool IsFinite() const
    {
        return BiasedExponent() == 0 || (BiasedExponent() != 0x7FFF && (m_significand & kIntegerBit));
    }
    constexpr bool IsZero() const { return BiasedExponent() == 0 && m_significand == 0; } // +0 or -0

    constexpr Extended operator-() const { return FromBits(m_signExponent ^ 0x8000, m_significand); }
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
    static constexpr std::uint64_t kIntegerBit = 1ull << 63;
    std::uint64_t m_significand = 0;
    std::uint16_t m_signExponent = 0;
};

// The same 80 bits.
constexpr bool SameBits(Extended a, Extended b)
{
    return a.SignAndExponent() == b.SignAndExponent() && a.Significand() == b.Significand();
}

// Builds a value from its biased exponent, explicit significand and sign.
constexpr Extended MakeExtended(std::uint16_t biasedExponent, std::uint64_t significand, bool negative = false)
{
    return Extended::FromBits(static_cast<std::uint16_t>((biasedExponent & 0x7FFF) | (negative ? 0x8000 : 0)), significand);
}

// Round to nearest, 64-bit precision, every x87 exception masked (checks are explicit),
// for whatever floating point the platform does besides the converter's numbers.
void SetFPUEnvironment();

enum class FloatFault : std::uint8_t { None, InvalidOp, ZeroDivide, Overflow };

// r = a * b, or the fault the x87 trap would raise (r then holds the masked result).
inline FloatFault CheckedMul(Extended a, Extended b, Extended& r)
{
    r = a * b;
    if (r.IsFinite())
        return FloatFault::None;
    if (r.IsNaN())
        return FloatFault::InvalidOp; // 0 x inf, or a NaN operand
    if (a.IsFinite() && b.IsFinite())
        return FloatFault::Overflow;
    return FloatFault::None; // an infinite operand is not an overflow
}

inline FloatFault CheckedDiv(Extended a, Extended b, Extended& r)
{
    if (b.IsZero()) {
        r = Extended{};
        return a.IsZero() || a.IsNaN() ? FloatFault::InvalidOp : FloatFault::ZeroDivide;
    }
    r = a / b;
    if (r.IsFinite())
        return FloatFault::None;
    if (r.IsNaN())
        return FloatFault::InvalidOp; // inf / inf, or a NaN operand
    if (a.IsFinite())
        return FloatFault::Overflow;
    return FloatFault::None;
}

} // namespace plat
