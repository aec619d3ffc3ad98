// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shell.h"

#include <shellapi.h>

namespace winapp {

namespace {
void ShellOpen(const std::wstring& address)
{
    ShellExecuteW(GetDesktopWindow(), L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void MessageBoxError(HWND owner, const std::wstring& text)
{
    // Task-modal: with no owner, every window of the program is disabled while it shows.
    MessageBoxW(owner, text.c_str(), kApplicationTitle, MB_OK | MB_ICONSTOP | (owner ? MB_APPLMODAL : MB_TASKMODAL));
}
} // namespace

OpenAddressFn OpenAddress = ShellOpen;
ErrorBoxFn ShowErrorBox = MessageBoxError;

} // namespace winapp
