// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The file line: local time, its packed form, the date-time text in given regional forms,
// the size text and the line they make.
#include "fileline.h"
#include "utf16.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using aboutcore::CivilTime;

// Takes the fields as they come, with no check, so rows can also hold impossible times such as
// 24:00:00 or 31 April. Left-out hours mean midnight.
CivilTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return {year, month, day, hour, minute, second};
}

// With no settings given, the defaults are the French forms that several tests rely on: day first,
// slashes, colons and a 24-hour clock.
std::string Text(const CivilTime& t, const aboutcore::DateTimeSettings& s = {})
{
    return fixture::Utf8(aboutcore::DateTimeText(t, s));
}

// The separators keep their defaults. Only the hour loses its leading zero: 21:05:04 becomes
// 9:05:04 with the mark after it, or before it when markBefore is set.
aboutcore::DateTimeSettings TwelveHours(bool markBefore)
{
    aboutcore::DateTimeSettings s;
    s.shortDateFormat = u"M/d/yyyy";
    s.twelveHourClock = true;
    s.timeLeadingZero = false;
    s.timeMarkBefore = markBefore;
    s.timeAM = u"AM";
    s.timePM = u"PM";
    return s;
}

// A bare "/" in the picture stands for the date separator, so "dd/MM/yyyy" with "." gives
// 14.02.2003. The day names start on Monday, which matches DayOfWeek counting Monday as 1.
aboutcore::DateTimeSettings Picture(std::u16string picture, std::u16string separator = u"/")
{
    aboutcore::DateTimeSettings s;
    s.monthNames = {u"janvier", u"février", u"mars",      u"avril",   u"mai",      u"juin",
                    u"juillet", u"août",    u"septembre", u"octobre", u"novembre", u"décembre"};
    s.shortMonthNames
        = {u"janv.", u"févr.", u"mars", u"avr.", u"mai", u"juin", u"juil.", u"août", u"sept.", u"oct.", u"nov.", u"déc."};
    s.dayNames = {u"lundi", u"mardi", u"mercredi", u"jeudi", u"vendredi", u"samedi", u"dimanche"};
    s.shortDayNames = {u"lun.", u"mar.", u"mer.", u"jeu.", u"ven.", u"sam.", u"dim."};
    s.shortDateFormat = std::move(picture);
    s.dateSeparator = std::move(separator);
    return s;
}

// A time of exactly midnight is dropped and only the date shows, while one second later the whole
// time is back. A default CivilTime is the zero date, 30/12/1899, and years are padded to four
// digits.
TEST(DateTimeText, FrenchFormsAndMidnight)
{
    EXPECT_EQ(Text(At(2003, 2, 14, 9, 5, 4)), "14/02/2003 09:05:04");
    EXPECT_EQ(Text(At(2003, 2, 14)), "14/02/2003");
    EXPECT_EQ(Text(At(2003, 2, 14, 0, 0, 1)), "14/02/2003 00:00:01");
    EXPECT_EQ(Text(CivilTime()), "30/12/1899");
    EXPECT_EQ(Text(At(12, 3, 4)), "04/03/0012");
}

TEST(DateTimeText, RegionalPicturesSeparatorsAndClocks)
{
    const CivilTime evening = At(2003, 2, 14, 21, 5, 4);
    aboutcore::DateTimeSettings dots = Picture(u"dd/MM/yyyy", u".");
    dots.timeSeparator = u"h";
    aboutcore::DateTimeSettings noMarks = TwelveHours(false);
    // Without mark texts the clock still counts twelve hours, and no stray space is left where the
    // mark would stand.
    noMarks.timeAM.clear();
    noMarks.timePM.clear();
    struct Row {
        aboutcore::DateTimeSettings settings;
        CivilTime time;
        const char* text;
    };
    // On the twelve-hour clock both hour 0 and hour 12 show as 12, told apart by the mark alone.
    // Quoted text is copied as it is, so a quoted slash is not replaced by the separator, and two
    // quotes give one apostrophe inside or outside quoted text. A run of d stops at four letters:
    // "ddddd" reads as "dddd" then "d", hence "samedi30".
    const std::vector<Row> rows = {
        {TwelveHours(false), evening, "2/14/2003 9:05:04 PM"},
        {TwelveHours(false), At(2003, 2, 14, 0, 0, 30), "2/14/2003 12:00:30 AM"},
        {TwelveHours(false), At(2003, 2, 14, 12, 0, 1), "2/14/2003 12:00:01 PM"},
        {TwelveHours(true), evening, "2/14/2003 PM 9:05:04"},
        {noMarks, evening, "2/14/2003 9:05:04"},
        {dots, evening, "14.02.2003 21h05h04"},
        {Picture(u"dddd d MMMM yyyy"), At(2003, 2, 14), "vendredi 14 février 2003"},
        {Picture(u"ddd dd MMM yy"), At(2000, 2, 29), "mar. 29 févr. 00"},
        {Picture(u"'le' d 'de' MMMM"), At(2003, 2, 1), "le 1 de février"},
        {Picture(u"dd'/'MM''yy 'it''s'"), At(2003, 12, 1), "01/12'03 it's"},
        {Picture(u"ddddd"), At(1899, 12, 30), "samedi30"},
        // Names the settings lack show as nothing.
        {aboutcore::DateTimeSettings{u"MMMM yyyy"}, At(2003, 2, 14), " 2003"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(Text(row.time, row.settings), row.text);
    }
}

TEST(DosDateTime, PacksYears1980To2107InTwoSecondSteps)
{
    struct Row {
        CivilTime time;
        std::optional<std::uint32_t> packed;
    };
    // The high half is (year - 1980) << 9 | month << 5 | day: 23, 2 and 14 give 0x2E4E. The low
    // half is hour << 11 | minute << 5 | second / 2: 9, 5 and 2 give 0x48A2. Seconds 4 and 5
    // therefore pack alike, and seven bits of year end at 2107.
    const std::vector<Row> rows = {
        {At(2003, 2, 14, 9, 5, 4), 0x2E4E48A2u},
        {At(2003, 2, 14, 9, 5, 5), 0x2E4E48A2u},
        {At(1980, 1, 1), 0x00210000u},
        {At(2107, 12, 31, 23, 59, 59), 0xFF9FBF7Du},
        {At(1979, 12, 31, 23, 59, 59), std::nullopt},
        {At(2108, 1, 1), std::nullopt},
        {At(2001, 2, 29), std::nullopt},
        {At(2000, 2, 29), 0x285D0000u},
        {At(2003, 2, 14, 24, 0, 0), std::nullopt},
        {At(2003, 2, 14, 9, 60, 0), std::nullopt},
        {At(2003, 4, 31), std::nullopt},
    };
    for (const Row& row : rows) {
        // The trace formats the rejected times too, so DateTimeText has to cope with a day such as
        // 29 February 2001.
        SCOPED_TRACE(Text(row.time));
        EXPECT_EQ(aboutcore::PackDosDateTime(row.time), row.packed);
    }
}

TEST(FileDateTimeText, AFieldOutOfRangeShowsTheZeroDate)
{
    const aboutcore::DateTimeSettings french;
    EXPECT_EQ(fixture::Utf8(aboutcore::FileDateTimeText(0x2E4E48A2u, french)), "14/02/2003 09:05:04");
    // In turn: month and day 0, month 13, hour 24, second 60 (30 steps of two), minute 60, and 30
    // February 2000. One bad field discards the whole value, even when the date half is good.
    for (const std::uint32_t packed :
         {0u, 13u << 21 | 1u << 16, 0x2E4Eu << 16 | 24u << 11, 0x2E4Eu << 16 | 30u, 0x2E4Eu << 16 | 60u << 5, 0x285Eu << 16}) {
        SCOPED_TRACE(packed);
        EXPECT_EQ(fixture::Utf8(aboutcore::FileDateTimeText(packed, french)), "30/12/1899");
    }
}

TEST(LocalTimeOf, CountsDaysEitherSideOf1970)
{
    struct Row {
        std::int64_t seconds;
        int offsetMinutes;
        CivilTime time;
    };
    // The offset is subtracted: 1045209905 is 08:05:05 in UTC, and -60 minutes makes it 09:05:05.
    // Days must round down, not towards zero, or second -1 would fall on 1 January 1970.
    const std::vector<Row> rows = {
        {1045209905, -60, At(2003, 2, 14, 9, 5, 5)},
        {0, 0, At(1970, 1, 1)},
        {-1, 0, At(1969, 12, 31, 23, 59, 59)},
        {1709175847, 240, At(2024, 2, 28, 23, 4, 7)},
        {951782400, 0, At(2000, 2, 29)},
        {-2209161600, 0, At(1899, 12, 30)},
        // Before year 1: the proleptic calendar, year 0 and below.
        {-62167219200, 0, At(0, 1, 1)},
        {-62200000000, 0, At(-2, 12, 17, 14, 13, 20)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.seconds);
        const CivilTime t = aboutcore::LocalTimeOf(row.seconds, row.offsetMinutes);
        EXPECT_EQ(
            (std::vector<int>{t.year, t.month, t.day, t.hour, t.minute, t.second}),
            (std::vector<int>{row.time.year, row.time.month, row.time.day, row.time.hour, row.time.minute, row.time.second}));
    }
}

// Sunday is 7, not 0. Dates before 1970 need a remainder brought back into range: 30 December 1899
// lies 3652 weeks and 5 days before a Thursday, which makes it a Saturday, 6.
TEST(DayOfWeek, MondayIsOne)
{
    EXPECT_EQ(aboutcore::DayOfWeek(At(2003, 2, 14)), 5);
    EXPECT_EQ(aboutcore::DayOfWeek(At(1899, 12, 30)), 6);
    EXPECT_EQ(aboutcore::DayOfWeek(At(2000, 2, 29)), 2);
    EXPECT_EQ(aboutcore::DayOfWeek(At(1970, 1, 4)), 7);
    EXPECT_EQ(aboutcore::DayOfWeek(At(0, 1, 1)), 6);
}

// Units step by 1024: 368640 / 1024 is 360, and 1152 / 1024 is 1.125, rounded up to 1.13. Three
// whole digits leave one decimal, a single digit leaves two. The padding before a lone "o" is part
// of the text.
TEST(SizeText, SizeFigureInTheGivenSeparators)
{
    const aboutcore::NumberSettings french;
    const aboutcore::NumberSettings english{u'.', u','};
    EXPECT_EQ(fixture::Utf8(aboutcore::SizeText(368640, french)), "360,0 Ko");
    EXPECT_EQ(fixture::Utf8(aboutcore::SizeText(1152, english)), "1.13 Ko");
    EXPECT_EQ(fixture::Utf8(aboutcore::SizeText(999, french)), "999,0    o");
    EXPECT_EQ(fixture::Utf8(aboutcore::SizeText(-1, french)), "-1,00    o");
    EXPECT_EQ(fixture::Utf8(aboutcore::SizeText(2147483647, english)), "2.00 Go");
    EXPECT_EQ(fixture::Utf8(aboutcore::FileLine(u"14/02/2003", u"1,00 Ko")), "14/02/2003 (1,00 Ko)");
}

} // namespace
