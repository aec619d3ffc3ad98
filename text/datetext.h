// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Date-time values as the About box shows them: the day-count value, its text in the
// regional date and time forms, and the packed DOS date-time that file searches report.
#include "formatsettings.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <cstdint>
#include <optional>

namespace plat {

// Days since 30 December 1899; the fraction is the time of day. Before that day the
// whole part counts backwards and the fraction still counts forwards from midnight:
// -1.25 is 29 December 1899 at 06:00.
using TDateTime = double;

// Date and time of day (to the millisecond) as one value. Throws EConvertError
// ("Argument de date incorrect") for an invalid date or one outside years 1 to 9999,
// ("Argument d'heure incorrect") for an invalid time.
TDateTime EncodeDateTime(const QDate& date, const QTime& time);

// The value's calendar date and time of day, rounded to the millisecond. Throws
// EConvertError ("Argument de date incorrect") for a value that is not finite or lies
// outside years 1 to 9999.
void DecodeDateTime(TDateTime value, QDate& date, QTime& time);

// The date in ShortDateFormat, then, unless the time
// of day is midnight to the second, a blank and the long time: hour (two digits when
// TimeLeadingZero), minutes and seconds joined by TimeSeparator, with the AM/PM mark
// before or after on a twelve-hour clock (no mark, and no blank, when the mark text is
// empty). The date picture is read as Qt reads it (d dd ddd dddd, M MM MMM MMMM, yy yyyy,
// quoted literals), except that a '/' outside quotes stands for DateSeparator as in
// Windows pictures, and digits are always ASCII; names come from TimeLocaleName's locale.
// Throws as DecodeDateTime does.
QString DateTimeToStr(TDateTime value);
QString DateTimeToStr(TDateTime value, const TFormatSettings& settings);

// Packed DOS date-time: date in the high word ((year - 1980) << 9 | month << 5 | day),
// time in the low word (hour << 11 | minute << 5 | second / 2). Odd seconds round down;
// milliseconds are dropped. Empty for an invalid date or time, or a year outside 1980 to 2107.
std::optional<std::uint32_t> PackDosDateTime(const QDate& date, const QTime& time);
std::optional<std::uint32_t> PackDosDateTime(const QDateTime& local);

// The value of a packed DOS date-time. Throws EConvertError ("Argument de date incorrect"
// or "Argument d'heure incorrect") when a field is out of range (month 0, day 31 of
// April, hour 24, minute 60, second 60 or more, ...); in particular 0 is not a date.
TDateTime FileDateToDateTime(std::uint32_t packed);

} // namespace plat
