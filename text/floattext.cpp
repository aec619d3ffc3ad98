// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "floattext.h"

#include "exceptions.h"
#include "formatsettings.h"

namespace plat {

// Converts between QString and Extended by passing UTF-16 text to and from TryParseFloat and
// FormatFixedDecimals. The functions without separator arguments read FormatSettings() on each
// call, so a reloaded locale applies to the next conversion.
Extended StrToFloat(const QString& text)
{
    Extended v;
    if (!TryParseFloat(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()),
                       FormatSettings().DecimalSeparator.unicode(), v))
        throw EConvertError(NotAFloatMessage(text));
    return v;
}

QString FormatFloatNumber(Extended value, int decimals)
{
    const TFormatSettings& fs = FormatSettings();
    return FormatFloatNumber(value, decimals, fs.DecimalSeparator, fs.ThousandSeparator);
}

QString FormatFloatNumber(Extended value, int decimals, QChar decimalSeparator, QChar thousandSeparator)
{
    const std::u16string text = FormatFixedDecimals(value, decimals, decimalSeparator.unicode(), thousandSeparator.unicode());
    // The explicit length is used, and the characters are copied before the local string goes
    // away.
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

} // namespace plat
