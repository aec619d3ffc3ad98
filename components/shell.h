// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The desktop shell's "open" verb: an address goes to the desktop's URL opener as one
// argument, never through a command interpreter. The opener is a replaceable hook so
// that tests record what would be opened instead of reaching the desktop.
#include <QString>
#include <functional>

namespace plat {

// Returns whether the opener could be started; callers are free to ignore it.
using ShellOpenHook = std::function<bool(const QString& address)>;

// The hook in force; by default it starts xdg-open.
ShellOpenHook& ShellOpener();

bool ShellExecuteOpen(const QString& address);

} // namespace plat
