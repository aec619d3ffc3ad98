// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The general and fixed-decimals formats on any 80-bit pattern (the first 10 bytes, x87
// layout). Checks: the general form equals the one built on glibc's correctly rounded 18
// digits; for finite normal values both forms read back within their rounding; patterns
// that are no number on the x87 print as "NAN".
#include "floattext.h"
#include "floattext_reference.h"
#include "number_text.h"
#include "qutf16.h"
#include "x87_reference.h"

#include <QString>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#if VANTOREL_X87 // glibc's long double is the reference

namespace {

[[noreturn]] void Fail(const char* what, const std::uint8_t* bytes, const std::string& detail)
{
    std::fprintf(stderr, "%s:", what);
    for (int i = 9; i >= 0; --i)
        std::fprintf(stderr, " %02x", bytes[i]);
    std::fprintf(stderr, " -> %s\n", detail.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 10)
        return 0;
    std::uint64_t significand = 0;
    for (int i = 7; i >= 0; --i)
        significand = (significand << 8) | data[i];
    const std::uint16_t se = static_cast<std::uint16_t>(data[8] | (data[9] << 8));
    const plat::Extended value = plat::Extended::FromBits(se, significand);
    const long double v = x87::ToLongDouble(value);
    const unsigned exponent = se & 0x7FFF;
    const bool integerBit = significand >> 63;
    // Zero, denormal, normal; pseudo-denormals, unnormals and the 0x7FFF patterns aside.
    const bool canonical = exponent == 0 ? !integerBit : exponent != 0x7FFF && integerBit;
    const bool noNumber = (exponent != 0 && !integerBit) || (exponent == 0x7FFF && significand != 0x8000000000000000ULL);

    char16_t out[40];
    const std::size_t n = plat::FormatGeneral(value, u',', out);
    if (n == 0 || n > 32)
        Fail("general form length", data, std::to_string(n));
    const std::string general = fixture::Ascii(std::u16string_view(out, n));
    if (noNumber && general != "NAN")
        Fail("no number printed as one", data, general);
    if (canonical) {
        const std::string expected = floattext_reference::General(v, ',');
        if (general != expected)
            Fail("general form differs from the reference", data, general + " expected " + expected);
    }
    const bool normal = canonical && exponent != 0;
    if (normal) {
        plat::Extended parsedBack;
        if (!fixture::Parse(std::u16string_view(out, n), u',', parsedBack))
            Fail("general form does not parse", data, general);
        const long double back = x87::ToLongDouble(parsedBack);
        if (std::fabs(back - v) > std::fabs(v) * 5.01e-15L)
            Fail("general form is not within the rounding of 15 digits", data, general);
    }

    for (int decimals = 0; decimals <= 2; ++decimals) {
        const QString fixed = plat::FormatFloatNumber(value, decimals, u',', QChar());
        const QString grouped = plat::FormatFloatNumber(value, decimals, u',', u' ');
        if (QString(grouped).remove(u' ') != fixed)
            Fail("thousands separators change the digits", data, fixed.toStdString());
        if (!canonical || exponent == 0x7FFF)
            continue;
        const qsizetype point = fixed.indexOf(u',');
        if (decimals ? point < 0 || fixed.size() - point - 1 != decimals : point >= 0)
            Fail("wrong count of decimals", data, fixed.left(60).toStdString());
        plat::Extended parsedBack;
        const bool ok = fixture::Parse(plat::Utf16View(fixed), u',', parsedBack);
        const long double back = x87::ToLongDouble(parsedBack);
        // Reduced to 18 digits, the largest values may round beyond the extended range.
        if (!ok) {
            if (std::fabs(v) < 1.189731495357231765e4932L)
                Fail("fixed form does not parse", data, fixed.left(60).toStdString());
            continue;
        }
        const long double tolerance = 0.5L * std::pow(10.0L, -decimals) * (1 + 1e-15L) + std::fabs(v) * 1e-17L;
        if (std::fabs(back - v) > tolerance)
            Fail("fixed form is not within the rounding of its decimals", data, fixed.left(60).toStdString());
    }
    return 0;
}

#else

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }

#endif
