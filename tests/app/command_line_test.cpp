// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program takes no command line: Qt's own options, given to the real program
// block, change nothing that it shows.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "child_processes.h"
#include "qtprint.h"

namespace {
// Runs the start-up reporting program through Start, first without arguments and then once per
// option list, and requires equal reports on standard output. The plain run is the baseline, so
// its own content is checked before anything is compared with it.
struct Outcome {
    QString report, errors;
};

Outcome Start(const QStringList& arguments)
{
    QProcess program;
    program.start(QStringLiteral(VANTOREL_STARTUP_REPORT), arguments);
    const bool finished = program.waitForFinished(30000);
    // Also reached when the program could not start. A hung child is killed and waited for, so
    // that no QProcess is destroyed while its program runs.
    if (!finished) {
        program.kill();
        program.waitForFinished();
    }
    // EXPECT and not ASSERT, since ASSERT returns without a value and this function must return
    // one.
    EXPECT_TRUE(finished);
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    return {QString::fromUtf8(program.readAllStandardOutput()), QString::fromUtf8(program.readAllStandardError())};
}
} // namespace

TEST(CommandLine, QtsOwnOptionsChangeNothing)
{
    SKIP_WITHOUT_CHILD_PROCESSES();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString sheet = dir.filePath(QStringLiteral("sheet.qss"));
    {
        // The inner block closes the file, which flushes the sheet before a child reads it.
        QFile file(sheet);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("* { font: 30px \"DejaVu Serif\"; background: red; }");
    }
    const Outcome plain = Start({});
    ASSERT_TRUE(plain.report.contains(QStringLiteral("arguments: \n"))) << plain.report.toStdString();
    ASSERT_TRUE(plain.report.contains(QStringLiteral("application direction: 0\n")));
    ASSERT_TRUE(plain.report.contains(QStringLiteral("style sheet: \n")));

    const QStringList options[] = {
        {"-reverse"},
        {"-stylesheet", sheet},
        {"-stylesheet=" + sheet},
        {"-style", "windows"},
        {"-platform", "minimal"},
        {"-qwindowtitle", "Autre"},
        {"-qwindowgeometry", "100x100+3+4"},
        {"-qwindowicon", sheet},
        {"-session", "abc_def"},
        {"-widgetcount"},
        {"-reverse", "-style", "windows", "fichier.txt"},
    };
    for (const QStringList& arguments : options) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const Outcome run = Start(arguments);
        EXPECT_EQ(run.report, plain.report);
        // Qt prints this count on standard error under -widgetcount, where comparing the reports
        // would not see it.
        EXPECT_FALSE(run.errors.contains(QStringLiteral("Widgets left")));
    }
}
