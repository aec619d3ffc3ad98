// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Shortening of a path to a width in pixels, measured with a font.
#include <QFontMetrics>
#include <QString>
#include <functional>

namespace plat {

// The About box core's shortening (aboutcore/pathstages.h, PathForm::File): the first of
// the path's forms that fits maxWidth, the file name alone when none does.
QString MinimizeName(const QString& fileName, const QFontMetrics& metrics, int maxWidth);

// The same, measuring with the given function (text -> width in pixels).
QString MinimizeName(const QString& fileName, const std::function<int(const QString&)>& width, int maxWidth);

} // namespace plat
