// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fileline.h"

#include "numbertext.h"
#include "sizefigure.h"

namespace aboutcore {

namespace {

// Turns a last-write time and a size into text, and converts between calendar dates, day counts
// and packed 32-bit date-times. LocalTimeOf makes a CivilTime from seconds, PackDosDateTime
// squeezes one into the packed form, and FileDateTimeText unpacks that, checks it and passes it to
// DateTimeText, where AppendDate interprets the date picture and AppendTime adds the clock. No
// state is kept between calls: settings come in as arguments, and the helpers append to the
// caller's string.
bool IsLeap(long long year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12, as it indexes the table unchecked; IsValidDate tests it before
// calling here.
int DaysInMonth(long long year, int month)
{
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : days[month - 1];
}

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian, any year).
long long DaysFromCivil(long long y, int m, int d)
{
    // Years are counted from March, so the leap day falls at a year's end and January and February
    // belong to the year before.
    y -= m <= 2;
    // Division truncates toward zero, so the 399 makes negative years round down: -1 gives era -1
    // and yoe 399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    // (153 * n + 2) / 5 is the number of days before the n-th month after March: 0, 31, 61 for
    // March, April, May.
    const long long doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Moves the origin from 0000-03-01 to 1970-01-01: for the latter, era is 4 and doe 135080, and
    // 584388 + 135080 - 719468 is 0.
    return era * 146097 + doe - 719468;
}

// Sets the date fields only; the time of day in t is left for the caller.
void CivilFromDays(long long z, CivilTime& t)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    // Leap days are taken out before dividing by 365. On an era's last day, doe 146096, this gives
    // 145999 / 365 = 399; without the last term it would reach 400.
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2 ? 1 : 0));
}

// The decimal figures of value, left-filled with '0' to `width` (a sign counts as a figure).
void Digits(std::u16string& out, long long value, std::size_t width)
{
    char16_t figures[24];
    std::size_t n = 0;
    // Negating in unsigned arithmetic keeps the lowest long long from overflowing.
    unsigned long long magnitude
        = value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    do {
        figures[n++] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        figures[n++] = u'-';
    for (std::size_t i = n; i < width; ++i)
        out += u'0';
    while (n > 0)
        out += figures[--n];
}

std::size_t RunLength(std::u16string_view picture, std::size_t i)
{
    std::size_t n = 1;
    while (i + n < picture.size() && picture[i + n] == picture[i])
        ++n;
    return n;
}

void AppendDate(std::u16string& out, const CivilTime& t, const DateTimeSettings& settings)
{
    const std::u16string_view picture = settings.shortDateFormat;
    // A name only for a month or day that has one.
    const auto name = [](const auto& names, int index) -> std::u16string_view {
        // An index out of range gives no text, as does a name the settings leave empty.
        return index >= 1 && index <= static_cast<int>(names.size())
            ? std::u16string_view(names[static_cast<std::size_t>(index - 1)])
            : std::u16string_view();
    };
    std::size_t i = 0;
    while (i < picture.size()) {
        const char16_t c = picture[i];
        if (c == u'\'') {
            // A quoted literal; '' stands for one quote, inside or outside a literal.
            if (i + 1 < picture.size() && picture[i + 1] == u'\'') {
                out += u'\'';
                i += 2;
                continue;
            }
            // Past the opening quote; a literal that is never closed runs to the end of the
            // picture.
            ++i;
            while (i < picture.size()) {
                if (picture[i] == u'\'') {
                    if (i + 1 < picture.size() && picture[i + 1] == u'\'') {
                        out += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                out += picture[i++];
            }
            continue;
        }
        const std::size_t run = RunLength(picture, i);
        if (c == u'd' || c == u'M') {
            // A longer run is read in pieces: "ddddd" is a day name, then the day number.
            const std::size_t n = run < 4 ? run : 4;
            const int value = c == u'd' ? t.day : t.month;
            if (n <= 2)
                Digits(out, value, n);
            else if (c == u'd')
                out += name(n == 3 ? settings.shortDayNames : settings.dayNames, DayOfWeek(t));
            else
                out += name(n == 3 ? settings.shortMonthNames : settings.monthNames, t.month);
            i += n;
        } else if (c == u'y' && run >= 4) {
            Digits(out, t.year, 4);
            i += 4;
        } else if (c == u'y' && run >= 2) {
            Digits(out, t.year % 100, 2);
            i += 2;
        } else if (c == u'/') {
            out += settings.dateSeparator;
            ++i;
        } else {
            out += c;
            ++i;
        }
    }
}

void AppendTime(std::u16string& out, const CivilTime& t, const DateTimeSettings& settings)
{
    int hour = t.hour;
    std::u16string_view mark;
    if (settings.twelveHourClock) {
        mark = hour < 12 ? settings.timeAM : settings.timePM;
        // Hours 0 and 12 both become 12, and 13 becomes 1; the mark was chosen above from the
        // 24-hour value.
        hour %= 12;
        if (hour == 0)
            hour = 12;
    }
    if (!mark.empty() && settings.timeMarkBefore) {
        out += mark;
        out += u' ';
    }
    Digits(out, hour, settings.timeLeadingZero ? 2 : 1);
    out += settings.timeSeparator;
    Digits(out, t.minute, 2);
    out += settings.timeSeparator;
    Digits(out, t.second, 2);
    if (!mark.empty() && !settings.timeMarkBefore) {
        out += u' ';
        out += mark;
    }
}

} // namespace

bool IsValidDate(const CivilTime& t)
{
    // The month's range comes first, so that DaysInMonth never reads outside its table.
    return t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= DaysInMonth(t.year, t.month);
}

bool IsValidTime(const CivilTime& t)
{
    return t.hour >= 0 && t.hour < 24 && t.minute >= 0 && t.minute < 60 && t.second >= 0 && t.second < 60;
}

int DayOfWeek(const CivilTime& t)
{
    // 1970-01-01 was a Thursday.
    const long long days = DaysFromCivil(t.year, t.month, t.day);
    // Day 0 gives 3 + 1 = 4, Thursday. The added 7 keeps days before 1970 in range: -4 gives 6 + 1
    // = 7, Sunday.
    return static_cast<int>(((days + 3) % 7 + 7) % 7) + 1;
}

CivilTime LocalTimeOf(std::int64_t seconds, int offsetMinutes)
{
    const long long local = seconds - 60LL * offsetMinutes;
    long long days = local / 86400;
    long long rest = local % 86400;
    // Before 1970 the remainder can be negative: -1 second becomes 23:59:59 of day -1.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    CivilTime t;
    CivilFromDays(days, t);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest / 60 % 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

std::optional<std::uint32_t> PackDosDateTime(const CivilTime& t)
{
    if (!IsValidDate(t) || !IsValidTime(t) || t.year < 1980 || t.year > 2107)
        return std::nullopt;
    // The year has seven bits, hence the 1980 to 2107 limit. 14/02/2003 09:05:04 packs as 23, 2,
    // 14 into 0x2E4E and as 9, 5, 2 into 0x48A2, giving 0x2E4E48A2.
    const std::uint32_t date = static_cast<std::uint32_t>(t.year - 1980) << 9 | static_cast<std::uint32_t>(t.month) << 5
        | static_cast<std::uint32_t>(t.day);
    const std::uint32_t clock = static_cast<std::uint32_t>(t.hour) << 11 | static_cast<std::uint32_t>(t.minute) << 5
        | static_cast<std::uint32_t>(t.second / 2);
    return date << 16 | clock;
}

CivilTime DosFields(std::uint32_t packed)
{
    CivilTime t;
    t.day = static_cast<int>(packed >> 16 & 0x1F);
    t.month = static_cast<int>(packed >> 21 & 0x0F);
    t.year = static_cast<int>(packed >> 25) + 1980;
    t.second = static_cast<int>(packed & 0x1F) * 2;
    t.minute = static_cast<int>(packed >> 5 & 0x3F);
    t.hour = static_cast<int>(packed >> 11 & 0x1F);
    return t;
}

std::u16string DateTimeText(const CivilTime& t, const DateTimeSettings& settings)
{
    std::u16string out;
    AppendDate(out, t, settings);
    if (t.hour != 0 || t.minute != 0 || t.second != 0) {
        out += u' ';
        AppendTime(out, t, settings);
    }
    return out;
}

std::u16string FileDateTimeText(std::uint32_t packed, const DateTimeSettings& settings)
{
    const CivilTime t = DosFields(packed);
    // One bad field discards the whole value, so a valid time is not shown beside a replaced date.
    return DateTimeText(IsValidDate(t) && IsValidTime(t) ? t : CivilTime(), settings);
}

std::u16string SizeText(std::int32_t size, const NumberSettings& settings)
{
    const plat::SizeFigure figure = plat::SizeFigureOf(size);
    std::u16string text
        = plat::FormatFixedDecimals(figure.value, figure.decimals, settings.decimalSeparator, settings.thousandSeparator);
    // No blank is added between the number and its unit here.
    text += figure.unit;
    return text;
}

std::u16string FileLine(std::u16string_view dateTime, std::u16string_view size)
{
    std::u16string line(dateTime);
    line += u" (";
    line += size;
    line += u')';
    return line;
}

} // namespace aboutcore
