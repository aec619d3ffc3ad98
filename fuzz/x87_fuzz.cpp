// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The extended type against the x87 itself. The first byte picks the check:
// 0 mod 3: the product and quotient of two 80-bit patterns (the next 20 bytes, x87 layout);
// 1 mod 3: the parse of a decimal text built from the rest (digits, point, exponent)
//          against glibc's strtold;
// 2 mod 3: the 18 digits of an 80-bit pattern against glibc's %.17Le.
#include "extended.h"
#include "number_text.h"
#include "numbertext.h"
#include "x87_reference.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#if VANTOREL_X87

namespace {

[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

plat::Extended PatternAt(const std::uint8_t* bytes)
{
    std::uint64_t significand = 0;
    for (int i = 7; i >= 0; --i)
        significand = (significand << 8) | bytes[i];
    return plat::Extended::FromBits(static_cast<std::uint16_t>(bytes[8] | (bytes[9] << 8)), significand);
}

void CheckArithmetic(const std::uint8_t* data, std::size_t size)
{
    if (size < 20)
        return;
    const plat::Extended a = PatternAt(data), b = PatternAt(data + 10);
    const plat::Extended product = a * b, expectedProduct = x87::Mul(a, b);
    if (!SameBits(product, expectedProduct))
        Fail(x87::Hex(a) + " * " + x87::Hex(b) + " = " + x87::Hex(product) + ", the x87 gives " + x87::Hex(expectedProduct));
    const plat::Extended quotient = a / b, expectedQuotient = x87::Div(a, b);
    if (!SameBits(quotient, expectedQuotient))
        Fail(x87::Hex(a) + " / " + x87::Hex(b) + " = " + x87::Hex(quotient) + ", the x87 gives " + x87::Hex(expectedQuotient));
}

// Bytes 0 and 1: the exponent, from -5000 to 5000 (plus and minus the text's reach);
// byte 2: where the point goes; the rest: one digit each.
void CheckParse(const std::uint8_t* data, std::size_t size)
{
    if (size < 4 || size > 20000)
        return;
    const int exponent = (data[0] | (data[1] << 8)) % 10001 - 5000;
    std::string digits;
    for (std::size_t i = 3; i < size; ++i)
        digits += static_cast<char>('0' + data[i] % 10);
    const std::size_t point = data[2] % (digits.size() + 1);
    const std::string text = digits.substr(0, point) + "," + digits.substr(point) + "E" + std::to_string(exponent);
    plat::Extended v;
    const bool ok = fixture::Parse(text, u',', v);
    // The exponent reads up to its first value of 500 or more, one digit more fails.
    const std::string e = std::to_string(exponent < 0 ? -exponent : exponent);
    if (e.size() == 4 && std::stoi(e.substr(0, 3)) >= 500) {
        if (ok)
            Fail(text + ": an exponent past its last counted digit parses");
        return;
    }
    const plat::Extended expected
        = x87::Strtold(digits + "e" + std::to_string(exponent - static_cast<long>(digits.size() - point)));
    if (ok != (plat::ClassOf(expected) != plat::FloatClass::Infinite) || (ok && !SameBits(v, expected)))
        Fail(text.substr(0, 200) + ": " + (ok ? x87::Hex(v) : "no number") + ", strtold gives " + x87::Hex(expected));
}

void CheckDigits(const std::uint8_t* data, std::size_t size)
{
    if (size < 10)
        return;
    const plat::Extended v = PatternAt(data);
    if (!IsFinite(plat::ClassOf(v)) || plat::ClassOf(v) == plat::FloatClass::Zero)
        return;
    std::uint64_t digits;
    int exponent;
    x87::Digits18(v, digits, exponent);
    const plat::Decimal18 d = plat::ToDecimal18(v);
    if (d.digits != digits || d.exponent != exponent || d.negative != v.Negative())
        Fail(x87::Hex(v) + ": " + std::to_string(d.digits) + "e" + std::to_string(d.exponent) + ", %.17Le gives "
             + std::to_string(digits) + "e" + std::to_string(exponent));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    plat::SetFPUEnvironment();
    switch (data[0] % 3) {
    case 0:
        CheckArithmetic(data + 1, size - 1);
        break;
    case 1:
        CheckParse(data + 1, size - 1);
        break;
    default:
        CheckDigits(data + 1, size - 1);
        break;
    }
    return 0;
}

#else

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }

#endif
