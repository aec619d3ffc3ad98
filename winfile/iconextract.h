// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The shell's icon extraction: icon `index` of a PE image, of a .ico file or of our own
// executable, as a 32 x 32 picture with alpha. A null image when the file has no such
// icon; also for any other kind of file (where the shell would give a marker value).
#include <QImage>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace plat {

QImage ExtractIconA(const QString& path, std::uint32_t index);

} // namespace plat
