// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell.h"

#include <QProcess>

namespace plat {

ShellOpenHook& ShellOpener()
{
    static ShellOpenHook hook = [](const QString& address) {
        // xdg-open would read a leading "-" as one of its options.
        if (address.isEmpty() || address.startsWith(u'-'))
            return false;
        return QProcess::startDetached(QStringLiteral("xdg-open"), {address});
    };
    return hook;
}

bool ShellExecuteOpen(const QString& address)
{
    const ShellOpenHook& hook = ShellOpener();
    return hook ? hook(address) : false;
}

} // namespace plat
