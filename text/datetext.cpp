// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "datetext.h"

#include "exceptions.h"
#include "fileline.h"
#include "qutf16.h"

#include <QLocale>
#include <cmath>

namespace plat {

namespace {

// EncodeDateTime divides by this and DecodeDateTime multiplies by it, so both scale the fraction
// alike: 21600000 ms, which is 06:00, stands for 0.25.
constexpr qint64 MSecsPerDay = 86400000;

const QDate& DayZero()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const QDate day(1899, 12, 30);
    return day;
}

[[noreturn]] void BadDate() { throw EConvertError(QStringLiteral("Argument de date incorrect")); }

[[noreturn]] void BadTime() { throw EConvertError(QStringLiteral("Argument d'heure incorrect")); }

// Validity comes first because the year of an invalid date means nothing. Encoding and decoding
// share this test, so both accept the same dates.
bool InRange(const QDate& date) { return date.isValid() && date.year() >= 1 && date.year() <= 9999; }

// The regional forms as the About box core reads them; names from TimeLocaleName's locale.
aboutcore::DateTimeSettings CoreSettings(const TFormatSettings& settings)
{
    aboutcore::DateTimeSettings core;
    core.shortDateFormat = Utf16View(settings.ShortDateFormat);
    core.dateSeparator = std::u16string(1, settings.DateSeparator.unicode());
    core.timeSeparator = std::u16string(1, settings.TimeSeparator.unicode());
    core.timeLeadingZero = settings.TimeLeadingZero;
    core.twelveHourClock = settings.TwelveHourClock;
    core.timeMarkBefore = settings.TimeMarkBefore;
    core.timeAM = Utf16View(settings.TimeAMString);
    core.timePM = Utf16View(settings.TimePMString);
    const QLocale names(settings.TimeLocaleName);
    // Qt counts months from 1 and the core's arrays from 0: month 12 goes to index 11.
    for (int m = 1; m <= 12; ++m) {
        core.monthNames[static_cast<std::size_t>(m - 1)] = names.monthName(m, QLocale::LongFormat).toStdU16String();
        core.shortMonthNames[static_cast<std::size_t>(m - 1)] = names.monthName(m, QLocale::ShortFormat).toStdU16String();
    }
    // Qt's day 1 is Monday, so Monday's names land at index 0 and Sunday's at index 6.
    for (int d = 1; d <= 7; ++d) {
        core.dayNames[static_cast<std::size_t>(d - 1)] = names.dayName(d, QLocale::LongFormat).toStdU16String();
        core.shortDayNames[static_cast<std::size_t>(d - 1)] = names.dayName(d, QLocale::ShortFormat).toStdU16String();
    }
    return core;
}

aboutcore::CivilTime CivilOf(const QDate& date, const QTime& time)
{
    // Milliseconds are left behind here, not rounded: 23:59:59.999 stays 23:59:59 and cannot spill
    // into the next day.
    aboutcore::CivilTime t;
    t.year = date.year();
    t.month = date.month();
    t.day = date.day();
    t.hour = time.hour();
    t.minute = time.minute();
    t.second = time.second();
    return t;
}

} // namespace

TDateTime EncodeDateTime(const QDate& date, const QTime& time)
{
    // The date is tested before the time, so when both are wrong the date's message is the one
    // thrown.
    if (!InRange(date))
        BadDate();
    if (!time.isValid())
        BadTime();
    // Negative before day zero: 29 December 1899 gives -1.
    const double days = static_cast<double>(DayZero().daysTo(date));
    const double fraction = static_cast<double>(time.msecsSinceStartOfDay()) / MSecsPerDay;
    // Before day zero the fraction still counts forwards from midnight.
    return days < 0 ? days - fraction : days + fraction;
}

void DecodeDateTime(TDateTime value, QDate& date, QTime& time)
{
    // Beyond a few million days no date of years 1 to 9999 is possible; checking first
    // keeps the conversions below exact.
    if (!std::isfinite(value) || std::fabs(value) > 4.0e6)
        BadDate();
    // Truncation goes towards zero, which matches the way EncodeDateTime builds negative values:
    // -1.25 splits into day -1 and 0.25, or 06:00. Rounding down would give day -2. Between -1 and
    // 0 the sign is lost, so -0.25 and 0.25 both decode to 30 December 1899 at 06:00.
    double whole = std::trunc(value);
    qint64 msecs = std::llround(std::fabs(value - whole) * MSecsPerDay);
    if (msecs >= MSecsPerDay) {
        // Rounded up to the next midnight: the next calendar day, whatever the sign.
        msecs = 0;
        whole += 1;
    }
    const QDate day = DayZero().addDays(static_cast<qint64>(whole));
    // Tested after the carry, so a value that rounds up from 31 December 9999 into year 10000 is
    // refused too.
    if (!InRange(day))
        BadDate();
    // Both results are written after the last possible throw, so a failed call leaves the caller's
    // variables as they were.
    date = day;
    time = QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs));
}

QString DateTimeToStr(TDateTime value) { return DateTimeToStr(value, FormatSettings()); }

QString DateTimeToStr(TDateTime value, const TFormatSettings& settings)
{
    QDate date;
    QTime time;
    DecodeDateTime(value, date, time);
    // Milliseconds do not count: a time below one second past midnight is midnight.
    return ToQString(aboutcore::DateTimeText(CivilOf(date, time), CoreSettings(settings)));
}

std::optional<std::uint32_t> PackDosDateTime(const QDate& date, const QTime& time)
{
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return aboutcore::PackDosDateTime(CivilOf(date, time));
}

std::optional<std::uint32_t> PackDosDateTime(const QDateTime& local)
{
    if (!local.isValid())
        return std::nullopt;
    // The fields are taken as the QDateTime holds them, with no change of time zone.
    return PackDosDateTime(local.date(), local.time());
}

TDateTime FileDateToDateTime(std::uint32_t packed)
{
    // The unpacked fields may be out of range, hence the two checks before Qt's types are built.
    // For example 0x5D9021D6 unpacks to 16/12/2026 04:14:44.
    const aboutcore::CivilTime t = aboutcore::DosFields(packed);
    if (!aboutcore::IsValidDate(t))
        BadDate();
    if (!aboutcore::IsValidTime(t))
        BadTime();
    return EncodeDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second));
}

} // namespace plat
