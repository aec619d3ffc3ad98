// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The main window on Win32 controls: eight distances kept in step by the shared core, six
// constants, the About link. Controls are found by their IDs (Edit N: 100 + N, Label N:
// 200 + N); formgen.py writes the form from its definition.
#include "APropos.h"
#include "formhost.h"

#include <memory>

class TForm1 {
public:
    explicit TForm1(HINSTANCE instance);
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    HWND Handle() const { return m_hwnd; }
    winapp::FormHost& Host() { return m_host; }
    HWND Edit(int n) const; // Edit1 to Edit6, Edit11 to Edit18
    TAPropos* APropos1() const { return m_apropos.get(); }

    // Shows the window centred on its screen, the first page in front.
    void Show(int cmdShow);
    // Handles the window's keys that are not a control's: F1 opens the About box,
    // Ctrl+Tab and Ctrl+Shift+Tab turn the pages. True when the message was one.
    bool HandleKey(const MSG& msg);

    void Label24Click();
    void FormCreate();
    void EditChange(HWND Sender);
    void EditKeyPress(HWND Sender, wchar_t& Key);

    static void Register(HINSTANCE instance);

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void ShowError(const std::exception& failure);

    winapp::FormHost m_host;
    HWND m_hwnd = nullptr;
    HWND m_focus = nullptr; // the control to give the focus back to on activation
    std::unique_ptr<TAPropos> m_apropos;
    bool FAcceptChange = false; // no conversion while the form is being loaded
};

namespace winapp {
// The failure of a handler, with the French message that the error box shows.
class Failure : public std::exception {
public:
    explicit Failure(std::u16string message) : m_message(std::move(message)) { }
    const char* what() const noexcept override { return "Vantorel failure"; }
    const std::u16string& Message() const { return m_message; }

private:
    std::u16string m_message;
};

// Initialises the common controls, COM and the regional settings, and registers the
// window classes.
void InitApplication(HINSTANCE instance);

// The program block: initialises the controls and the settings, creates the main window,
// runs the start-up conversion and the message loop until the window is closed.
int RunApplication(HINSTANCE instance, int cmdShow);
} // namespace winapp
