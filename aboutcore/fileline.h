// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The About box's file line: the last write's date-time as the file search reports it (a
// packed DOS date-time of local time, two-second steps, years 1980 to 2107), its text in
// the regional date and time forms, the size text, and the two joined. The settings come
// from the front end: the desktop's environment, the page's French, Windows' locale.
// Errors: none; a time that has no packed form shows as the zero date, 30/12/1899.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace aboutcore {

// The date and time forms, French by default (day and month names apart).
struct DateTimeSettings {
    // Read as d dd ddd dddd, M MM MMM MMMM, yy yyyy, 'quoted literals' ('' a quote); a '/'
    // outside quotes stands for dateSeparator; any other character stands for itself.
    std::u16string shortDateFormat = u"dd/MM/yyyy";
    std::u16string dateSeparator = u"/";
    std::u16string timeSeparator = u":";
    bool timeLeadingZero = true; // "09:05:04" rather than "9:05:04"
    bool twelveHourClock = false;
    bool timeMarkBefore = false; // the AM/PM mark before the time
    std::u16string timeAM, timePM; // no mark (and no blank) when empty
    // January first, Monday first: for the pictures that name them (ddd, dddd, MMM, MMMM);
    // empty unless the front end fills them, as the French picture names none.
    std::array<std::u16string, 12> monthNames, shortMonthNames;
    std::array<std::u16string, 7> dayNames, shortDayNames;
};

// The number forms of the size text.
struct NumberSettings {
    char16_t decimalSeparator = u',';
    char16_t thousandSeparator = u'\u00A0'; // 0 for none
};

// A calendar date (proleptic Gregorian) and a time of day to the second. The default is
// the zero date-time value's: 30 December 1899 at midnight.
struct CivilTime {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0;
};

bool IsValidDate(const CivilTime& t); // a day of its month, any year
bool IsValidTime(const CivilTime& t); // 0-23, 0-59, 0-59
// 1 Monday to 7 Sunday.
int DayOfWeek(const CivilTime& t);

// The local time of an instant, `seconds` since 1970-01-01 UTC, in a zone `offsetMinutes`
// west of UTC (as a browser's Date.getTimezoneOffset gives it).
CivilTime LocalTimeOf(std::int64_t seconds, int offsetMinutes);

// (year - 1980) << 25 | month << 21 | day << 16 | hour << 11 | minute << 5 | second / 2:
// odd seconds round down. Empty for an invalid date or time, or a year outside 1980-2107.
std::optional<std::uint32_t> PackDosDateTime(const CivilTime& t);
// The fields of a packed form as they stand, checked by no one: month 0 or hour 31 come
// out as such.
CivilTime DosFields(std::uint32_t packed);

// The date in shortDateFormat; then, unless the time is midnight, a blank and the long
// time: the hour (two digits with timeLeadingZero), minutes and seconds of two digits,
// joined by timeSeparator, the mark before or after on a twelve-hour clock. Digits are
// ASCII; a year is written as its decimal figures, left-filled with '0' to four for yyyy.
std::u16string DateTimeText(const CivilTime& t, const DateTimeSettings& settings);
// The date-time text of a packed last-write time, as the About box shows it: the zero
// date (midnight, so no time) when a field is out of range, 0 included.
std::u16string FileDateTimeText(std::uint32_t packed, const DateTimeSettings& settings);

// A file's size: the size figure (number/sizefigure.h) in the fixed-decimals form, then its
// unit: 368640 gives "360,0 Ko", -1 "-1,00    o".
std::u16string SizeText(std::int32_t size, const NumberSettings& settings);

// The line itself: "14/02/2003 09:05:04 (46,12 Ko)".
std::u16string FileLine(std::u16string_view dateTime, std::u16string_view size);

} // namespace aboutcore
