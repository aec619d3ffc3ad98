// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Field parse on any text. The first byte picks the decoding of the rest: even, one byte
// per unit (the digits and letters of the grammar); odd, little-endian pairs (any UTF-16
// unit). Checks, for ',' and '.' as separator:
// - a text that parses has the value glibc's strtold gives its digits and exponent;
// - its general form has at most 15 significant digits and reads back within their rounding;
// - StrToFloat fails exactly when the parse fails, quoting the whole text.
#include "exceptions.h"
#include "floattext.h"
#include "formatsettings.h"
#include "number_text.h"
#include "qutf16.h"
#include "x87_reference.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#if VANTOREL_X87 // glibc's long double is the reference

namespace {

using x87::FromLongDouble;
using x87::ToLongDouble;

[[noreturn]] void Fail(const char* what, const std::u16string& text)
{
    std::fprintf(stderr, "%s: '%s' (%zu units)\n", what, fixture::Ascii(text.substr(0, 200)).c_str(), text.size());
    std::abort();
}

using x87::SameBits;

// The value of a text already known to be valid, through strtold: mantissa digits and
// exponent read off the text without its grammar's checks.
long double Reference(const std::u16string& text, char16_t separator, bool& overflow)
{
    std::size_t i = 0;
    while (text[i] == u' ')
        ++i;
    const bool negative = text[i] == u'-';
    if (text[i] == u'-' || text[i] == u'+')
        ++i;
    std::string digits;
    long after = 0;
    bool fraction = false;
    for (; i < text.size() && (text[i] == separator || (text[i] >= u'0' && text[i] <= u'9')); ++i) {
        if (text[i] == separator) {
            fraction = true;
            continue;
        }
        digits += static_cast<char>(text[i]);
        after += fraction;
    }
    long exponent = 0;
    if (i < text.size() && (text[i] == u'E' || text[i] == u'e')) {
        ++i;
        bool expNegative = false;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
            expNegative = text[i++] == u'-';
        for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
            exponent = exponent * 10 + (text[i] - u'0');
        if (expNegative)
            exponent = -exponent;
    }
    if (digits.empty())
        digits = "0";
    const std::string ascii = digits + "e" + std::to_string(exponent - after);
    const long double v = std::strtold(ascii.c_str(), nullptr);
    overflow = std::isinf(v);
    return negative ? -v : v;
}

int SignificantDigits(const char16_t* text, std::size_t n)
{
    int count = 0;
    bool leading = true;
    for (std::size_t i = 0; i < n && text[i] != u'E'; ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            continue;
        if (leading && text[i] == u'0')
            continue;
        leading = false;
        ++count;
    }
    return count;
}

void Check(const std::u16string& text, char16_t separator)
{
    plat::Extended value;
    const bool ok = fixture::Parse(text, separator, value);
    const long double v = ToLongDouble(value);

    plat::FormatSettings().DecimalSeparator = QChar(separator);
    const QString qtext = plat::ToQString(text);
    try {
        const plat::Extended w = plat::StrToFloat(qtext);
        if (!ok || !plat::SameBits(value, w))
            Fail("StrToFloat accepts what the parse refuses, or differs", text);
    } catch (const plat::EConvertError& e) {
        if (ok)
            Fail("StrToFloat refuses a text that parses", text);
        if (e.Message() != u'\'' + qtext + QStringLiteral("' n'est pas une valeur flottante correcte"))
            Fail("the message does not quote the whole text", text);
    }

    bool overflow = false;
    if (ok) {
        if (!std::isfinite(v))
            Fail("parse gave a non-finite value", text);
        const long double expected = Reference(text, separator, overflow);
        if (overflow || !SameBits(value, expected))
            Fail("parse is not correctly rounded", text);
    } else {
        return;
    }

    char16_t out[40];
    const std::size_t n = plat::FormatGeneral(value, separator, out);
    if (n == 0 || n > 32)
        Fail("general form length", text);
    if (SignificantDigits(out, n) > 15)
        Fail("general form has more than 15 digits", text);
    plat::Extended parsedBack;
    if (!fixture::Parse(std::u16string_view(out, n), separator, parsedBack))
        Fail("general form does not parse", text);
    const long double back = ToLongDouble(parsedBack);
    if (std::fabs(v) < LDBL_MIN) {
        if (back != 0)
            Fail("a value below the normal range is not written 0", text);
        return;
    }
    if (std::fabs(back - v) > std::fabs(v) * 5.01e-15L)
        Fail("general form is not within the rounding of 15 digits", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > 70000)
        return 0;
    std::u16string text;
    if ((data[0] & 1) == 0) {
        for (std::size_t i = 1; i < size; ++i)
            text += static_cast<char16_t>(data[i]);
    } else {
        for (std::size_t i = 1; i + 1 < size; i += 2)
            text += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    }
    if (text.size() > 32767)
        return 0;
    Check(text, u',');
    Check(text, u'.');
    return 0;
}

#else

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }

#endif
