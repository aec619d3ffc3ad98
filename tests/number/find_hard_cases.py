#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Vantorel developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Writes tests/number/numbertext_hard_cases.h: numbers that lie closest to a rounding
boundary, where an approximate power of ten is most likely to round the wrong way, each
with what the x87's long double gives for it, so that the number tests check them on
every machine.

- Texts: 19-digit mantissas w and exponents q (w * 10^q) nearest to the midpoint between
  two neighbouring extended values, and the bits glibc's correctly rounded reading gives.
- Values: extended values nearest to the midpoint between two 18-digit decimals, and the
  18 digits glibc's %.17Le gives, with the 15-digit general text made from them.

For each binade the search is a closest-vector problem in a two-dimensional lattice:
x * a / b (mod 1) nearest to 1/2 for x in a range, solved by Lagrange reduction and a
small enumeration around Babai's point.

The results come from the C library on an x86 machine (where long double is the x87's
80-bit format) and are checked against exact rounding here. The argument searches every
n-th decimal exponent and binary exponent (1, all of them, takes half an hour of one
processor); the tables hold the search of every fifth. Run from the repository root:
    python3 tests/number/find_hard_cases.py 5 > tests/number/numbertext_hard_cases.h
"""
import ctypes
from fractions import Fraction
from math import gcd
from multiprocessing import Pool
import os
import platform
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


def texts_at(q):
    """(distance, w, q): w * 10^q near the midpoint of two extended values, for one q."""
    found = []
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


def best_texts_of(qs):
    return best([c for q in qs for c in texts_at(q)])


def texts(step, pool):
    qs = list(range(-4951, -27, step)) + list(range(28, 4933, step))
    # Each worker keeps the best of its share: what it passes back stays small.
    return [c for part in pool.map(best_texts_of, [qs[i : i + 50] for i in range(0, len(qs), 50)]) for c in part]


def values_in(binade):
    """(distance, biased exponent, significand) near the midpoint of two 18-digit decimals,
    for one binade (biased exponent, exponent of the significand's unit, significand range)."""
    be, e, mlo, mhi = binade
    found = []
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


def best_values_of(binades):
    return best([c for binade in binades for c in values_in(binade)])


def values(step, pool):
    binades = [(be, be - 16383 - 63, 1 << 63, (1 << 64) - 1) for be in range(1, 0x7FFF, step)]
    binades += [(0, -16445, 1 << (j - 1), (1 << j) - 1) for j in range(40, 64)]
    return [c for part in pool.map(best_values_of, [binades[i : i + 200] for i in range(0, len(binades), 200)]) for c in part]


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


class X87:
    """glibc's long double on the x87: its reading of a text and its 18 digits of a value."""

    def __init__(self):
        if platform.machine() not in ("x86_64", "i386", "i686") or ctypes.sizeof(ctypes.c_longdouble) < 10:
            sys.exit("find_hard_cases.py: needs an x86 machine, whose long double is the x87's")
        self.libc = ctypes.CDLL(None)

    def read(self, text):
        """(sign and exponent, significand) of strtold's reading of an ASCII text."""
        buf = (ctypes.c_ubyte * 16)()
        if self.libc.sscanf(text.encode(), b"%Lg", ctypes.byref(buf)) != 1:
            sys.exit("find_hard_cases.py: cannot read " + text)
        raw = bytes(buf)
        return int.from_bytes(raw[8:10], "little"), int.from_bytes(raw[0:8], "little")

    def digits18(self, biased, significand):
        """(18 digits, exponent of the first) of a positive value, as %.17Le prints it."""
        raw = significand.to_bytes(8, "little") + biased.to_bytes(2, "little") + bytes(6)
        value = ctypes.c_longdouble.from_buffer_copy(raw)
        out = ctypes.create_string_buffer(64)
        self.libc.snprintf(out, 64, b"%.17Le", value)
        mantissa, exponent = out.value.decode().split("e")
        return int(mantissa.replace(".", "")), int(exponent)


def round_half_even(x):
    n = x.numerator // x.denominator
    rest = x - n
    return n + (1 if rest > Fraction(1, 2) or (rest == Fraction(1, 2) and n % 2) else 0)


def nearest_extended(x):
    """(biased exponent, significand) of the positive rational x rounded to nearest even."""
    e = x.numerator.bit_length() - x.denominator.bit_length()
    if Fraction(2) ** e > x:
        e -= 1
    e = max(e, 1 - 16383)  # the denormals share the smallest normal's spacing
    m = round_half_even(x / Fraction(2) ** (e - 63))
    if m == 1 << 64:
        m, e = 1 << 63, e + 1
    if e + 16383 >= 0x7FFF:
        return 0x7FFF, 1 << 63
    return (e + 16383 if m >> 63 else 0), m


def exact_digits18(biased, significand):
    x = Fraction(significand) * Fraction(2) ** (max(biased, 1) - 16383 - 63)
    k = int((x.numerator.bit_length() - x.denominator.bit_length()) * 0.30103)
    while Fraction(10) ** k > x:
        k -= 1
    while Fraction(10) ** (k + 1) <= x:
        k += 1
    d = round_half_even(x / Fraction(10) ** (k - 17))
    return (d // 10, k + 1) if d == 10 ** 18 else (d, k)


def general(digits, exponent):
    """The 15-digit general text of a positive normal value from its 18 digits."""
    d15 = (digits + 500) // 1000
    e = exponent + 1  # 0.d1d2... * 10^e
    if d15 == 10 ** 15:
        d15 //= 10
        e += 1
    d = str(d15).rstrip("0")
    if e > 15 or e < -3:
        return d[0] + ("," + d[1:] if len(d) > 1 else "") + "E" + str(e - 1)
    if e <= 0:
        return "0," + "0" * -e + d
    if len(d) <= e:
        return d + "0" * (e - len(d))
    return d[:e] + "," + d[e:]


def main():
    step = int(sys.argv[1]) if len(sys.argv) > 1 else 1
    x87 = X87()
    # The search takes half an hour of one processor: spread over a few.
    with Pool(min(6, os.cpu_count() or 1)) as pool:
        t = best(texts(step, pool))
        v = best(values(step, pool))
    print("// SPDX-FileCopyrightText: 2026 The Vantorel developers")
    print("//")
    print("// SPDX-License-Identifier: GPL-3.0-or-later")
    print()
    print("#pragma once")
    print("// Generated by tests/number/find_hard_cases.py%s; do not edit." % (" %d" % step if step != 1 else ""))
    print("// Numbers nearest to a rounding boundary, with what the x87's long double gives for")
    print("// them; the comment gives -log2 of the distance to the boundary in units of the last place.")
    print("#include <cstdint>")
    print()
    print("// w * 10^q and the bits of its reading.")
    print("struct HardText {")
    print("    std::uint64_t mantissa;")
    print("    int exponent10;")
    print("    std::uint16_t signAndExponent;")
    print("    std::uint64_t significand;")
    print("};")
    print("inline constexpr HardText kHardTexts[] = {")
    for dist, w, q in sorted(t, key=lambda c: (c[2], c[1])):
        bits = "exact" if dist == 0 else "%.1f" % (-(dist.numerator.bit_length() - dist.denominator.bit_length()))
        se, m = x87.read("%de%d" % (w, q))
        if (se, m) != nearest_extended(Fraction(w) * Fraction(10) ** q):
            sys.exit("find_hard_cases.py: the C library and exact rounding differ on %de%d" % (w, q))
        print("    {%dULL, %d, 0x%04x, 0x%016xULL}, // %s" % (w, q, se, m, bits))
    print("};")
    print()
    print("// A positive value, its 18 digits (digits * 10^(exponent10 - 17)) and its general text.")
    print("struct HardValue {")
    print("    std::uint16_t biasedExponent;")
    print("    std::uint64_t significand;")
    print("    std::uint64_t digits;")
    print("    int exponent10;")
    print("    const char* general;")
    print("};")
    print("inline constexpr HardValue kHardValues[] = {")
    for dist, be, m in sorted(v, key=lambda c: (c[1], c[2])):
        bits = "exact" if dist == 0 else "%.1f" % (-(dist.numerator.bit_length() - dist.denominator.bit_length()))
        # A denormal's %.17Le is that of its value; so is a pseudo-denormal's once given exponent 1.
        digits, exponent = x87.digits18(be, m)
        if (digits, exponent) != exact_digits18(be, m):
            sys.exit("find_hard_cases.py: the C library and exact rounding differ on %04x:%016x" % (be, m))
        text = general(digits, exponent) if be else "0"
        print('    {0x%04x, 0x%016xULL, %dULL, %d, "%s"}, // %s' % (be, m, digits, exponent, text, bits))
    print("};")


if __name__ == "__main__":
    main()
