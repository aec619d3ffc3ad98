// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The converter's number type and the checked arithmetic that stands in for the
// x87 exception traps: every product and quotient reports the fault the trap would
// have raised, and nothing faults on underflow or denormals.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace plat {

using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64, "Extended must have a 64-bit significand");
static_assert(std::numeric_limits<Extended>::max_exponent == 16384, "Extended must have a 15-bit exponent");

// Round to nearest, 64-bit precision, every x87 exception masked (checks are explicit).
void SetFPUEnvironment();

// Builds a value from its biased exponent, explicit significand and sign.
inline Extended MakeExtended(std::uint16_t biasedExponent, std::uint64_t significand, bool negative = false)
{
    // x87 layout: 64-bit significand with explicit integer bit, then sign and exponent.
    unsigned char bytes[sizeof(Extended)] = {};
    const std::uint16_t se = static_cast<std::uint16_t>(biasedExponent | (negative ? 0x8000 : 0));
    std::memcpy(bytes, &significand, 8);
    std::memcpy(bytes + 8, &se, 2);
    Extended v;
    std::memcpy(&v, bytes, sizeof v);
    return v;
}

enum class FloatFault : std::uint8_t { None, InvalidOp, ZeroDivide, Overflow };

// r = a * b, or the fault the x87 trap would raise (r then holds the masked result).
inline FloatFault CheckedMul(Extended a, Extended b, Extended& r)
{
    r = a * b;
    if (std::isfinite(r))
        return FloatFault::None;
    if (std::isnan(r))
        return FloatFault::InvalidOp; // 0 x inf, or a NaN operand
    if (std::isfinite(a) && std::isfinite(b))
        return FloatFault::Overflow;
    return FloatFault::None; // an infinite operand is not an overflow
}

inline FloatFault CheckedDiv(Extended a, Extended b, Extended& r)
{
    if (b == 0) {
        r = 0;
        return a == 0 || std::isnan(a) ? FloatFault::InvalidOp : FloatFault::ZeroDivide;
    }
    r = a / b;
    if (std::isfinite(r))
        return FloatFault::None;
    if (std::isnan(r))
        return FloatFault::InvalidOp; // inf / inf, or a NaN operand
    if (std::isfinite(a))
        return FloatFault::Overflow;
    return FloatFault::None;
}

} // namespace plat
