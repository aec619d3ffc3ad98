// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Path shortening to a width.
#include "pathtext.h"

#include <gtest/gtest.h>

#include <QStringView>
#include <string>

#include <QFont>
#include <QFontMetrics>
#include <QStringList>

namespace {

// Readable failure output for texts.
std::string U8(QStringView text) { return text.toString().toStdString(); }

// One pixel per character, so that widths can be read off the texts.
int CharWidth(const QString& text) { return static_cast<int>(text.size()); }

struct StageCase {
    const char* name;
    QStringList stages; // from the whole path to the file name alone, each narrower
};

const StageCase kStages[] = {
    {"windows",
     {"C:\\Program Files\\Sub\\App\\prog.exe", "C:\\...\\Sub\\App\\prog.exe", "C:\\...\\App\\prog.exe", "C:\\...\\prog.exe",
      "...\\prog.exe", "prog.exe"}},
    {"posix",
     {"/home/local/lib/app/prog", "/.../local/lib/app/prog", "/.../lib/app/prog", "/.../app/prog", "/.../prog", ".../prog",
      "prog"}},
    {"drive_slashes", {"C:/Program Files/App/prog.exe", "C:/.../App/prog.exe", "C:/.../prog.exe", ".../prog.exe", "prog.exe"}},
    {"unc",
     {"\\\\server\\share\\Tools\\Bin\\tool.exe", "\\\\server\\share\\...\\Bin\\tool.exe", "\\\\server\\share\\...\\tool.exe",
      "...\\tool.exe", "tool.exe"}},
    {"relative",
     {"docs/manual/chapter/intro.txt", ".../manual/chapter/intro.txt", ".../chapter/intro.txt", ".../intro.txt", "intro.txt"}},
    {"under_root", {"/program", "program"}},
    {"drive_root", {"C:\\program.exe", "program.exe"}},
    {"trailing_separator", {"/home/projects/", "/.../projects/", ".../projects/", "projects/"}},
};

class Stages : public ::testing::TestWithParam<StageCase> { };

TEST_P(Stages, ShortensOneStepAtATimeUntilItFits)
{
    const QStringList& stages = GetParam().stages;
    const QString& path = stages.first();
    for (qsizetype i = 0; i < stages.size(); ++i) {
        const int width = CharWidth(stages.at(i));
        SCOPED_TRACE(stages.at(i).toStdString());
        // Exactly as wide as the allowed width: fits.
        EXPECT_EQ(U8(plat::MinimizeName(path, CharWidth, width)), U8(stages.at(i)));
        // One pixel less: the next stage, or the file name alone when none is left.
        const QString& next = stages.at(std::min(i + 1, stages.size() - 1));
        EXPECT_EQ(U8(plat::MinimizeName(path, CharWidth, width - 1)), U8(next));
    }
    EXPECT_EQ(U8(plat::MinimizeName(path, CharWidth, 100000)), U8(path));
    EXPECT_EQ(U8(plat::MinimizeName(path, CharWidth, 0)), U8(stages.last()));
    EXPECT_EQ(U8(plat::MinimizeName(path, CharWidth, -5)), U8(stages.last()));
}

INSTANTIATE_TEST_SUITE_P(Paths, Stages, ::testing::ValuesIn(kStages),
                         [](const ::testing::TestParamInfo<StageCase>& info) { return std::string(info.param.name); });

TEST(MinimizeName, LeavesTextsWithoutDirectoryAlone)
{
    for (const char* text : {"", "prog", "/", "C:", "C:\\", "///"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(U8(plat::MinimizeName(QString::fromLatin1(text), CharWidth, 0)), U8(QString::fromLatin1(text)));
    }
}

// The ellipsis may be wider than the short name it replaces; shortening goes on regardless.
TEST(MinimizeName, ReplacesNamesNarrowerThanTheEllipsis)
{
    const QString path = QStringLiteral("/a/b/c/longfilename");
    EXPECT_EQ(U8(plat::MinimizeName(path, CharWidth, 19)), U8(path));
    EXPECT_EQ(U8(plat::MinimizeName(path, CharWidth, 18)), U8(QStringLiteral("/.../longfilename")));
}

// Measured with a real font, as the About box does: proportional widths, not characters.
TEST(MinimizeName, MeasuresWithTheFontMetrics)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    const QString path = QStringLiteral("/usr/local/lib/WWWWWWWW/iiiiiiii/prog");
    const QString fits = QStringLiteral("/.../iiiiiiii/prog");
    // The 'W' directory is far wider than the 'i' one although both have eight letters.
    ASSERT_GT(metrics.horizontalAdvance(QStringLiteral("WWWWWWWW")), 2 * metrics.horizontalAdvance(QStringLiteral("iiiiiiii")));
    EXPECT_EQ(U8(plat::MinimizeName(path, metrics, metrics.horizontalAdvance(path))), U8(path));
    EXPECT_EQ(U8(plat::MinimizeName(path, metrics, metrics.horizontalAdvance(fits))), U8(fits));
    EXPECT_EQ(U8(plat::MinimizeName(path, metrics, metrics.horizontalAdvance(fits) - 1)), U8(QStringLiteral("/.../prog")));
    EXPECT_EQ(U8(plat::MinimizeName(path, metrics, 1)), U8(QStringLiteral("prog")));
}

} // namespace
