// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// File facts as the Windows file functions give them: the full form of a path and the
// directory entry that a path names. Paths are separated by '/'; '*' and '?' are plain
// name characters here, so a search finds at most the one entry the path names.
#include <QDateTime>
#include <QString>
#include <cstdint>

namespace plat {

// Attribute bits of a found entry (Windows values).
enum : std::uint32_t {
    faReadOnly = 0x01,
    faHidden = 0x02,
    faSysFile = 0x04,
    faVolumeID = 0x08,
    faDirectory = 0x10,
    faArchive = 0x20,
    faSymLink = 0x400,
};

// The full path: a relative path is taken from the current directory; "." and ".."
// components and repeated separators are resolved by the text alone, without looking at
// the disk (symbolic links are not followed, ".." never climbs above the root). A
// trailing separator stays. An empty path, or one holding a NUL, gives an empty text.
QString GetFullPathNameA(const QString& path) noexcept;

struct TSearchRec {
    QString Name; // the entry's name, without its directory
    std::int64_t FullSize = 0; // bytes; 0 for a directory
    std::int32_t Size = 0; // the low 32 bits of FullSize, read as signed
    QDateTime LastWriteTime; // in UTC
    std::uint32_t Time = 0; // last write, local time, packed DOS form; 0 outside 1980 to 2107
    std::uint32_t Attr = 0; // fa* bits
    bool Open = false; // a search is open on this record until FindClose
};

// Fills rec with the directory entry that fullPath names, of any kind (file, directory,
// device, ...), and returns true; returns false and leaves rec closed when there is none.
// A symbolic link gives the facts of what it points to, or its own when that is missing.
// A path ending in a separator, or the root alone, names no entry. Never throws.
bool FindFirstFileA(const QString& fullPath, TSearchRec& rec) noexcept;

// Ends the search of rec. Closing a closed record does nothing.
void FindClose(TSearchRec& rec) noexcept;

} // namespace plat
