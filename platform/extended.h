#pragma once
// The converter's number type and the checked arithmetic that stands in for the
// x87 exception traps: every product and quotient raises the French error the
// trap would have raised, and nothing raises on underflow or denormals.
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

// Throws EInvalidOp, EZeroDivide or EOverflow as the hardware trap would.
Extended Mul(Extended a, Extended b);
Extended Div(Extended a, Extended b);

} // namespace plat
