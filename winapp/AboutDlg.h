// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The About dialog ("A Propos"): lays out its controls from its form, keeps the path of
// the file it describes, closes on Ok, Enter or its close box (not on Escape) and opens
// its web-address line through the shell.
#include "formhost.h"

#include <string>

class TAbout {
public:
    // Creates the dialog, hidden, over the owner window.
    TAbout(HINSTANCE instance, HWND owner);
    ~TAbout();
    TAbout(const TAbout&) = delete;
    TAbout& operator=(const TAbout&) = delete;

    void SetDescribedFile(const std::wstring& path) { FFileName = path; }
    const std::wstring& FileName() const { return FFileName; }

    HWND Handle() const { return m_hwnd; }
    winapp::FormHost& Host() { return m_host; }
    HWND Control(const wchar_t* name) const { return m_host.Handle(name); }
    // Sets a control's caption; an auto-size label fits its width to it.
    void SetCaption(const wchar_t* name, const std::wstring& text);

    bool Visible() const { return IsWindowVisible(m_hwnd) != FALSE; }
    // Shows the dialog centred on the screen and runs it modally: the owner is disabled
    // until the dialog is closed.
    void ShowModal();

    void Button1Click();
    void URLLink1Click();

    static void Register(HINSTANCE instance);

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void Close();

    winapp::FormHost m_host;
    HWND m_hwnd = nullptr;
    HWND m_owner = nullptr;
    bool m_running = false;
    std::wstring FFileName;
};
