// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formatsettings.h"

#include "localename.h"

#include <QLocale>

namespace plat {

TFormatSettings& FormatSettings()
{
    static TFormatSettings settings;
    return settings;
}

namespace {
// The first time-separator-like character after the hour field, which starts at h.
QChar separatorAfterHour(const QString& picture, qsizetype h)
{
    if (h < 0)
        return u':';
    for (qsizetype i = h; i < picture.size(); ++i) {
        const QChar c = picture.at(i);
        if (c != u'h' && c != u'H')
            return c == u'm' ? QChar(u':') : c;
    }
    return u':';
}

// The first separator of the date fields. Quoted text is no separator, nor are the
// invisible direction marks that right-to-left pictures put before it ("d\u200F/M\u200F/yyyy").
QChar dateSeparatorOf(const QString& picture)
{
    bool quoted = false;
    for (const QChar c : picture) {
        if (c == u'\'') {
            quoted = !quoted;
            continue;
        }
        if (!quoted && !c.isLetter() && c.category() != QChar::Other_Format)
            return c;
    }
    return u'/';
}
} // namespace

QString LocaleNameFromEnvironment(const char* category)
{
    return QString::fromLocal8Bit(LocaleNameFromEnvironmentBytes(category));
}

TFormatSettings FormatSettingsFor(const QString& numericLocale, const QString& timeLocale)
{
    TFormatSettings s;
    const QLocale numeric(numericLocale);
    const QLocale time(timeLocale);
    s.LocaleName = numericLocale;
    s.TimeLocaleName = timeLocale;
    s.DecimalSeparator = numeric.decimalPoint().isEmpty() ? QChar(u',') : numeric.decimalPoint().at(0);
    s.ThousandSeparator = numeric.groupSeparator().isEmpty() ? QChar(0x00A0) : numeric.groupSeparator().at(0);

    s.ShortDateFormat = time.dateFormat(QLocale::ShortFormat);
    // Windows short dates carry a four-digit year; so does ours.
    if (!s.ShortDateFormat.contains(QStringLiteral("yyyy")))
        s.ShortDateFormat.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    s.DateSeparator = dateSeparatorOf(s.ShortDateFormat);

    const QString timePicture = time.timeFormat(QLocale::ShortFormat);
    const qsizetype hourAt = timePicture.indexOf(u'h', 0, Qt::CaseInsensitive);
    s.TimeSeparator = separatorAfterHour(timePicture, hourAt);
    s.TwelveHourClock = timePicture.contains(u'a', Qt::CaseInsensitive);
    s.TimeLeadingZero = hourAt >= 0 && hourAt + 1 < timePicture.size() && timePicture.at(hourAt + 1) == timePicture.at(hourAt);
    const qsizetype markAt = timePicture.indexOf(u'a', 0, Qt::CaseInsensitive);
    s.TimeMarkBefore = s.TwelveHourClock && markAt >= 0 && markAt < hourAt;
    s.TimeAMString = time.amText();
    s.TimePMString = time.pmText();
    return s;
}

void LoadFormatSettings()
{
    FormatSettings() = FormatSettingsFor(LocaleNameFromEnvironment("LC_NUMERIC"), LocaleNameFromEnvironment("LC_TIME"));
}

} // namespace plat
