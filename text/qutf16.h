// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The one bridge between Qt's strings and the UTF-16 text of the layers without Qt: both
// hold the same 16-bit units, which pass unchanged, a leading U+FEFF or U+FFFE included
// (QString::fromUtf16 and fromStdU16String would take either for a byte-order mark).
#include <QString>
#include <QStringView>
#include <string_view>

namespace plat {

// The units of `text`, valid while it lives unchanged.
inline std::u16string_view Utf16View(QStringView text) { return {text.utf16(), static_cast<std::size_t>(text.size())}; }

inline QString ToQString(std::u16string_view text)
{
    return QStringView(text.data(), static_cast<qsizetype>(text.size())).toString();
}

} // namespace plat
