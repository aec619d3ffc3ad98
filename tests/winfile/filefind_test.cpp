// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Full paths and directory-entry search.
#include "datetext.h"
#include "filefind.h"
#include "formatsettings.h"
#include "numtext.h"

#include <gtest/gtest.h>

#include <QStringView>
#include <string>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Readable failure output for texts.
std::string U8(QStringView text) { return text.toString().toStdString(); }

// A scratch directory made current for the test, the old one restored after.
class InTempDir : public ::testing::Test {
protected:
    // A fatal failure here makes googletest skip the test body, but TearDown still runs.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        saved = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
        // Read back rather than copied from dir.path(): the system reports the current directory
        // with symbolic links resolved, and the expected paths must start with that form.
        base = QDir::currentPath();
    }
    // Runs before the fixture's members are destroyed, so the process has left the scratch
    // directory by the time QTemporaryDir removes it.
    void TearDown() override { QDir::setCurrent(saved); }

    QString path(const QString& name) const { return base + u'/' + name; }

    // Returns void because the fatal assertions need it. They leave only this helper, so a test
    // goes on after a failed write, though it is marked as failed.
    void write(const QString& name, qint64 bytes) const
    {
        // The destructor flushes and closes the file on return, so its size is on disk before a
        // test looks it up.
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(QByteArray(bytes, 'x')), bytes);
    }

    QTemporaryDir dir;
    QString saved;
    QString base;
};

// ---------------------------------------------------------------- GetFullPathNameA

using FullPath = InTempDir;

// The path is worked out as text alone. A trailing slash survives ("sub/") but a trailing "/."
// does not ("sub/." gives "sub"), doubled slashes shrink to one, and ".." at the root stays at the
// root. A path with a NUL inside gives no result instead of being cut there.
TEST_F(FullPath, ResolvesByTextFromTheCurrentDirectory)
{
    // Keeps what stands before the last slash: "/tmp/x" gives "/tmp". For a directory right under
    // the root this is empty, which the ".." row turns into "/".
    const QString parent = base.section(u'/', 0, -2);
    struct Case {
        QString path;
        QString full;
    };
    const Case cases[] = {
        {QStringLiteral("prog"), path(QStringLiteral("prog"))},
        {QStringLiteral("./a/../b"), path(QStringLiteral("b"))},
        {QStringLiteral("sub/"), path(QStringLiteral("sub/"))},
        {QStringLiteral("sub/."), path(QStringLiteral("sub"))},
        {QStringLiteral("a*?"), path(QStringLiteral("a*?"))},
        {QStringLiteral(".."), parent.isEmpty() ? QStringLiteral("/") : parent},
        {QStringLiteral("."), base},
        {QStringLiteral("/usr//lib/./x"), QStringLiteral("/usr/lib/x")},
        {QStringLiteral("/a/b/"), QStringLiteral("/a/b/")},
        {QStringLiteral("/a/b/.."), QStringLiteral("/a")},
        {QStringLiteral("/../.."), QStringLiteral("/")},
        {QStringLiteral("//"), QStringLiteral("/")},
        {QStringLiteral("/"), QStringLiteral("/")},
        // Nothing here is looked up on the disk.
        {QStringLiteral("/no/such/dir/../file"), QStringLiteral("/no/such/file")},
        {QStringLiteral(""), QString()},
        {QStringLiteral("a") + QChar(0) + QStringLiteral("b"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // Comparing through U8 treats a null and an empty QString as equal, so the rows without a
        // result do not tell the two apart.
        EXPECT_EQ(U8(plat::GetFullPathNameA(c.path)), U8(c.full));
    }
}

// ---------------------------------------------------------------- FindFirstFileA

class FindEntry : public InTempDir {
protected:
    void SetUp() override
    {
        InTempDir::SetUp();
        // Times are checked in a zone with daylight saving, as the local conversion matters.
        const char* tz = std::getenv("TZ");
        // Copied before the change, since getenv returns a pointer into the environment that
        // qputenv may overwrite.
        savedTz = tz ? QByteArray(tz) : QByteArray();
        hadTz = tz != nullptr;
        qputenv("TZ", "Europe/Paris");
        // The C library keeps the zone it last read, and localtime_r need not look at TZ again, so
        // the new value has to be applied explicitly.
        tzset();
    }
    // Undoes SetUp in reverse, the zone first and then the directory. A TZ that was not set has to
    // be removed again, because an empty value would not select the system's own zone.
    void TearDown() override
    {
        if (hadTz)
            qputenv("TZ", savedTz);
        else
            qunsetenv("TZ");
        tzset();
        InTempDir::TearDown();
    }

    QByteArray savedTz;
    // Tells a TZ that was not set from one that was set but empty; savedTz is empty in both cases.
    bool hadTz = false;
};

TEST_F(FindEntry, FindsAFileWithItsSizeAndKind)
{
    write(QStringLiteral("data.bin"), 368640);
    plat::TSearchRec rec;
    ASSERT_TRUE(plat::FindFirstFileA(path(QStringLiteral("data.bin")), rec));
    EXPECT_TRUE(rec.Open);
    EXPECT_EQ(U8(rec.Name), U8(u"data.bin"));
    // 368640 fits in 31 bits, so the 32-bit Size and the FullSize agree here; the sparse-file test
    // covers the sizes where they part.
    EXPECT_EQ(rec.Size, 368640);
    EXPECT_EQ(rec.FullSize, 368640);
    EXPECT_TRUE(rec.Attr & plat::faArchive);
    EXPECT_FALSE(rec.Attr & plat::faDirectory);
    EXPECT_FALSE(rec.Attr & plat::faReadOnly);
    plat::FindClose(rec);
    EXPECT_FALSE(rec.Open);
    // Closing a record twice is allowed and leaves it closed.
    plat::FindClose(rec);
    EXPECT_FALSE(rec.Open);
}

TEST_F(FindEntry, ReportsReadOnlyAndHiddenEntries)
{
    write(QStringLiteral(".hidden"), 3);
    // 0444 has no write bit for owner, group or others, so the file is read-only whichever of them
    // applies. The directory stays writable, so cleanup can still remove the file.
    ASSERT_EQ(::chmod(QFile::encodeName(path(QStringLiteral(".hidden"))).constData(), 0444), 0);
    plat::TSearchRec rec;
    ASSERT_TRUE(plat::FindFirstFileA(path(QStringLiteral(".hidden")), rec));
    EXPECT_TRUE(rec.Attr & plat::faHidden);
    EXPECT_TRUE(rec.Attr & plat::faReadOnly);
    EXPECT_EQ(rec.Size, 3);
}

TEST_F(FindEntry, FindsADirectory)
{
    ASSERT_TRUE(QDir(base).mkdir(QStringLiteral("sub")));
    plat::TSearchRec rec;
    ASSERT_TRUE(plat::FindFirstFileA(path(QStringLiteral("sub")), rec));
    EXPECT_EQ(U8(rec.Name), U8(u"sub"));
    EXPECT_TRUE(rec.Attr & plat::faDirectory);
    // The system may report a size for the directory itself; the record gives 0 instead.
    EXPECT_EQ(rec.Size, 0);
    // The directory is new, so its date has a packed form. A Time of 0 is kept for dates that DOS
    // cannot express.
    EXPECT_NE(rec.Time, 0u);
}

TEST_F(FindEntry, FindsNothingWhereNoEntryIsNamed)
{
    write(QStringLiteral("file"), 1);
    ASSERT_TRUE(QDir(base).mkdir(QStringLiteral("sub")));
    // "file" and "sub" exist, so a search that dropped the NUL in "fi\0le", or the slash after
    // "sub", would find an entry by mistake.
    const QString missing[] = {
        path(QStringLiteral("nothere")),
        path(QStringLiteral("nothere/file")),
        path(QStringLiteral("file/below")), // a file is no directory
        path(QStringLiteral("sub/")), // a trailing separator names no entry
        QStringLiteral("/"),
        QString(),
        path(QStringLiteral("fi")) + QChar(0) + QStringLiteral("le"),
    };
    for (const QString& p : missing) {
        SCOPED_TRACE(p.toStdString());
        plat::TSearchRec rec;
        // Stale values from an earlier search: a failed one must clear the record, so that a
        // caller reusing it does not see the previous answer.
        rec.Open = true;
        rec.Size = 99;
        EXPECT_FALSE(plat::FindFirstFileA(p, rec));
        EXPECT_FALSE(rec.Open);
        EXPECT_EQ(rec.Size, 0);
    }
}

// The two sizes show which file was found. As a pattern, "a*b" would match both files, so 7 rather
// than 300 proves that the name was taken as it stands; "a?b" would match both too, yet no entry
// has that name.
TEST_F(FindEntry, TakesWildcardCharactersLiterally)
{
    write(QStringLiteral("a*b"), 7);
    write(QStringLiteral("axb"), 300);
    plat::TSearchRec rec;
    ASSERT_TRUE(plat::FindFirstFileA(path(QStringLiteral("a*b")), rec));
    EXPECT_EQ(U8(rec.Name), U8(u"a*b"));
    EXPECT_EQ(rec.Size, 7);
    EXPECT_FALSE(plat::FindFirstFileA(path(QStringLiteral("a?b")), rec));
    EXPECT_FALSE(plat::FindFirstFileA(path(QStringLiteral("*")), rec));
    EXPECT_FALSE(plat::FindFirstFileA(path(QStringLiteral("*.*")), rec));
}

// The name comes from the link and the size from its target. Where the target is missing, the
// entry is still found and described by the link itself.
TEST_F(FindEntry, FollowsLinksAndStillFindsDanglingOnes)
{
    write(QStringLiteral("target"), 1234);
    ASSERT_TRUE(QFile::link(path(QStringLiteral("target")), path(QStringLiteral("link"))));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("gone")), path(QStringLiteral("dangling"))));
    plat::TSearchRec rec;
    ASSERT_TRUE(plat::FindFirstFileA(path(QStringLiteral("link")), rec));
    EXPECT_EQ(U8(rec.Name), U8(u"link"));
    EXPECT_EQ(rec.Size, 1234);
    EXPECT_TRUE(rec.Attr & plat::faSymLink);
    ASSERT_TRUE(plat::FindFirstFileA(path(QStringLiteral("dangling")), rec));
    EXPECT_TRUE(rec.Attr & plat::faSymLink);
    EXPECT_GT(rec.Size, 0); // the length of the link text
}

// Sizes beyond 32 bits, made as sparse files so that nothing is written.
TEST_F(FindEntry, GivesTheLow32BitsOfTheSizeAsSigned)
{
    struct Case {
        qint64 bytes;
        std::int32_t low;
    };
    // Size is FullSize modulo 2^32 read as a signed number: 3 << 30 is 3221225472, and taking away
    // 4294967296 leaves -1073741824. The sign turns at 2^31, and 5 bytes above 4 GiB read as 5, so
    // Size alone does not identify a large file.
    const Case cases[] = {
        {0, 0},
        {2147483647LL, 2147483647},
        {2147483648LL, -2147483647 - 1},
        {3LL << 30, -1073741824},
        {(4LL << 30) - 1, -1},
        {(4LL << 30) + 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        const QString name = path(QStringLiteral("sparse"));
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Growing the file this way leaves a hole, which takes no disk blocks where the file
        // system supports it.
        ASSERT_TRUE(f.resize(c.bytes));
        f.close();
        struct stat st { };
        ASSERT_EQ(::stat(QFile::encodeName(name).constData(), &st), 0);
        // st_blocks counts units of 512 bytes. More than 1 MiB in use means that the hole was
        // really stored, and the larger rows would then fill gigabytes.
        if (st.st_blocks * 512 > (1 << 20))
            GTEST_SKIP() << "the file system stores no sparse files";
        plat::TSearchRec rec;
        ASSERT_TRUE(plat::FindFirstFileA(name, rec));
        EXPECT_EQ(rec.FullSize, c.bytes);
        EXPECT_EQ(rec.Size, c.low);
        ASSERT_TRUE(QFile::remove(name));
    }
}

TEST_F(FindEntry, GivesTheLastWriteTimeInLocalTimeAsPackedDosDateTime)
{
    // The expected texts below are in French date order, so they depend on these settings.
    plat::FormatSettings() = plat::FormatSettingsFor(QStringLiteral("fr_FR"), QStringLiteral("fr_FR"));
    struct Case {
        QDateTime utc;
        std::uint32_t packed;
        const char* text;
    };
    // The high word is (year - 1980) << 9 | month << 5 | day, the low word hour << 11 | minute <<
    // 5 | second / 2. For 14 February 2003, 23 * 512 + 64 + 14 is 0x2E4E; for 09:05:05, 9 * 2048 +
    // 160 + 2 is 0x48A2, which reads back as 4 seconds.
    const Case cases[] = {
        // Winter: UTC+1; odd second and milliseconds dropped.
        {QDateTime(QDate(2003, 2, 14), QTime(8, 5, 5, 750), Qt::UTC), 0x2E4E48A2u, "14/02/2003 09:05:04"},
        // Summer: UTC+2 moves it to local midnight of the next day, shown without a time.
        {QDateTime(QDate(2003, 7, 14), QTime(22, 0, 0), Qt::UTC), 0x2EEF0000u, "15/07/2003"},
        {QDateTime(QDate(1979, 12, 31), QTime(23, 0, 0), Qt::UTC), 0x00210000u, "01/01/1980"},
        // Before 1980 in local time: no DOS form.
        {QDateTime(QDate(1979, 12, 31), QTime(22, 59, 59), Qt::UTC), 0u, nullptr},
        {QDateTime(QDate(1970, 1, 1), QTime(0, 0, 0), Qt::UTC), 0u, nullptr},
    };
    write(QStringLiteral("dated"), 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utc.toString(Qt::ISODateWithMs).toStdString());
        QFile f(path(QStringLiteral("dated")));
        // setFileTime needs an open file, and ReadWrite opens it without truncating the ten bytes.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(c.utc, QFileDevice::FileModificationTime));
        f.close();
        plat::TSearchRec rec;
        ASSERT_TRUE(plat::FindFirstFileA(path(QStringLiteral("dated")), rec));
        // QDateTime compares instants, so the zone of LastWriteTime does not matter, but the
        // milliseconds that the packed form drops do.
        EXPECT_EQ(rec.LastWriteTime, c.utc);
        EXPECT_EQ(U8(plat::IntToHex(rec.Time, 8)), U8(plat::IntToHex(c.packed, 8)));
        // Rows without a DOS form have no text, as a Time of 0 holds no date to convert.
        if (c.text) {
            EXPECT_EQ(U8(plat::DateTimeToStr(plat::FileDateToDateTime(rec.Time))), U8(QString::fromLatin1(c.text)));
        }
    }
}

} // namespace
