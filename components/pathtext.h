// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Shortening of a path to a width in pixels, by the Windows rule carried over to '/' paths.
#include <QFontMetrics>
#include <QString>
#include <functional>

namespace plat {

// While the text is wider than maxWidth, the leading directory names are replaced one at a
// time by "..."; once the directory is only the ellipsis, the drive (with the separator
// after it) is dropped, then the directory; the file name alone is returned even when it
// is still too wide. A path that fits comes back unchanged.
//
// A path splits into drive, directory and file name. Both '/' and '\' separate. The drive
// is "X:" or a "\\server\share" prefix; on '/' paths there is none, and the root separator
// plays its part. So:
//   C:\Program Files\Sub\App\prog.exe   /usr/local/lib/app/prog
//   C:\...\Sub\App\prog.exe             /.../local/lib/app/prog
//   C:\...\App\prog.exe                 /.../lib/app/prog
//   C:\...\prog.exe                     /.../app/prog
//   ...\prog.exe                        /.../prog
//   prog.exe                            .../prog
//                                       prog
// A relative path ("a/b/prog") has no root: ".../b/prog", ".../prog", then "prog".
// A directory directly under the root ("/prog", "C:\prog.exe") goes straight to the name.
// Each ellipsis keeps the separator that followed the last name it replaced. A path that
// ends in a separator ("/usr/lib/") takes its last directory, with that separator, as
// the name ("lib/").
QString MinimizeName(const QString& fileName, const QFontMetrics& metrics, int maxWidth);

// The same, measuring with the given function (text -> width in pixels).
QString MinimizeName(const QString& fileName, const std::function<int(const QString&)>& width, int maxWidth);

} // namespace plat
