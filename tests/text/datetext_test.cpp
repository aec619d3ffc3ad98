// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Date-time values: conversions, their text under regional settings, and the packed DOS form.
#include "datetext.h"
#include "exceptions.h"
#include "formatsettings.h"
#include "locale_env.h"
#include "numtext.h"
#include "text_helpers.h"

#include <gtest/gtest.h>

#include <QStringView>
#include <string>

#include <cmath>
#include <limits>
#include <optional>

using plat::TDateTime;

namespace {

// Readable failure output for texts.
std::string U8(QStringView text) { return text.toString().toStdString(); }

// Fixture for tests that replace plat::FormatSettings(), which the whole test program shares.
// Putting the French settings back after each test keeps one test's locale out of the next.
class DateText : public ::testing::Test {
protected:
    void TearDown() override
    {
        plat::FormatSettings() = plat::FormatSettingsFor(QStringLiteral("fr_FR"), QStringLiteral("fr_FR"));
    }
};

// Arguments left out are zero, so At(2003, 2, 14) is midnight, the value whose text has no time
// part.
TDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return plat::EncodeDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

// ---------------------------------------------------------------- day count

struct DayCase {
    QDate date;
    QTime time;
    TDateTime value;
};

TEST(DateTimeValue, EncodesDaysSinceDayZeroWithTimeAsFraction)
{
    // The fraction is the time of day whatever the sign. For 29/12/1899 06:00 the day is -1 and
    // the time 0.25, written -1.25; plain addition would give -0.75.
    const DayCase cases[] = {
        {QDate(1899, 12, 30), QTime(0, 0), 0.0},
        {QDate(1899, 12, 31), QTime(12, 0), 1.5},
        {QDate(1900, 1, 1), QTime(18, 0), 2.75},
        {QDate(2003, 2, 14), QTime(0, 0), 37666.0},
        {QDate(2003, 2, 14), QTime(6, 0), 37666.25},
        // Before day zero the whole part counts back, the fraction still forwards.
        {QDate(1899, 12, 29), QTime(6, 0), -1.25},
        {QDate(1899, 12, 28), QTime(18, 0), -2.75},
        {QDate(1, 1, 1), QTime(0, 0), -693593.0},
        {QDate(9999, 12, 31), QTime(0, 0), 2958465.0},
    };
    for (const DayCase& c : cases) {
        SCOPED_TRACE((c.date.toString(Qt::ISODate) + u' ' + c.time.toString()).toStdString());
        EXPECT_DOUBLE_EQ(plat::EncodeDateTime(c.date, c.time), c.value);
        QDate date;
        QTime time;
        // Decoding starts from the table's value, not from the encoded result, so opposite errors
        // in the two directions cannot cancel out.
        plat::DecodeDateTime(c.value, date, time);
        EXPECT_EQ(date, c.date);
        EXPECT_EQ(time, c.time);
    }
}

TEST(DateTimeValue, RoundTripsToTheMillisecondThroughQDateTime)
{
    // The hard cases are the last millisecond of a day and the far ends of the calendar. Near
    // 2958465 neighbouring doubles lie about 4.7e-10 apart and a millisecond is about 1.16e-8 of a
    // day, so some 25 steps remain to tell milliseconds apart. 29/12/1899 23:59:59.999 lies just
    // short of -2, which is already midnight of the 28th.
    const QDateTime cases[] = {
        QDateTime(QDate(2003, 2, 14), QTime(9, 5, 4, 123)),     QDateTime(QDate(2003, 2, 14), QTime(23, 59, 59, 999)),
        QDateTime(QDate(1899, 12, 30), QTime(0, 0, 0, 1)),      QDateTime(QDate(1899, 12, 29), QTime(23, 59, 59, 999)),
        QDateTime(QDate(1601, 3, 1), QTime(12, 34, 56, 789)),   QDateTime(QDate(1, 1, 1), QTime(0, 0, 0, 0)),
        QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999)), QDateTime(QDate(2107, 12, 31), QTime(23, 59, 58)),
    };
    for (const QDateTime& local : cases) {
        SCOPED_TRACE(local.toString(Qt::ISODateWithMs).toStdString());
        const TDateTime value = fixture::DateTimeFromQDateTime(local);
        const QDateTime back = fixture::QDateTimeFromDateTime(value);
        EXPECT_EQ(back.date(), local.date());
        EXPECT_EQ(back.time(), local.time());
        EXPECT_EQ(back.timeSpec(), Qt::LocalTime);
    }
}

TEST(DateTimeValue, TakesTheWallClockOfTheQDateTimesOwnZone)
{
    // The expected value holds the same 09:05:04, so a conversion to local time on the way would
    // shift the result wherever the local zone is not UTC.
    const QDateTime utc(QDate(2003, 2, 14), QTime(9, 5, 4), Qt::UTC);
    EXPECT_DOUBLE_EQ(fixture::DateTimeFromQDateTime(utc), At(2003, 2, 14, 9, 5, 4));
}

TEST(DateTimeValue, RejectsValuesOutsideTheCalendar)
{
    // The two whole numbers are the first ones past each end: the calendar runs from -693593
    // (01/01/0001) to 2958465 (31/12/9999).
    const TDateTime bad[] = {
        std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        1e300,
        -693594.0, // 31/12/0000
        2958466.0, // 01/01/10000
        2958465.9999999999, // rounds up into year 10000
    };
    for (const TDateTime value : bad) {
        SCOPED_TRACE(value);
        QDate date;
        QTime time;
        EXPECT_THROW(plat::DecodeDateTime(value, date, time), plat::EConvertError);
        // Formatting has to refuse the same values as decoding, instead of returning some text for
        // them.
        EXPECT_THROW(plat::DateTimeToStr(value), plat::EConvertError);
    }
    // Encoding refuses an invalid date, a valid QDate past year 9999, and an invalid time beside a
    // good date; an invalid QDateTime fails in the same way through the helper.
    EXPECT_THROW(plat::EncodeDateTime(QDate(), QTime(0, 0)), plat::EConvertError);
    EXPECT_THROW(plat::EncodeDateTime(QDate(10000, 1, 1), QTime(0, 0)), plat::EConvertError);
    EXPECT_THROW(plat::EncodeDateTime(QDate(2003, 2, 14), QTime()), plat::EConvertError);
    EXPECT_THROW(fixture::DateTimeFromQDateTime(QDateTime()), plat::EConvertError);
    // EXPECT_THROW discards the exception, so the message needs a catch of its own. Without a
    // throw this block would check nothing; the first EXPECT_THROW above makes the same call and
    // covers that.
    try {
        plat::EncodeDateTime(QDate(), QTime(0, 0));
    } catch (const plat::EConvertError& e) {
        EXPECT_EQ(U8(e.Message()), U8(QStringLiteral("Argument de date incorrect")));
    }
}

// ---------------------------------------------------------------- text

struct TextCase {
    const char* locale;
    TDateTime value;
    const char16_t* text;
};

TEST_F(DateText, FollowsTheRegionalDateAndTimeForms)
{
    // A time of 00:00:00 is left out of the text, which is why some rows expect the date alone. On
    // the twelve-hour clock hours 0 and 12 are both written 12, and only the mark tells them
    // apart.
    const TextCase cases[] = {
        {"fr_FR", At(2003, 2, 14, 9, 5, 4), u"14/02/2003 09:05:04"},
        {"fr_FR", At(2003, 2, 14, 23, 59, 59), u"14/02/2003 23:59:59"},
        {"fr_FR", At(2003, 2, 14), u"14/02/2003"},
        // Milliseconds do not count: still midnight, and never rounded into the next second.
        {"fr_FR", At(2003, 2, 14, 0, 0, 0, 999), u"14/02/2003"},
        {"fr_FR", At(2003, 2, 14, 0, 0, 1), u"14/02/2003 00:00:01"},
        {"fr_FR", At(2003, 2, 14, 23, 59, 59, 999), u"14/02/2003 23:59:59"},
        {"fr_FR", 0.0, u"30/12/1899"},
        {"fr_FR", -1.25, u"29/12/1899 06:00:00"},
        {"fr_FR", -0.5, u"30/12/1899 12:00:00"},
        {"fr_FR", At(1, 1, 1), u"01/01/0001"},
        // Twelve-hour clock, mark after, hour without leading zero; two-digit year widened.
        {"en_US", At(2003, 2, 14, 9, 5, 4), u"2/14/2003 9:05:04 AM"},
        {"en_US", At(2003, 2, 14, 13, 0, 0), u"2/14/2003 1:00:00 PM"},
        {"en_US", At(2003, 2, 14, 0, 30, 0), u"2/14/2003 12:30:00 AM"},
        {"en_US", At(2003, 2, 14, 12, 0, 1), u"2/14/2003 12:00:01 PM"},
        {"en_US", At(2003, 12, 1), u"12/1/2003"},
        // Mark before the time.
        {"ko_KR", At(2003, 2, 14, 9, 5, 4), u"2003. 2. 14. 오전 9:05:04"},
        {"ko_KR", At(2003, 2, 14, 21, 5, 4), u"2003. 2. 14. 오후 9:05:04"},
        // Other separators, no leading zero on a 24-hour clock.
        {"fi_FI", At(2003, 2, 14, 9, 5, 4), u"14.2.2003 9.05.04"},
        {"de_DE", At(2003, 2, 14, 19, 5, 4), u"14.02.2003 19:05:04"},
    };
    for (const TextCase& c : cases) {
        const QString locale = QString::fromLatin1(c.locale);
        // Nine decimals show the value to better than a millisecond (about 1.16e-8 of a day) when
        // a row fails.
        SCOPED_TRACE((locale + u' ' + QString::number(c.value, 'f', 9)).toStdString());
        plat::FormatSettings() = plat::FormatSettingsFor(locale, locale);
        EXPECT_EQ(U8(plat::DateTimeToStr(c.value)), U8(QString::fromUtf16(c.text)));
    }
}

TEST_F(DateText, UsesEveryFieldOfSettingsSetByHand)
{
    // The values mix conventions on purpose, so a field that was ignored would show in the text:
    // the picture has slashes but the separator is a dash, and the hour has a leading zero on a
    // twelve-hour clock.
    plat::TFormatSettings s;
    s.ShortDateFormat = QStringLiteral("yyyy/MM/dd");
    s.DateSeparator = u'-';
    s.TimeSeparator = u'.';
    s.TimeLeadingZero = true;
    s.TwelveHourClock = true;
    s.TimeMarkBefore = true;
    s.TimeAMString = QStringLiteral("am");
    s.TimePMString = QStringLiteral("pm");
    EXPECT_EQ(U8(plat::DateTimeToStr(At(2003, 2, 14, 9, 5, 4), s)), U8(u"2003-02-14 am 09.05.04"));
    // Noon belongs to pm and stays 12; the midnight hour below becomes 12 with am.
    EXPECT_EQ(U8(plat::DateTimeToStr(At(2003, 2, 14, 12, 5, 4), s)), U8(u"2003-02-14 pm 12.05.04"));
    s.TimeMarkBefore = false;
    EXPECT_EQ(U8(plat::DateTimeToStr(At(2003, 2, 14, 0, 5, 4), s)), U8(u"2003-02-14 12.05.04 am"));
    // No mark text: no mark and no stray blank.
    s.TimeAMString.clear();
    EXPECT_EQ(U8(plat::DateTimeToStr(At(2003, 2, 14, 0, 5, 4), s)), U8(u"2003-02-14 12.05.04"));
    // The one-argument form reads the settings in force.
    plat::FormatSettings() = s;
    // Hour 13 becomes 01 with its mark, since only the am text was cleared above.
    EXPECT_EQ(U8(plat::DateTimeToStr(At(2003, 2, 14, 13, 5, 4))), U8(u"2003-02-14 01.05.04 pm"));
}

TEST_F(DateText, ReadsTheDatePictureAsQtDoes)
{
    struct PictureCase {
        const char16_t* picture;
        const char16_t* text;
    };
    // Quoted text is copied and a doubled quote gives one quote, inside a quoted part or outside.
    // In yyy the first two letters give 03 and the third is left as a plain y. A quoted slash
    // stays a slash while a bare one becomes the separator, so '/'/ gives /-. An unclosed quote
    // runs to the end of the picture.
    const PictureCase cases[] = {
        {u"d/M/yy", u"4-2-03"},
        {u"dd.MM.yyyy", u"04.02.2003"},
        {u"yyy", u"03y"},
        {u"'d' d 'de' MMMM", u"d 4 de février"},
        {u"dddd d MMM", u"mardi 4 févr."},
        {u"d''M", u"4'2"},
        {u"'it''s' d", u"it's 4"},
        {u"'/'/", u"/-"},
        {u"'open", u"open"},
    };
    plat::TFormatSettings s = plat::FormatSettingsFor(QStringLiteral("fr_FR"), QStringLiteral("fr_FR"));
    s.DateSeparator = u'-';
    for (const PictureCase& c : cases) {
        s.ShortDateFormat = QString::fromUtf16(c.picture);
        SCOPED_TRACE(s.ShortDateFormat.toStdString());
        // The date is at midnight, so the text holds nothing but what the picture produced.
        EXPECT_EQ(U8(plat::DateTimeToStr(At(2003, 2, 4), s)), U8(QString::fromUtf16(c.text)));
    }
}

TEST_F(DateText, WritesAsciiDigitsWhateverTheLocale)
{
    // Right-to-left picture with direction marks; the separator is still the slash.
    plat::FormatSettings() = plat::FormatSettingsFor(QStringLiteral("ar_EG"), QStringLiteral("ar_EG"));
    // Hour 21 is written as 9 followed by the Arabic afternoon mark, U+0645. The U+200F marks come
    // from the picture and must stay in place, each before its slash.
    EXPECT_EQ(U8(plat::DateTimeToStr(At(2003, 2, 14, 21, 5, 4))), U8(u"14\u200F/2\u200F/2003 9:05:04 \u0645"));
}

// Day and month names follow the time locale: LC_ALL, then LC_TIME, then LANG; the
// numeric locale has no say in them.
TEST_F(DateText, NamesFollowTheTimeLocaleOfTheEnvironment)
{
    struct EnvCase {
        const char* lcAll;
        const char* lcNumeric;
        const char* lcTime;
        const char* lang;
        const char16_t* text;
    };
    // Each row gives the numeric locale another language than the expected one, so a mix-up would
    // show. With LC_TIME set to C.UTF-8 the names are French, not the English of LANG: the
    // variable still counts as set.
    const EnvCase cases[] = {
        {nullptr, "en_US.UTF-8", "de_DE.UTF-8", nullptr, u"Freitag 14 Februar 2003"},
        {nullptr, "de_DE.UTF-8", "en_US.UTF-8", nullptr, u"Friday 14 February 2003"},
        {nullptr, "en_US.UTF-8", nullptr, "de_DE.UTF-8", u"Freitag 14 Februar 2003"},
        {nullptr, "de_DE.UTF-8", "C.UTF-8", "en_US.UTF-8", u"vendredi 14 février 2003"},
        {"en_US.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8", "de_DE.UTF-8", u"Friday 14 February 2003"},
    };
    for (const EnvCase& c : cases) {
        SCOPED_TRACE(U8(QString::fromUtf16(c.text)));
        // The constructor takes LANG third, before LC_NUMERIC and LC_TIME, unlike the fields of
        // EnvCase. The object must outlive the load and the formatting below; it restores the
        // environment at the end of each turn.
        const fixture::LocaleEnv env(c.lcAll, nullptr, c.lang, c.lcNumeric, c.lcTime);
        plat::LoadFormatSettings();
        // Set after the load, so that every row uses one picture with the day and month names
        // spelled out.
        plat::FormatSettings().ShortDateFormat = QStringLiteral("dddd d MMMM yyyy");
        EXPECT_EQ(U8(plat::DateTimeToStr(At(2003, 2, 14))), U8(QString::fromUtf16(c.text)));
    }
}

// ---------------------------------------------------------------- packed DOS date-time

struct PackCase {
    QDate date;
    QTime time;
    // Empty when the form cannot hold the date or time and packing must report that.
    std::optional<std::uint32_t> packed;
};

TEST(DosDateTime, PacksLocalBrokenDownTime)
{
    // The high half is the date, the low half the time. 0x2E4E is (2003 - 1980) << 9 | 2 << 5 |
    // 14, and 0x48A2 is 9 << 11 | 5 << 5 | 2, with seconds stored halved. Seven bits of year reach
    // from 1980 to 2107, so the days just outside give no value.
    const PackCase cases[] = {
        {QDate(2003, 2, 14), QTime(9, 5, 4), 0x2E4E48A2u},
        // Odd seconds and milliseconds round down.
        {QDate(2003, 2, 14), QTime(9, 5, 5), 0x2E4E48A2u},
        {QDate(2003, 2, 14), QTime(9, 5, 5, 999), 0x2E4E48A2u},
        {QDate(1980, 1, 1), QTime(0, 0, 0), 0x00210000u},
        {QDate(1980, 1, 1), QTime(0, 0, 1), 0x00210000u},
        {QDate(2107, 12, 31), QTime(23, 59, 59), 0xFF9FBF7Du},
        {QDate(1979, 12, 31), QTime(23, 59, 59), std::nullopt},
        {QDate(2108, 1, 1), QTime(0, 0, 0), std::nullopt},
        {QDate(), QTime(0, 0, 0), std::nullopt},
        {QDate(2003, 2, 14), QTime(), std::nullopt},
    };
    for (const PackCase& c : cases) {
        SCOPED_TRACE((c.date.toString(Qt::ISODate) + u' ' + c.time.toString(Qt::ISODateWithMs)).toStdString());
        const auto packed = plat::PackDosDateTime(c.date, c.time);
        // Stops the test on a mismatch, so *c.packed below is read only when both sides hold a
        // value.
        ASSERT_EQ(packed.has_value(), c.packed.has_value());
        if (packed) {
            EXPECT_EQ(plat::IntToHex(*packed, 8), plat::IntToHex(*c.packed, 8));
        }
        if (c.time.isValid()) { // a QDateTime takes an invalid time as midnight
            EXPECT_EQ(plat::PackDosDateTime(QDateTime(c.date, c.time)), packed);
        }
    }
}

// Goes from a packed value to a TDateTime and back. Packing the result again must give the same
// bits, which shows that only the odd second and the milliseconds were lost in the first packing.
TEST(DosDateTime, UnpacksToTheEvenSecond)
{
    const QDateTime cases[] = {
        QDateTime(QDate(2003, 2, 14), QTime(9, 5, 5, 500)), QDateTime(QDate(2003, 2, 14), QTime(0, 0, 1)),
        QDateTime(QDate(1980, 1, 1), QTime(0, 0, 0)),       QDateTime(QDate(2000, 2, 29), QTime(12, 30, 58)),
        QDateTime(QDate(2107, 12, 31), QTime(23, 59, 59)),
    };
    for (const QDateTime& local : cases) {
        SCOPED_TRACE(local.toString(Qt::ISODateWithMs).toStdString());
        const auto packed = plat::PackDosDateTime(local);
        ASSERT_TRUE(packed);
        const QTime t = local.time();
        // Integer division drops the odd second: 5 / 2 * 2 is 4, and 59 gives 58.
        const TDateTime expected = plat::EncodeDateTime(local.date(), QTime(t.hour(), t.minute(), t.second() / 2 * 2));
        EXPECT_DOUBLE_EQ(plat::FileDateToDateTime(*packed), expected);
        EXPECT_EQ(plat::PackDosDateTime(fixture::QDateTimeFromDateTime(plat::FileDateToDateTime(*packed))), packed);
    }
    // These two texts use the settings in force and expect the French form, which the DateText
    // fixture puts back after each of its tests.
    EXPECT_EQ(U8(plat::DateTimeToStr(plat::FileDateToDateTime(0x2E4E48A2u))), U8(u"14/02/2003 09:05:04"));
    EXPECT_EQ(U8(plat::DateTimeToStr(plat::FileDateToDateTime(0x2E4E0000u))), U8(u"14/02/2003"));
}

TEST(DosDateTime, RejectsFieldsOutOfRange)
{
    const std::uint32_t date = 0x2E4Eu << 16; // 14/02/2003
    // The bit fields have room for values no calendar or clock has: four bits of month reach 15,
    // five of hour 31, six of minute 63, and five of halved seconds 62. In the last three rows the
    // date is valid, so the time field alone must cause the refusal.
    const std::uint32_t bad[] = {
        0, // day 0, month 0
        0x00200000u, // 1980, month 1, day 0
        0x01A10000u, // month 13
        0x2E5E0000u, // 30 February 2003
        date | (24u << 11), // hour 24
        date | (60u << 5), // minute 60
        date | 30u, // second 60
    };
    for (const std::uint32_t packed : bad) {
        SCOPED_TRACE(plat::IntToHex(packed, 8).toStdString());
        EXPECT_THROW(plat::FileDateToDateTime(packed), plat::EConvertError);
    }
}

} // namespace
