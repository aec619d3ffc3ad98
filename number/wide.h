// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Unsigned 128-bit arithmetic on two 64-bit words: the same code on machines with and
// without a 128-bit integer type, 32-bit ones included.
#include <bit>
#include <cstdint>

namespace plat::wide {

struct U128 {
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;
    friend constexpr bool operator==(U128, U128) = default;
};

// a * b, exact, from four 32-bit products: what every machine runs without a 128-bit type.
constexpr U128 Mul64Portable(std::uint64_t a, std::uint64_t b)
{
    const std::uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32, b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t mid = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32), (mid << 32) | (p00 & 0xFFFFFFFFu)};
}

// a * b, exact: one machine multiplication where the compiler has a 128-bit type (the
// hot loops of parsing and formatting run several per value), the portable one elsewhere.
constexpr U128 Mul64(std::uint64_t a, std::uint64_t b)
{
#ifdef __SIZEOF_INT128__
    const unsigned __int128 p = static_cast<unsigned __int128>(a) * b;
    return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
#else
    return Mul64Portable(a, b);
#endif
}

// Sum and difference modulo 2^128.
constexpr U128 Add(U128 a, U128 b)
{
    const std::uint64_t lo = a.lo + b.lo;
    return {a.hi + b.hi + (lo < a.lo ? 1u : 0u), lo};
}
constexpr U128 Sub(U128 a, U128 b) { return {a.hi - b.hi - (a.lo < b.lo ? 1u : 0u), a.lo - b.lo}; }

constexpr bool Less(U128 a, U128 b) { return a.hi < b.hi || (a.hi == b.hi && a.lo < b.lo); }
constexpr bool LessEqual(U128 a, U128 b) { return !Less(b, a); }

// a shifted right by n bits (0 <= n <= 128); sticky gathers whether a bit shifted out was set.
constexpr U128 ShiftRightSticky(U128 a, int n, bool& sticky)
{
    if (n == 0)
        return a;
    if (n >= 128) {
        sticky |= (a.hi | a.lo) != 0;
        return {};
    }
    if (n >= 64) {
        sticky |= a.lo != 0 || (n > 64 && (a.hi << (128 - n)) != 0);
        return {0, a.hi >> (n - 64)};
    }
    sticky |= (a.lo << (64 - n)) != 0;
    return {a.hi >> n, (a.lo >> n) | (a.hi << (64 - n))};
}

// (u1:u0) / v with u1 < v (the quotient fits in 64 bits); rem takes the remainder.
// Knuth's algorithm D on 32-bit digits, as in Hacker's Delight (divlu).
constexpr std::uint64_t Div128Portable(std::uint64_t u1, std::uint64_t u0, std::uint64_t v, std::uint64_t& rem)
{
    constexpr std::uint64_t b = 1ull << 32;
    const int s = std::countl_zero(v);
    if (s) {
        v <<= s;
        u1 = (u1 << s) | (u0 >> (64 - s));
        u0 <<= s;
    }
    const std::uint64_t vn1 = v >> 32, vn0 = v & 0xFFFFFFFFu;
    const std::uint64_t un1 = u0 >> 32, un0 = u0 & 0xFFFFFFFFu;

    std::uint64_t q1 = u1 / vn1;
    std::uint64_t rhat = u1 - q1 * vn1;
    while (q1 >= b || q1 * vn0 > ((rhat << 32) | un1)) {
        --q1;
        rhat += vn1;
        if (rhat >= b)
            break;
    }
    const std::uint64_t un21 = (u1 << 32) + un1 - q1 * v;

    std::uint64_t q0 = un21 / vn1;
    rhat = un21 - q0 * vn1;
    while (q0 >= b || q0 * vn0 > ((rhat << 32) | un0)) {
        --q0;
        rhat += vn1;
        if (rhat >= b)
            break;
    }
    rem = ((un21 << 32) + un0 - q0 * v) >> s;
    return (q1 << 32) | q0;
}

// The same quotient: one instruction on x86-64 (u1 < v, so it cannot fault), the
// portable division elsewhere.
inline std::uint64_t Div128(std::uint64_t u1, std::uint64_t u0, std::uint64_t v, std::uint64_t& rem)
{
#if defined(__x86_64__)
    std::uint64_t q;
    __asm__("divq %4" : "=a"(q), "=d"(rem) : "a"(u0), "d"(u1), "rm"(v));
    return q;
#else
    return Div128Portable(u1, u0, v, rem);
#endif
}

} // namespace plat::wide
