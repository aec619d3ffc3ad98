// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Regional settings read by the text conversions. Loaded from the environment at
// start-up and again on a locale-change event; French where the environment names none.
#include <QChar>
#include <QString>

namespace plat {

struct TFormatSettings {
    QChar DecimalSeparator = u',';
    QChar ThousandSeparator = QChar(0x00A0);
    QChar DateSeparator = u'/';
    QChar TimeSeparator = u':';
    QString ShortDateFormat = QStringLiteral("dd/MM/yyyy"); // Qt date picture
    bool TimeLeadingZero = true; // "HH" rather than "H"
    bool TwelveHourClock = false;
    bool TimeMarkBefore = false; // AM/PM mark before the time
    QString TimeAMString;
    QString TimePMString;
    QString LocaleName = QStringLiteral("fr_FR"); // the numeric locale
    QString TimeLocaleName = QStringLiteral("fr_FR"); // day and month names come from it
};

// The settings in force; the program's text routines read them.
TFormatSettings& FormatSettings();

// The locale name the environment asks for (LC_ALL, then LC_NUMERIC / LC_TIME for their
// parts, then LANG); "fr_FR" where it names none (unset, C, POSIX, C.UTF-8).
QString LocaleNameFromEnvironment(const char* category);

// Settings of a named locale ("fr_FR", "en_US", "de_DE.UTF-8", ...).
TFormatSettings FormatSettingsFor(const QString& numericLocale, const QString& timeLocale);

// Re-reads the environment into FormatSettings().
void LoadFormatSettings();

} // namespace plat
