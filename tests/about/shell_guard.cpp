// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// No test reaches the desktop: outside a ShellRecorder an opening is a failure.
#include "aboutsupport.h"

namespace {
class NoDesktopOpener : public ::testing::Environment {
public:
    void SetUp() override
    {
        plat::ShellOpener() = [](const QString& address) {
            ADD_FAILURE() << "unrecorded shell opening of " << address.toStdString();
            return false;
        };
    }
};
const auto* const kGuard = ::testing::AddGlobalTestEnvironment(new NoDesktopOpener);
} // namespace
