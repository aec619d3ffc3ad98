// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pathtext.h"

#include <QList>

namespace plat {

namespace {

// Builds the whole list of successive spellings of a path first, then measures them in order and
// returns the first that fits. Stages splits the text with SkipName and SkipSeparators, after
// DriveLength has set the drive apart, and both MinimizeName overloads end in the same measuring
// loop. Runs of separators are carried along as found, so they are never reduced to one or changed
// from one kind to the other.
bool IsSeparator(QChar c) { return c == u'/' || c == u'\\'; }

// End of the run of separators starting at i.
qsizetype SkipSeparators(const QString& text, qsizetype i)
{
    while (i < text.size() && IsSeparator(text.at(i)))
        ++i;
    return i;
}

qsizetype SkipName(const QString& text, qsizetype i)
{
    while (i < text.size() && !IsSeparator(text.at(i)))
        ++i;
    return i;
}

qsizetype DriveLength(const QString& path)
{
    if (path.size() >= 2 && path.at(1) == u':' && path.at(0).isLetter())
        return 2;
    // "\\server\share"
    if (path.startsWith(QStringLiteral("\\\\"))) {
        const qsizetype serverEnd = SkipName(path, 2);
        // An empty server or share makes no drive, and the leading separators then count as the
        // root. For "\\srv\pub\x" serverEnd is 5 and shareEnd is 9.
        if (serverEnd > 2 && serverEnd < path.size()) {
            const qsizetype shareEnd = SkipName(path, serverEnd + 1);
            if (shareEnd > serverEnd + 1)
                return shareEnd;
        }
    }
    return 0;
}

struct DirName {
    QString name;
    QString separator; // the run of separators after it
};

// The successive forms, from the whole path to the file name alone.
QList<QString> Stages(const QString& path)
{
    const qsizetype driveEnd = DriveLength(path);
    const QString drive = path.left(driveEnd);
    const qsizetype rootEnd = SkipSeparators(path, driveEnd);
    const QString root = path.mid(driveEnd, rootEnd - driveEnd);

    QList<DirName> dirs;
    qsizetype i = rootEnd;
    while (i < path.size()) {
        const qsizetype nameEnd = SkipName(path, i);
        const qsizetype sepEnd = SkipSeparators(path, nameEnd);
        dirs.append({path.mid(i, nameEnd - i), path.mid(nameEnd, sepEnd - nameEnd)});
        i = sepEnd;
    }
    // Nothing follows the drive and root, as in "" or "C:\". The path is then the only stage, so
    // the list is never empty and last() in MinimizeName is valid.
    if (dirs.isEmpty())
        return {path};
    // The last part is the file name; a trailing separator stays with it.
    const DirName last = dirs.takeLast();
    const QString fileName = last.name + last.separator;

    QList<QString> stages{path};
    for (qsizetype cut = 1; cut <= dirs.size(); ++cut) {
        QString text = drive + root + QStringLiteral("...") + dirs.at(cut - 1).separator;
        for (qsizetype k = cut; k < dirs.size(); ++k)
            text += dirs.at(k).name + dirs.at(k).separator;
        stages << text + fileName;
    }
    // "a/b/prog" has neither drive nor root, and its loop already ended with ".../prog", which
    // this would repeat.
    if (!dirs.isEmpty() && !(drive.isEmpty() && root.isEmpty()))
        stages << QStringLiteral("...") + dirs.last().separator + fileName;
    stages << fileName;
    return stages;
}

} // namespace

QString MinimizeName(const QString& fileName, const std::function<int(const QString&)>& width, int maxWidth)
{
    const QList<QString> stages = Stages(fileName);
    // A stage can be wider than the one before, as ".../x" after "a/x", so each is measured.
    for (const QString& text : stages)
        if (width(text) <= maxWidth)
            return text;
    return stages.last();
}

QString MinimizeName(const QString& fileName, const QFontMetrics& metrics, int maxWidth)
{
    return MinimizeName(
        fileName, [&metrics](const QString& text) { return metrics.horizontalAdvance(text); }, maxWidth);
}

} // namespace plat
