// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What the window asks of the desktop, through seams that tests replace: opening an
// address in the browser and the modal error box.
#include <windows.h>

#include <string>

namespace winapp {

// ShellExecuteW "open" with the desktop window as parent; its answer is not examined.
using OpenAddressFn = void (*)(const std::wstring& address);
extern OpenAddressFn OpenAddress;

// A modal message box owned by owner, titled with the application's title, with the stop
// icon and one OK button.
using ErrorBoxFn = void (*)(HWND owner, const std::wstring& text);
extern ErrorBoxFn ShowErrorBox;

// The application's title: the error boxes' caption.
inline constexpr wchar_t kApplicationTitle[] = L"Vantorel";

} // namespace winapp
