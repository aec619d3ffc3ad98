// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What parsing and formatting share: powers of ten as 128-bit approximations, their
// products with a 64-bit significand and the error those carry. Seen only by number/.
#include "pow10_table.h"
#include "wide.h"

#include <bit>
#include <cstdint>

namespace plat::detail {

using wide::U128;

inline constexpr std::uint64_t kTen17 = 100000000000000000ULL;
inline constexpr std::uint64_t kTen18 = 1000000000000000000ULL;

inline constexpr std::uint64_t kPow10U64[20] = {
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

// Powers of ten as 128-bit significands: 10^q ~ t * 2^exp2. Exact for 0 <= q < 56; else
// within 2 units of the last place.

struct Pow10 {
    U128 t;
    int exp2;
    bool exact;
};

inline Pow10 Pow10Of(int q)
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
inline constexpr U128 kProductError = {8, 0};
inline constexpr U128 kHalf = {1ull << 63, 0};

} // namespace plat::detail
