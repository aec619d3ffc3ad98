// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "floattext.h"

#include "exceptions.h"
#include "formatsettings.h"
#include "qutf16.h"

namespace plat {

Extended StrToFloat(const QString& text)
{
    // Left without a value because it is returned solely when the parse succeeds.
    Extended v;
    // A view of the caller's text, passed with its length, so no terminator is needed.
    const std::u16string_view units = Utf16View(text);
    if (!TryParseFloat(units.data(), units.size(), FormatSettings().DecimalSeparator.unicode(), v))
        throw EConvertError(NotAFloatMessage(text));
    return v;
}

QString FormatFloatNumber(Extended value, int decimals)
{
    // One reference serves both separators. They are read at each call, so reloaded settings apply
    // from the next number on.
    const TFormatSettings& fs = FormatSettings();
    return FormatFloatNumber(value, decimals, fs.DecimalSeparator, fs.ThousandSeparator);
}

QString FormatFloatNumber(Extended value, int decimals, QChar decimalSeparator, QChar thousandSeparator)
{
    return ToQString(FormatFixedDecimals(value, decimals, decimalSeparator.unicode(), thousandSeparator.unicode()));
}

} // namespace plat
