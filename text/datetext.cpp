// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "datetext.h"

#include "exceptions.h"

#include <QLocale>
#include <cmath>

namespace plat {

namespace {

// Converts date-time values between a signed day count with a fraction for the time, a QDate and
// QTime pair, and a packed 32-bit DOS word, and prints the day count as text. EncodeDateTime and
// DecodeDateTime undo each other to the millisecond, and the other conversions to or from the day
// count go through them. DateTimeToStr decodes first, then builds the text with FormatDate and
// FormatTime from one set of settings. Packing reports a bad date by an empty result, while the
// other conversions throw EConvertError.
constexpr qint64 MSecsPerDay = 86400000;

const QDate& DayZero()
{
    static const QDate day(1899, 12, 30);
    return day;
}

[[noreturn]] void BadDate() { throw EConvertError(QStringLiteral("Argument de date incorrect")); }

[[noreturn]] void BadTime() { throw EConvertError(QStringLiteral("Argument d'heure incorrect")); }

bool InRange(const QDate& date) { return date.isValid() && date.year() >= 1 && date.year() <= 9999; }

// rightJustified pads but does not cut, so a value wider than width keeps all its digits.
QString Digits(int value, int width) { return QString::number(value).rightJustified(width, u'0'); }

// Length of the run of `c` starting at `i`.
qsizetype RunLength(const QString& picture, qsizetype i)
{
    qsizetype n = 1;
    while (i + n < picture.size() && picture.at(i + n) == picture.at(i))
        ++n;
    return n;
}

QString FormatDate(const QDate& date, const TFormatSettings& settings)
{
    const QString& picture = settings.ShortDateFormat;
    const QLocale names(settings.TimeLocaleName);
    QString out;
    qsizetype i = 0;
    while (i < picture.size()) {
        const QChar c = picture.at(i);
        if (c == u'\'') {
            // Quoted literal; '' stands for one quote, inside or outside a literal.
            if (i + 1 < picture.size() && picture.at(i + 1) == u'\'') {
                out += u'\'';
                i += 2;
                continue;
            }
            ++i;
            // A quote that is never closed runs to the end of the picture, without an error.
            while (i < picture.size()) {
                if (picture.at(i) == u'\'') {
                    if (i + 1 < picture.size() && picture.at(i + 1) == u'\'') {
                        out += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                out += picture.at(i++);
            }
            continue;
        }
        const qsizetype run = RunLength(picture, i);
        if (c == u'd') {
            // A longer run is taken in pieces: five d's give the long day name, then the plain day
            // number on the next pass.
            const qsizetype n = std::min<qsizetype>(run, 4);
            if (n == 1)
                out += QString::number(date.day());
            else if (n == 2)
                out += Digits(date.day(), 2);
            else
                out += names.dayName(date.dayOfWeek(), n == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            i += n;
        } else if (c == u'M') {
            const qsizetype n = std::min<qsizetype>(run, 4);
            if (n == 1)
                out += QString::number(date.month());
            else if (n == 2)
                out += Digits(date.month(), 2);
            else
                out += names.monthName(date.month(), n == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            i += n;
        } else if (c == u'y' && run >= 4) {
            out += Digits(date.year(), 4);
            i += 4;
        } else if (c == u'y' && run >= 2) {
            // A run of three uses two letters here; the third y then stands alone and is copied as
            // text by the last branch. The year 2005 gives "05".
            out += Digits(date.year() % 100, 2);
            i += 2;
        } else if (c == u'/') {
            out += settings.DateSeparator;
            ++i;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

QString FormatTime(const QTime& time, const TFormatSettings& settings)
{
    int hour = time.hour();
    QString mark;
    if (settings.TwelveHourClock) {
        // The mark must be picked before the remainder changes the hour: 0 becomes 12 with the AM
        // text, 12 stays 12 with the PM text, and 15 becomes 3.
        mark = hour < 12 ? settings.TimeAMString : settings.TimePMString;
        hour %= 12;
        if (hour == 0)
            hour = 12;
    }
    QString text = settings.TimeLeadingZero ? Digits(hour, 2) : QString::number(hour);
    text += settings.TimeSeparator;
    text += Digits(time.minute(), 2);
    text += settings.TimeSeparator;
    text += Digits(time.second(), 2);
    if (mark.isEmpty())
        return text;
    return settings.TimeMarkBefore ? mark + u' ' + text : text + u' ' + mark;
}

} // namespace

TDateTime EncodeDateTime(const QDate& date, const QTime& time)
{
    if (!InRange(date))
        BadDate();
    if (!time.isValid())
        BadTime();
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
    // Truncating towards zero leaves the sign on the day part, and fabs makes the rest a forward
    // time: -1.25 gives day -1 and 0.25 * 86400000 = 21600000 ms, which is 06:00.
    double whole = std::trunc(value);
    qint64 msecs = std::llround(std::fabs(value - whole) * MSecsPerDay);
    if (msecs >= MSecsPerDay) {
        // Rounded up to the next midnight: the next calendar day, whatever the sign.
        msecs = 0;
        whole += 1;
    }
    const QDate day = DayZero().addDays(static_cast<qint64>(whole));
    if (!InRange(day))
        BadDate();
    // Both results are written only after the last check, so a throw leaves the caller's variables
    // as they were.
    date = day;
    time = QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs));
}

QString DateTimeToStr(TDateTime value) { return DateTimeToStr(value, FormatSettings()); }

QString DateTimeToStr(TDateTime value, const TFormatSettings& settings)
{
    QDate date;
    QTime time;
    DecodeDateTime(value, date, time);
    QString text = FormatDate(date, settings);
    // Milliseconds do not count: a time below one second past midnight is midnight.
    if (time.hour() != 0 || time.minute() != 0 || time.second() != 0) {
        text += u' ';
        text += FormatTime(time, settings);
    }
    return text;
}

std::optional<std::uint32_t> PackDosDateTime(const QDate& date, const QTime& time)
{
    // The year field has seven bits, so 1980 + 127 = 2107 is the last year that fits.
    if (!date.isValid() || !time.isValid() || date.year() < 1980 || date.year() > 2107)
        return std::nullopt;
    const std::uint32_t day = static_cast<std::uint32_t>(date.year() - 1980) << 9 | static_cast<std::uint32_t>(date.month()) << 5
        | static_cast<std::uint32_t>(date.day());
    // Halving makes the seconds fit five bits: 10:30:45 gives 10 << 11 | 30 << 5 | 22 = 0x53D6.
    const std::uint32_t clock = static_cast<std::uint32_t>(time.hour()) << 11 | static_cast<std::uint32_t>(time.minute()) << 5
        | static_cast<std::uint32_t>(time.second() / 2);
    // For 15 March 2024 the date word is 0x586F, so with that time the result is 0x586F53D6. With
    // the date on top, later moments give larger numbers.
    return day << 16 | clock;
}

// Takes the date and time as the argument carries them, with no time zone conversion.
std::optional<std::uint32_t> PackDosDateTime(const QDateTime& local)
{
    if (!local.isValid())
        return std::nullopt;
    return PackDosDateTime(local.date(), local.time());
}

TDateTime FileDateToDateTime(std::uint32_t packed)
{
    const int day = static_cast<int>(packed >> 16 & 0x1F);
    const int month = static_cast<int>(packed >> 21 & 0x0F);
    const int year = static_cast<int>(packed >> 25) + 1980;
    // Five bits hold up to 31, which doubles to 62, so the time check below is needed. A packed 45
    // comes back as 44.
    const int second = static_cast<int>(packed & 0x1F) * 2;
    const int minute = static_cast<int>(packed >> 5 & 0x3F);
    const int hour = static_cast<int>(packed >> 11 & 0x1F);
    if (!QDate::isValid(year, month, day))
        BadDate();
    if (!QTime::isValid(hour, minute, second))
        BadTime();
    return EncodeDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

} // namespace plat
