// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The converter's UTF-8 on every boundary of the encoding: the last and first code point
// of each length, the surrogates, the end of Unicode, overlong and cut sequences. A byte
// that starts no valid sequence reads as U+FFFD, and reading resumes at the next byte.
#include "utf16.h"
#include "utf8.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace {

using namespace std::literals;

using fixture::Utf16;

std::string Bytes(std::string_view bytes)
{
    std::string out;
    char hex[4];
    for (unsigned char b : bytes) {
        std::snprintf(hex, sizeof hex, "%02X ", b);
        out += hex;
    }
    return out;
}

std::string Units(std::u16string_view units)
{
    std::string out;
    char hex[8];
    for (char16_t u : units) {
        std::snprintf(hex, sizeof hex, "%04X ", static_cast<unsigned>(u));
        out += hex;
    }
    return out;
}

struct Utf8Case {
    std::string_view bytes;
    std::u32string_view codePoints;
};

// Valid sequences (which encode back to the same bytes) and invalid ones, by boundary.
constexpr Utf8Case kCases[] = {
    {"\x00"sv, U"\x00"sv},
    {"\x7F", U"\x7F"},
    {"\xC2\x80", U"\x80"},
    {"\xDF\xBF", U"\x7FF"},
    {"\xE0\xA0\x80", U"\x800"},
    {"\xED\x9F\xBF", U"\xD7FF"},
    {"\xEE\x80\x80", U"\xE000"},
    {"\xEF\xBF\xBD", U"\xFFFD"},
    {"\xEF\xBF\xBF", U"\xFFFF"},
    {"\xF0\x90\x80\x80", U"\x10000"},
    {"\xF4\x8F\xBF\xBF", U"\x10FFFF"},
    {"a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z", U"a\xE9\x20AC\x1F600z"},
    // Overlong forms: the shortest form is the only one.
    {"\xC0\x80", U"\xFFFD\xFFFD"},
    {"\xC1\xBF", U"\xFFFD\xFFFD"},
    {"\xE0\x9F\xBF", U"\xFFFD\xFFFD\xFFFD"},
    {"\xF0\x8F\xBF\xBF", U"\xFFFD\xFFFD\xFFFD\xFFFD"},
    // The surrogates are no code points.
    {"\xED\xA0\x80", U"\xFFFD\xFFFD\xFFFD"},
    {"\xED\xAF\xBF\xED\xB0\x80", U"\xFFFD\xFFFD\xFFFD\xFFFD\xFFFD\xFFFD"},
    {"\xED\xBF\xBF", U"\xFFFD\xFFFD\xFFFD"},
    // Beyond U+10FFFF, and leads of five bytes or more.
    {"\xF4\x90\x80\x80", U"\xFFFD\xFFFD\xFFFD\xFFFD"},
    {"\xF7\xBF\xBF\xBF", U"\xFFFD\xFFFD\xFFFD\xFFFD"},
    {"\xF8\x90\x80\x80", U"\xFFFD\xFFFD\xFFFD\xFFFD"},
    {"\xFF", U"\xFFFD"},
    // A continuation byte alone, a lead without its continuations, one cut by an ASCII byte.
    {"\x80", U"\xFFFD"},
    {"\xBF"
     "1",
     U"\xFFFD"
     "1"},
    {"\xC3", U"\xFFFD"},
    {"\xE2\x82"
     "1",
     U"\xFFFD\xFFFD"
     "1"},
    {"\xF0\x9F\x98", U"\xFFFD\xFFFD\xFFFD"},
    {"\xC3\xC3\xA9", U"\xFFFD\xE9"}, // a lead where a continuation should be
};

TEST(Utf8, DecodesEveryBoundary)
{
    for (const Utf8Case& c : kCases) {
        const std::u16string expected = Utf16(c.codePoints);
        const std::u16string decoded = vconvert::FromUtf8(c.bytes);
        EXPECT_EQ(decoded, expected) << Bytes(c.bytes) << "gives " << Units(decoded) << "expected " << Units(expected);
    }
}

TEST(Utf8, EncodesBackWhatItDecodes)
{
    for (const Utf8Case& c : kCases) {
        if (c.codePoints.find(U'\xFFFD') != std::u32string_view::npos && c.bytes != "\xEF\xBF\xBD")
            continue; // an invalid sequence
        const std::u16string units = Utf16(c.codePoints);
        EXPECT_EQ(vconvert::ToUtf8(units), c.bytes) << Units(units) << "gives " << Bytes(vconvert::ToUtf8(units));
        char out[64];
        const char* end = vconvert::WriteUtf8(units, out);
        EXPECT_EQ(std::string_view(out, static_cast<std::size_t>(end - out)), c.bytes) << Units(units);
    }
}

// The end of the input cuts a sequence even where the bytes after it would complete it.
TEST(Utf8, TheEndOfTheInputCutsASequence)
{
    for (std::string_view whole : {"\xC3\xA9"sv, "\xE2\x82\xAC"sv, "\xF0\x9F\x98\x80"sv, "\xF4\x8F\xBF\xBF"sv}) {
        for (std::size_t length = 1; length < whole.size(); ++length) {
            const std::u16string decoded = vconvert::FromUtf8(whole.substr(0, length));
            EXPECT_EQ(decoded, std::u16string(length, u'\xFFFD')) << Bytes(whole.substr(0, length)) << "gives " << Units(decoded);
        }
    }
}

// UTF-16 that no UTF-8 gives: a surrogate without its other half is written as U+FFFD.
TEST(Utf8, LoneSurrogatesEncodeAsReplacement)
{
    const struct {
        std::u16string_view units;
        std::string_view bytes;
    } cases[] = {
        {u"\xD800", "\xEF\xBF\xBD"},
        {u"\xDBFF"
         "a",
         "\xEF\xBF\xBD"
         "a"},
        {u"\xDC00", "\xEF\xBF\xBD"},
        {u"\xDFFF", "\xEF\xBF\xBD"},
        {u"\xDC00\xD800", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {u"\xDC00\xDFFF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {u"\xD800\xE000", "\xEF\xBF\xBD\xEE\x80\x80"},
        {u"\xD7FF\xDC00", "\xED\x9F\xBF\xEF\xBF\xBD"},
        {u"\xDBFF\xDFFF", "\xF4\x8F\xBF\xBF"},
        {u"\xD800\xDC00", "\xF0\x90\x80\x80"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vconvert::ToUtf8(c.units), c.bytes) << Units(c.units) << "gives " << Bytes(vconvert::ToUtf8(c.units));
}

// A view that ends in a high surrogate ends there, whatever unit follows it in memory.
TEST(Utf8, AViewEndingInAHighSurrogateReadsNothingPastIt)
{
    const std::u16string_view whole = u"a\xD800\xDC00";
    char out[16];
    for (std::u16string_view view : {whole.substr(0, 2), whole.substr(1, 1)}) {
        const char* end = vconvert::WriteUtf8(view, out);
        const std::string_view written(out, static_cast<std::size_t>(end - out));
        EXPECT_EQ(written, view.size() == 2 ? "a\xEF\xBF\xBD"sv : "\xEF\xBF\xBD"sv) << Units(view) << "gives " << Bytes(written);
        EXPECT_EQ(vconvert::ToUtf8(view), written);
    }
}

} // namespace
