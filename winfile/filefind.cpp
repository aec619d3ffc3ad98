// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "filefind.h"

#include "datetext.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <sys/stat.h>

namespace plat {

// Makes paths absolute and looks up one file system entry at a time, filling a TSearchRec in the
// style of a Windows file search. GetFullPathNameA works on the text alone, so the path need not
// exist and links are not resolved. FindFirstFileA examines the entry, and AttributesOf turns its
// mode and name into attribute bits. Failures, exceptions included, come back as an empty string
// or false.
QString GetFullPathNameA(const QString& path) noexcept
{
    try {
        if (path.isEmpty() || path.contains(QChar(0)))
            return QString();
        QString full = path;
        if (!path.startsWith(u'/')) {
            const QString current = QDir::currentPath();
            if (current.isEmpty())
                return QString();
            full = current + u'/' + path;
        }
        QStringList kept;
        for (const QString& part : full.split(u'/', Qt::SkipEmptyParts)) {
            if (part == u".")
                continue;
            if (part == u"..") {
                // At the root ".." has nothing to remove and is dropped, so "/../a" gives "/a".
                if (!kept.isEmpty())
                    kept.removeLast();
                continue;
            }
            kept << part;
        }
        QString result = u'/' + kept.join(u'/');
        // The trailing slash is kept, except for the root, which would become "//".
        if (path.endsWith(u'/') && !kept.isEmpty())
            result += u'/';
        return result;
    } catch (...) {
        return QString();
    }
}

namespace {

// st describes a link's target, so link is passed separately: a link to a directory gets both
// faDirectory and faSymLink.
std::uint32_t AttributesOf(const struct stat& st, const QString& name, bool link)
{
    std::uint32_t attr = 0;
    if (S_ISDIR(st.st_mode))
        attr |= faDirectory;
    else if (S_ISREG(st.st_mode))
        attr |= faArchive;
    else
        attr |= faSysFile; // devices, pipes, sockets
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        attr |= faReadOnly;
    if (name.startsWith(u'.'))
        attr |= faHidden;
    if (link)
        attr |= faSymLink;
    return attr;
}

} // namespace

bool FindFirstFileA(const QString& fullPath, TSearchRec& rec) noexcept
{
    try {
        rec = TSearchRec();
        // An embedded NUL would cut the path short in the system calls below.
        if (fullPath.isEmpty() || fullPath.contains(QChar(0)) || fullPath.endsWith(u'/'))
            return false;
        const QByteArray native = QFile::encodeName(fullPath);
        struct stat st { };
        struct stat own { };
        if (::lstat(native.constData(), &own) != 0)
            return false;
        const bool link = S_ISLNK(own.st_mode);
        // A link reports what it points to, as the user means that file; a dangling one
        // is still an entry and reports itself.
        if (!link || ::stat(native.constData(), &st) != 0)
            st = own;

        const std::int64_t bytes = S_ISDIR(st.st_mode) ? 0 : static_cast<std::int64_t>(st.st_size);
        const qint64 msecs = static_cast<qint64>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
        TSearchRec found;
        found.Name = fullPath.section(u'/', -1);
        found.FullSize = bytes;
        // Keeps the low 32 bits only: 3221225472 bytes show as -1073741824, while FullSize holds
        // the true size.
        found.Size = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(bytes)));
        found.LastWriteTime = QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC);
        // A year that the DOS form cannot hold gives 0, which FileDateToDateTime rejects.
        found.Time = PackDosDateTime(found.LastWriteTime.toLocalTime()).value_or(0);
        found.Attr = AttributesOf(st, found.Name, link);
        found.Open = true;
        rec = std::move(found);
        return true;
    } catch (...) {
        rec.Open = false;
        return false;
    }
}

void FindClose(TSearchRec& rec) noexcept { rec.Open = false; }

} // namespace plat
