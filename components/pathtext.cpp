// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pathtext.h"

#include "pathstages.h"
#include "qutf16.h"

namespace plat {

// Bridges Qt strings to the About box core's shortening: the path goes in as a UTF-16 view, and
// each text to measure comes back as a QString.
QString MinimizeName(const QString& fileName, const std::function<int(const QString&)>& width, int maxWidth)
{
    return ToQString(aboutcore::MinimizeName(
        Utf16View(fileName), [&width](const std::u16string& text) { return width(ToQString(text)); }, maxWidth));
}

// Width here is the text's advance, not its inked bounds.
QString MinimizeName(const QString& fileName, const QFontMetrics& metrics, int maxWidth)
{
    return MinimizeName(
        fileName, [&metrics](const QString& text) { return metrics.horizontalAdvance(text); }, maxWidth);
}

} // namespace plat
