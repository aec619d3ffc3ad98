// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "regional.h"

#include <windows.h>

namespace winapp {

namespace {
// Reads the user's Windows locale into one shared record and hands out a reference to it.
// LoadRegional starts from a fresh Regional, fills it through Info and Keep, then replaces
// g_settings in one step, so no value of an earlier load lingers. Before the first load,
// Settings() gives the defaults of the type.
Regional g_settings;

std::u16string Info(LCTYPE type)
{
    wchar_t buffer[100];
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, buffer, int(std::size(buffer)));
    // The length counts the closing NUL: "dd/MM/yyyy" gives 11 and yields 10 characters. Failure
    // gives 0 and an empty value 1, so both become empty text.
    return length > 1 ? std::u16string(buffer, buffer + (length - 1)) : std::u16string();
}

void Keep(LCTYPE type, std::u16string& into)
{
    if (std::u16string text = Info(type); !text.empty())
        into = std::move(text);
}
} // namespace

const Regional& Settings() { return g_settings; }

void LoadRegional()
{
    Regional r;
    if (const std::u16string decimal = Info(LOCALE_SDECIMAL); !decimal.empty())
        r.decimal = wchar_t(decimal[0]);
    // A locale may group without a separator: then none is written.
    const std::u16string thousand = Info(LOCALE_STHOUSAND);
    r.thousand = thousand.empty() ? L'\0' : wchar_t(thousand[0]);
    aboutcore::DateTimeSettings& d = r.dateTime;
    Keep(LOCALE_SSHORTDATE, d.shortDateFormat);
    Keep(LOCALE_SDATE, d.dateSeparator);
    Keep(LOCALE_STIME, d.timeSeparator);
    // A failed read is empty, which differs from "0" and so turns the leading zero on; the two
    // tests below then give false.
    d.timeLeadingZero = Info(LOCALE_ITLZERO) != u"0";
    d.twelveHourClock = Info(LOCALE_ITIME) == u"0";
    d.timeMarkBefore = Info(LOCALE_ITIMEMARKPOSN) == u"1";
    d.timeAM = Info(LOCALE_S1159);
    d.timePM = Info(LOCALE_S2359);
    for (int m = 0; m < 12; ++m) {
        d.monthNames[std::size_t(m)] = Info(LOCALE_SMONTHNAME1 + LCTYPE(m));
        d.shortMonthNames[std::size_t(m)] = Info(LOCALE_SABBREVMONTHNAME1 + LCTYPE(m));
    }
    // Windows counts its day names from Monday, as the settings do.
    for (int day = 0; day < 7; ++day) {
        d.dayNames[std::size_t(day)] = Info(LOCALE_SDAYNAME1 + LCTYPE(day));
        d.shortDayNames[std::size_t(day)] = Info(LOCALE_SABBREVDAYNAME1 + LCTYPE(day));
    }
    g_settings = std::move(r);
}

} // namespace winapp
