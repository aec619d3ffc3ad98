#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Writes tests/text/floattext_hard_cases.h: numbers that lie closest to a rounding
boundary, where an approximate power of ten is most likely to round the wrong way.

- Texts: 19-digit mantissas w and exponents q (w * 10^q) nearest to the midpoint between
  two neighbouring extended values.
- Values: extended values nearest to the midpoint between two 18-digit decimals.

For each binade the search is a closest-vector problem in a two-dimensional lattice:
x * a / b (mod 1) nearest to 1/2 for x in a range, solved by Lagrange reduction and a
small enumeration around Babai's point.

Run from the repository root:
    python3 scripts/find_hard_cases.py > tests/text/floattext_hard_cases.h
"""
from fractions import Fraction
from math import gcd
import sys

KEEP = 150


def near_half(a, b, lo, hi, window=2):
    """[(dist, x)] for x in [lo, hi] with |x*a/b - n - 1/2| small; dist as a Fraction."""
    a %= b
    if b == 1 or lo > hi:
        return []
    xc = (lo + hi) // 2
    span = max(1, (hi - lo) // 2)
    m = 2 * b
    a2 = (2 * a) % m
    # Residual of x = xc + u: 2*x*a - 2*n*b - b = (u*a2 - n*m) - c.
    c = (b - 2 * xc * a) % m
    if c > m // 2:
        c -= m
    w = max(1, m // (span * span))
    v1, v2 = (w, a2), (0, m)

    def dot(p, q):
        return p[0] * q[0] + p[1] * q[1]

    # Lagrange reduction.
    if dot(v1, v1) > dot(v2, v2):
        v1, v2 = v2, v1
    while True:
        k = round(Fraction(dot(v1, v2), dot(v1, v1)))
        v2 = (v2[0] - k * v1[0], v2[1] - k * v1[1])
        if dot(v2, v2) >= dot(v1, v1):
            break
        v1, v2 = v2, v1
    det = v1[0] * v2[1] - v1[1] * v2[0]
    if det == 0:
        return []
    # Babai: t = (0, c) = y1*v1 + y2*v2.
    y1 = Fraction(-c * v2[0], det)
    y2 = Fraction(c * v1[0], det)
    out = []
    for k1 in range(round(y1) - window, round(y1) + window + 1):
        for k2 in range(round(y2) - window, round(y2) + window + 1):
            p0 = k1 * v1[0] + k2 * v2[0]
            p1 = k1 * v1[1] + k2 * v2[1]
            if p0 % w:
                continue
            x = xc + p0 // w
            if not lo <= x <= hi:
                continue
            r = (2 * x * a - b) % m  # 2*(x*a/b - 1/2) * b mod 2b
            r = min(r, m - r)
            out.append((Fraction(r, m), x))
    return out


def ratio(num_pow2, num_pow10):
    """2^num_pow2 * 10^num_pow10 as (a, b)."""
    a, b = 1, 1
    if num_pow2 >= 0:
        a <<= num_pow2
    else:
        b <<= -num_pow2
    if num_pow10 >= 0:
        a *= 10 ** num_pow10
    else:
        b *= 10 ** -num_pow10
    g = gcd(a, b)
    return a // g, b // g


def texts(step):
    """(distance, w, q): w * 10^q near the midpoint of two extended values."""
    found = []
    for q in list(range(-4951, -27, step)) + list(range(28, 4933, step)):
        # Binades reached by 19-digit mantissas.
        start = 10 ** 18 * Fraction(10) ** q
        lo_b = start.numerator.bit_length() - start.denominator.bit_length() - 1
        for binade in range(lo_b - 1, lo_b + 6):
            if binade < -16382 or binade > 16383:
                continue
            lo = max(10 ** 18, int(-(-(Fraction(2) ** binade / Fraction(10) ** q) // 1)))
            hi = min(10 ** 19 - 1, int((Fraction(2) ** (binade + 1) / Fraction(10) ** q) // 1))
            if (Fraction(hi) * Fraction(10) ** q) >= Fraction(2) ** (binade + 1):
                hi -= 1
            if lo > hi:
                continue
            # Position in units of the last significand bit: w * 10^q / 2^(binade - 63).
            a, b = ratio(63 - binade, q)
            for dist, w in near_half(a, b, lo, hi):
                found.append((dist, w, q))
    return found


def values(step):
    """(distance, biased exponent, significand) near the midpoint of two 18-digit decimals."""
    found = []
    binades = [(be, be - 16383 - 63, 1 << 63, (1 << 64) - 1) for be in range(1, 0x7FFF, step)]
    binades += [(0, -16445, 1 << (j - 1), (1 << j) - 1) for j in range(40, 64)]
    for be, e, mlo, mhi in binades:
        # Decimal exponents k with 10^k <= v < 10^(k+1) inside the binade.
        vlo = Fraction(mlo) * Fraction(2) ** e
        vhi = Fraction(mhi) * Fraction(2) ** e
        k = int((vlo.numerator.bit_length() - vlo.denominator.bit_length()) * 0.30103) - 2
        while Fraction(10) ** (k + 1) <= vlo:
            k += 1
        while Fraction(10) ** k <= vhi:
            q = 17 - k
            lo = max(mlo, int(-(-(Fraction(10) ** k / Fraction(2) ** e) // 1)))
            hi = min(mhi, int((Fraction(10) ** (k + 1) / Fraction(2) ** e) // 1))
            if Fraction(hi) * Fraction(2) ** e >= Fraction(10) ** (k + 1):
                hi -= 1
            a, b = ratio(e, q)
            for dist, m in near_half(a, b, lo, hi):
                found.append((dist, be, m))
            k += 1
    return found


def best(cases):
    seen = set()
    out = []
    for c in sorted(cases):
        if c[1:] in seen:
            continue
        seen.add(c[1:])
        out.append(c)
        if len(out) == KEEP:
            break
    return out


def main():
    step = int(sys.argv[1]) if len(sys.argv) > 1 else 1
    t = best(texts(step))
    v = best(values(step))
    print("#pragma once")
    print("// Generated by scripts/find_hard_cases.py; do not edit.")
    print("// Numbers nearest to a rounding boundary; the comment gives -log2 of the distance")
    print("// to the boundary in units of the last place.")
    print("#include <cstdint>")
    print()
    print("struct HardText {")
    print("    std::uint64_t mantissa;")
    print("    int exponent10;")
    print("};")
    print("inline constexpr HardText kHardTexts[] = {")
    for dist, w, q in sorted(t, key=lambda c: (c[2], c[1])):
        bits = "exact" if dist == 0 else "%.1f" % (-(dist.numerator.bit_length() - dist.denominator.bit_length()))
        print("    {%dULL, %d}, // %s" % (w, q, bits))
    print("};")
    print()
    print("struct HardValue {")
    print("    unsigned biasedExponent;")
    print("    std::uint64_t significand;")
    print("};")
    print("inline constexpr HardValue kHardValues[] = {")
    for dist, be, m in sorted(v, key=lambda c: (c[1], c[2])):
        bits = "exact" if dist == 0 else "%.1f" % (-(dist.numerator.bit_length() - dist.denominator.bit_length()))
        print("    {0x%04x, 0x%016xULL}, // %s" % (be, m, bits))
    print("};")


if __name__ == "__main__":
    main()
