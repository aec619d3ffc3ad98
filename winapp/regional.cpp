// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "regional.h"

#include <windows.h>

namespace winapp {

namespace {
Regional g_settings;

std::wstring Info(LCTYPE type)
{
    wchar_t buffer[100];
    const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, buffer, int(std::size(buffer)));
    return length > 1 ? std::wstring(buffer, std::size_t(length - 1)) : std::wstring();
}

void First(LCTYPE type, wchar_t& into)
{
    const std::wstring text = Info(type);
    if (!text.empty())
        into = text[0];
}
} // namespace

const Regional& Settings() { return g_settings; }

void LoadRegional()
{
    Regional r;
    First(LOCALE_SDECIMAL, r.decimal);
    // A locale may group without a separator: then none is written.
    const std::wstring thousand = Info(LOCALE_STHOUSAND);
    r.thousand = thousand.empty() ? L'\0' : thousand[0];
    First(LOCALE_SDATE, r.dateSeparator);
    First(LOCALE_STIME, r.timeSeparator);
    if (std::wstring picture = Info(LOCALE_SSHORTDATE); !picture.empty())
        r.shortDate = picture;
    r.timeLeadingZero = Info(LOCALE_ITLZERO) != L"0";
    r.twelveHourClock = Info(LOCALE_ITIME) == L"0";
    r.timeMarkBefore = Info(LOCALE_ITIMEMARKPOSN) == L"1";
    r.am = Info(LOCALE_S1159);
    r.pm = Info(LOCALE_S2359);
    g_settings = r;
}

} // namespace winapp
