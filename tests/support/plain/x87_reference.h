// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The x87 itself, the reference of the extended type: on x86 only, where long double is
// the x87's 80-bit format. VANTOREL_X87 is 1 there and 0 elsewhere.
#if defined(__x86_64__) || defined(__i386__)
#define VANTOREL_X87 1

#include "extended.h"
#include "extended_hex.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace x87 {

// The x87's memory layout: the significand's 8 bytes, then sign and exponent, little-endian.
inline long double ToLongDouble(plat::Extended v)
{
    unsigned char bytes[sizeof(long double)] = {};
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<unsigned char>(v.Significand() >> (8 * i));
    bytes[8] = static_cast<unsigned char>(v.SignAndExponent());
    bytes[9] = static_cast<unsigned char>(v.SignAndExponent() >> 8);
    long double r;
    std::memcpy(&r, bytes, sizeof r);
    return r;
}

inline plat::Extended FromLongDouble(long double v)
{
    unsigned char bytes[sizeof(long double)];
    std::memcpy(bytes, &v, sizeof bytes);
    std::uint64_t m = 0;
    for (int i = 7; i >= 0; --i)
        m = (m << 8) | bytes[i];
    return plat::Extended::FromBits(static_cast<std::uint16_t>(bytes[8] | (bytes[9] << 8)), m);
}

// The chip's own product and quotient, out of the compiler's reach (no constant folding).
[[gnu::noinline]] inline long double Mul(long double a, long double b) { return a * b; }
[[gnu::noinline]] inline long double Div(long double a, long double b) { return a / b; }

inline plat::Extended Mul(plat::Extended a, plat::Extended b) { return FromLongDouble(Mul(ToLongDouble(a), ToLongDouble(b))); }
inline plat::Extended Div(plat::Extended a, plat::Extended b) { return FromLongDouble(Div(ToLongDouble(a), ToLongDouble(b))); }

// glibc's correctly rounded reading of an ASCII number without a decimal point.
inline plat::Extended Strtold(const std::string& text) { return FromLongDouble(std::strtold(text.c_str(), nullptr)); }

// glibc's 18 significant digits of |v| (finite, non-zero) and the exponent of the first.
inline void Digits18(plat::Extended v, std::uint64_t& digits, int& exponent)
{
    char text[64];
    // A pseudo-denormal as the smallest normals' pattern of the same value, which glibc prints.
    const std::uint16_t biased = v.BiasedExponent() == 0 && (v.Significand() >> 63) ? 1 : v.BiasedExponent();
    std::snprintf(text, sizeof text, "%.17Le", ToLongDouble(plat::MakeExtended(biased, v.Significand())));
    digits = 0;
    const char* c = text;
    for (; *c && *c != 'e'; ++c) // the point follows the C library's locale
        if (*c >= '0' && *c <= '9')
            digits = digits * 10 + static_cast<unsigned>(*c - '0');
    exponent = *c ? std::atoi(c + 1) : 0;
}

// The extended type's bits against the chip's.
inline bool SameBits(plat::Extended a, long double b) { return plat::SameBits(a, FromLongDouble(b)); }

using bits::Hex;

} // namespace x87

#else
#define VANTOREL_X87 0
#endif
