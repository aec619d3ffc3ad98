// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Tests that start programs of their own. Cross-built tests run under a user-mode emulator,
// and Debian 12's qemu-user refuses the clone flags Qt starts a process with (CLONE_PIDFD
// gives EINVAL), so there such a test is skipped with a note; the packaged converter is
// compared under qemu by the cross check instead. Natively nothing is skipped.
#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

namespace testsupport {

// Why this test program cannot start one of its own, or null when it can.
inline const char* ChildProcessesUnavailable()
{
#ifdef VANTOREL_TESTS_EMULATED
    static const bool started = [] {
        QProcess probe;
        probe.start(QStringLiteral("/bin/true"), {});
        return probe.waitForStarted(10000) && probe.waitForFinished(10000);
    }();
    return started ? nullptr : "under this emulator a test cannot start a process of its own: skipped";
#else
    return nullptr;
#endif
}

// Why a test that starts a copy of a built program directly (not through the emulator)
// cannot run here, or null.
inline const char* ForeignProgramsUnavailable()
{
#ifdef VANTOREL_TESTS_EMULATED
    return "a cross-built program started directly needs the emulator: skipped";
#else
    return ChildProcessesUnavailable();
#endif
}

} // namespace testsupport

#define SKIP_WITHOUT_CHILD_PROCESSES()                                                                                           \
    do {                                                                                                                         \
        if (const char* why = testsupport::ChildProcessesUnavailable())                                                          \
            GTEST_SKIP() << why;                                                                                                 \
    } while (0)

#define SKIP_WITHOUT_FOREIGN_PROGRAMS()                                                                                          \
    do {                                                                                                                         \
        if (const char* why = testsupport::ForeignProgramsUnavailable())                                                         \
            GTEST_SKIP() << why;                                                                                                 \
    } while (0)
