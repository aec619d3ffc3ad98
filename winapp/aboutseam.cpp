// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// STAND-INS for aboutcore/ (see aboutseam.h); removed when it is merged.
#include "aboutseam.h"

#include <windows.h>

namespace aboutseam {

const VersionField kVersionFields[10] = {
    {u"CompanyName", L"Label1", u"", u"", false},
    {u"ProductName", L"Label2", u"", u"", false},
    {u"FileDescription", L"Label3", u"", u"", false},
    {u"ProductVersion", L"Label4", u"Version ", u"", false},
    {u"FileVersion", L"Label4", u" (Build ", u")", true},
    {u"LegalCopyright", L"Label5", u"", u"", false},
    {u"Comments", L"Label6", u"", u"", false},
    {u"InternalName", L"URLLink1", u"", u"", false},
    {u"OriginalFilename", L"Label8", u"", u"", false},
    {u"LegalTrademarks", L"Label9", u"", u"", false},
};

std::u16string ShortenPath(std::u16string_view path, const std::function<int(std::u16string_view)>& width, int maxWidth)
{
    if (width(path) <= maxWidth)
        return std::u16string(path);
    const std::size_t lastSep = path.find_last_of(u"\\/");
    const std::u16string name(lastSep == std::u16string_view::npos ? path : path.substr(lastSep + 1));
    std::u16string drive;
    std::u16string_view dir = lastSep == std::u16string_view::npos ? std::u16string_view() : path.substr(0, lastSep + 1);
    if (dir.size() >= 2 && dir[1] == u':') {
        drive = std::u16string(dir.substr(0, 2));
        dir.remove_prefix(2);
    }
    std::u16string rest(dir);
    if (!rest.empty() && (rest[0] == u'\\' || rest[0] == u'/'))
        rest.erase(0, 1);
    while (true) {
        const std::size_t sep = rest.find_first_of(u"\\/");
        if (sep == std::u16string::npos || sep + 1 >= rest.size())
            break;
        rest.erase(0, sep + 1);
        const std::u16string candidate = drive + u"\\...\\" + rest + name;
        if (width(candidate) <= maxWidth)
            return candidate;
    }
    const std::u16string withoutDrive = u"...\\" + name;
    if (!drive.empty() || !dir.empty())
        if (width(withoutDrive) <= maxWidth)
            return withoutDrive;
    return name;
}

std::u16string DateTimeText(const DateTimeParts& when, const DateTimeSettings& settings)
{
    SYSTEMTIME st{};
    st.wYear = WORD(when.year);
    st.wMonth = WORD(when.month);
    st.wDay = WORD(when.day);
    wchar_t date[100] = L"";
    GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &st, reinterpret_cast<const wchar_t*>(settings.shortDate.c_str()), date, 100,
                    nullptr);
    std::u16string text(reinterpret_cast<const char16_t*>(date));
    if (when.hour == 0 && when.minute == 0 && when.second == 0)
        return text;
    int hour = when.hour;
    if (settings.twelveHourClock) {
        hour %= 12;
        if (hour == 0)
            hour = 12;
    }
    auto two = [](int v) { return std::u16string{char16_t(u'0' + v / 10), char16_t(u'0' + v % 10)}; };
    std::u16string time = settings.timeLeadingZero || hour >= 10 ? two(hour) : std::u16string(1, char16_t(u'0' + hour));
    time += settings.timeSeparator;
    time += two(when.minute);
    time += settings.timeSeparator;
    time += two(when.second);
    if (settings.twelveHourClock) {
        const std::u16string& mark = when.hour < 12 ? settings.am : settings.pm;
        if (!mark.empty())
            time = settings.timeMarkBefore ? mark + u' ' + time : time + u' ' + mark;
    }
    return text + u' ' + time;
}

} // namespace aboutseam
