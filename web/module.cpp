// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "module.h"

#include "conversion.h"
#include "messages.h"
#include "numbertext.h"
#include "sizefigure.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#if defined(__wasm__)
#define VANTOREL_EXPORT(name) __attribute__((export_name(#name)))
#else
#define VANTOREL_EXPORT(name)
#endif

namespace {

// The page is French whatever the browser's language, as the window is where no locale is named.
constexpr char16_t kDecimal = u',';
constexpr char16_t kThousands = u'\u202F';

std::array<std::array<char16_t, kVantorelFieldCapacity>, 7> g_slots;
core::Conversion g_last;
// The message quotes the whole bad text, so it holds a field and the fixed words.
std::array<char16_t, kVantorelFieldCapacity + 64> g_message;
int g_messageLength = 0;
// About box texts: a shortened address is never longer than the address.
std::array<char16_t, kVantorelFieldCapacity + 8> g_text;
std::array<char16_t, kVantorelFieldCapacity> g_address;
int g_addressLength = 0;
int g_stage = 0;

int Clamp(int length) { return length < 0 ? 0 : (length > kVantorelFieldCapacity ? kVantorelFieldCapacity : length); }

int Put(std::u16string_view text)
{
    const std::size_t n = text.size() < g_text.size() ? text.size() : g_text.size();
    text.copy(g_text.data(), n);
    return static_cast<int>(n);
}

// The successive forms of an address, as the desktop shortens a path: leading directory
// names become "..." one at a time, then the scheme and host go, then the directory.
// Stage `k` of the address, or false past the last.
bool Stage(std::u16string_view path, int k, std::u16string& out)
{
    auto isSep = [](char16_t c) { return c == u'/' || c == u'\\'; };
    std::size_t driveEnd = 0;
    if (const std::size_t scheme = path.find(u"://"); scheme != std::u16string_view::npos && scheme > 0) {
        driveEnd = scheme + 3;
        while (driveEnd < path.size() && !isSep(path[driveEnd]))
            ++driveEnd;
    }
    std::size_t rootEnd = driveEnd;
    while (rootEnd < path.size() && isSep(path[rootEnd]))
        ++rootEnd;
    struct Part {
        std::u16string_view name, separator;
    };
    std::vector<Part> parts;
    for (std::size_t i = rootEnd; i < path.size();) {
        std::size_t nameEnd = i;
        while (nameEnd < path.size() && !isSep(path[nameEnd]))
            ++nameEnd;
        std::size_t sepEnd = nameEnd;
        while (sepEnd < path.size() && isSep(path[sepEnd]))
            ++sepEnd;
        parts.push_back({path.substr(i, nameEnd - i), path.substr(nameEnd, sepEnd - nameEnd)});
        i = sepEnd;
    }
    if (k == 0) {
        out = path;
        return true;
    }
    if (parts.empty())
        return false;
    const Part last = parts.back();
    parts.pop_back();
    std::u16string fileName(last.name);
    fileName += last.separator;
    const int dirs = static_cast<int>(parts.size());
    const bool hasLead = driveEnd > 0 || rootEnd > driveEnd;
    if (k <= dirs) {
        out = path.substr(0, rootEnd);
        out += u"...";
        out += parts[static_cast<std::size_t>(k - 1)].separator;
        for (int j = k; j < dirs; ++j) {
            out += parts[static_cast<std::size_t>(j)].name;
            out += parts[static_cast<std::size_t>(j)].separator;
        }
        out += fileName;
        return true;
    }
    int next = dirs + 1;
    if (dirs > 0 && hasLead) {
        if (k == next) {
            out = u"...";
            out += parts.back().separator;
            out += fileName;
            return true;
        }
        ++next;
    }
    if (k == next) {
        out = fileName;
        return true;
    }
    return false;
}

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void CivilFromDays(long long z, int& year, int& month, int& day)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

void Two(std::u16string& out, int v)
{
    out += static_cast<char16_t>(u'0' + v / 10);
    out += static_cast<char16_t>(u'0' + v % 10);
}

} // namespace

namespace web {

// The About box's size text, as the desktop's About component writes a file's size.
std::u16string SizeText(std::int32_t size)
{
    const plat::SizeFigure figure = plat::SizeFigureOf(size);
    std::u16string text = plat::FormatFixedDecimals(figure.value, figure.decimals, kDecimal, kThousands);
    text += figure.unit;
    return text;
}

// French short date and long time ("16/12/2026 04:14:44"), the time left out at
// midnight; seconds are even, as a file's time reaches the desktop's About box.
std::u16string DateText(double seconds, int offsetMinutes)
{
    long long local = static_cast<long long>(std::floor(seconds)) - 60LL * offsetMinutes;
    local -= ((local % 2) + 2) % 2;
    long long days = local / 86400;
    long long rest = local % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    int year = 0, month = 0, day = 0;
    CivilFromDays(days, year, month, day);
    std::u16string out;
    Two(out, day);
    out += u'/';
    Two(out, month);
    out += u'/';
    for (int d = 1000; d > 0; d /= 10)
        out += static_cast<char16_t>(u'0' + (year / d) % 10);
    if (rest != 0) {
        out += u' ';
        Two(out, static_cast<int>(rest / 3600));
        out += u':';
        Two(out, static_cast<int>(rest / 60 % 60));
        out += u':';
        Two(out, static_cast<int>(rest % 60));
    }
    return out;
}

} // namespace web

extern "C" {

VANTOREL_EXPORT(vantorel_slot) char16_t* vantorel_slot(int slot)
{
    return slot >= 0 && slot < 7 ? g_slots[static_cast<std::size_t>(slot)].data() : nullptr;
}

VANTOREL_EXPORT(vantorel_slot_capacity) int vantorel_slot_capacity() { return kVantorelFieldCapacity; }

VANTOREL_EXPORT(vantorel_convert)
int vantorel_convert(int unit, int sourceLength, int length1, int length2, int length3, int length4, int length5, int length6)
{
    const int lengths[7] = {sourceLength, length1, length2, length3, length4, length5, length6};
    std::u16string_view texts[7];
    for (int i = 0; i < 7; ++i)
        texts[i] = {g_slots[static_cast<std::size_t>(i)].data(), static_cast<std::size_t>(Clamp(lengths[i]))};
    const core::ConstantTexts constants = {texts[1], texts[2], texts[3], texts[4], texts[5], texts[6]};
    if (unit < 0 || unit >= core::kUnitCount)
        unit = static_cast<int>(core::Unit::LightYear);
    g_last = core::Convert(static_cast<core::Unit>(unit), texts[0], constants, kDecimal);
    const std::u16string message = plat::msg::FailureText(g_last.Message());
    g_messageLength = static_cast<int>(message.copy(g_message.data(), g_message.size()));
    return g_last.writeCount;
}

VANTOREL_EXPORT(vantorel_write_unit) int vantorel_write_unit(int index)
{
    return index >= 0 && index < g_last.writeCount ? static_cast<int>(g_last.writes[static_cast<std::size_t>(index)].target) : -1;
}

VANTOREL_EXPORT(vantorel_write_text) const char16_t* vantorel_write_text(int index)
{
    return index >= 0 && index < g_last.writeCount ? g_last.writes[static_cast<std::size_t>(index)].text : nullptr;
}

VANTOREL_EXPORT(vantorel_write_length) int vantorel_write_length(int index)
{
    return index >= 0 && index < g_last.writeCount ? g_last.writes[static_cast<std::size_t>(index)].length : 0;
}

VANTOREL_EXPORT(vantorel_message) const char16_t* vantorel_message() { return g_message.data(); }
VANTOREL_EXPORT(vantorel_message_length) int vantorel_message_length() { return g_messageLength; }

VANTOREL_EXPORT(vantorel_date_size) int vantorel_date_size(double milliseconds, int offsetMinutes, int size)
{
    std::u16string line = web::DateText(std::floor(milliseconds / 1000), offsetMinutes);
    line += u" (";
    line += web::SizeText(size);
    line += u')';
    return Put(line);
}

VANTOREL_EXPORT(vantorel_shorten_first) int vantorel_shorten_first(int length)
{
    g_addressLength = Clamp(length);
    std::copy_n(g_slots[0].data(), g_addressLength, g_address.data());
    g_stage = 0;
    return Put({g_address.data(), static_cast<std::size_t>(g_addressLength)});
}

VANTOREL_EXPORT(vantorel_shorten_next) int vantorel_shorten_next()
{
    std::u16string out;
    if (!Stage({g_address.data(), static_cast<std::size_t>(g_addressLength)}, g_stage + 1, out))
        return -1;
    ++g_stage;
    return Put(out);
}

VANTOREL_EXPORT(vantorel_text) const char16_t* vantorel_text() { return g_text.data(); }
}
