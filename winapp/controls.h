// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Behaviour the form's controls add to the Win32 ones: the hyperlink label (hand pointer,
// focus font while the pointer is over it) and the edits' key event.
#include "formhost.h"

namespace winapp {

// A label with the hand pointer; with a focus font, it shows its text in that font while
// the pointer is over it and its own font again when the pointer leaves.
void MakeLinkLabel(FormHost& host, int index);

// The key event of an edit: called for each typed character before the edit inserts it;
// the handler may replace the character.
using KeyPressFn = void (*)(void* owner, HWND edit, wchar_t& key);
void HookKeyPress(HWND edit, KeyPressFn handler, void* owner);

// Gives a control the name and description a screen reader reads (MSAA), beside the name
// it takes from the label before it.
void SetAccessibleName(HWND control, const wchar_t* name, const wchar_t* description);

} // namespace winapp
