// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A window's controls built from its form table: Win32 controls at the form's places,
// scaled to the window's dots per inch, with the form's fonts, and the pages of a tab
// control as containers of their own. Both windows of the program are built this way.
// Error style of winapp/: failures are winapp::Failure exceptions, caught in the window
// procedures, which show the error box; nothing else throws.
#include "formtypes.h"

#include <exception>
#include <string>
#include <vector>

namespace winapp {

// The text of a window (a control's caption or an edit's text).
std::wstring TextOf(HWND hwnd);

// The dots per inch the window is shown at (96 on systems that know none per window).
UINT DpiOf(HWND hwnd);

class FormHost {
public:
    explicit FormHost(const winform::Form& form) : m_form(form) { }
    ~FormHost();
    FormHost(const FormHost&) = delete;
    FormHost& operator=(const FormHost&) = delete;

    const winform::Form& Form() const { return m_form; }
    // Creates the controls in the window, in the table's order (which gives the tab
    // order), hidden pages included, at the window's current dots per inch.
    void Build(HWND window);
    // Scales places and fonts to a new dots per inch.
    void SetDpi(UINT dpi);
    UINT Dpi() const { return m_dpi; }
    int Scale(int pixels) const { return MulDiv(pixels, int(m_dpi), 96); }
    // The outer size of the window for the form's client area at the current dpi.
    SIZE WindowSize(DWORD style, DWORD exStyle) const;
    // Places the window at (x, y), or centred on the work area of its screen, with the
    // form's client area at the current dpi, whatever its frame measures.
    void PlaceWindow(HWND window, DWORD style, DWORD exStyle, const POINT* at = nullptr) const;

    int IndexOf(const wchar_t* name) const;
    HWND Handle(int index) const { return m_handles[std::size_t(index)]; }
    HWND Handle(const wchar_t* name) const { return Handle(IndexOf(name)); }
    const winform::Control& ControlAt(int index) const { return m_form.controls[index]; }
    int IndexOfHandle(HWND hwnd) const;
    HFONT FontOf(int index) const { return m_fonts[std::size_t(index)]; }
    HFONT FocusFontOf(int index) const { return m_focusFonts[std::size_t(index)]; }

    // Shows the page at place `page` of the tab control and hides the others.
    void ShowPage(int page);
    int CurrentPage() const;

    // The answer to WM_CTLCOLORSTATIC for a static control of this window or of a page:
    // the text colour of its font, and a brush of what lies under it.
    HBRUSH StaticColors(HDC dc, HWND control);
    // Paints the background of the window (pictures and bevels of the form included) or
    // of a page into dc, as WM_ERASEBKGND and WM_PRINTCLIENT do.
    void PaintBackground(HWND window, HDC dc);

    // The picture of an Image control without an icon of its own (the banner), loaded by
    // the window from its resources.
    void SetPicture(int index, HBITMAP bitmap) { m_pictures.push_back({index, bitmap}); }
    // Fits an auto-size label's width to its text.
    void FitWidth(int index);

    // Places a page container in the tab control's display area.
    void PlacePages();

private:
    void CreateFonts();
    void FreeFonts();
    void Place(int index);
    void RenderBackgrounds();
    HFONT MakeFont(const winform::FontDesc& desc) const;

    const winform::Form& m_form;
    HWND m_window = nullptr;
    UINT m_dpi = 96;
    std::vector<HWND> m_handles;
    std::vector<HFONT> m_fonts;
    std::vector<HFONT> m_focusFonts;
    HFONT m_formFont = nullptr;
    int m_tabIndex = -1;
    struct Picture {
        int index;
        HBITMAP bitmap;
    };
    std::vector<Picture> m_pictures;
    // What lies under the transparent controls: the window's client area, and the tab
    // control's body as drawn by the tab control itself.
    HBITMAP m_windowBack = nullptr;
    HBRUSH m_windowBrush = nullptr;
    HBITMAP m_tabBack = nullptr;
    HBRUSH m_tabBrush = nullptr;
};

// The window class of the pages: containers that hand their controls' notifications to
// the window that holds the tab control.
const wchar_t* PageClassName();
void RegisterPageClass(HINSTANCE instance);

// The window procedure's body for a window whose object comes in CreateWindowExW's last
// parameter: from WM_NCCREATE on, the object is kept in the window's user data and its
// window member set, and each message goes to its handler. That is the event boundary: a
// failure goes to onFailure and the program goes on; without one, nothing is meant to
// throw there, and a failure (an allocation refused) ends the run.
template <class T>
LRESULT DispatchToObject(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, HWND T::*window,
                         LRESULT (T::*handle)(UINT, WPARAM, LPARAM), void (T::*onFailure)(const std::exception&) = nullptr)
{
    if (message == WM_NCCREATE) {
        auto* self = static_cast<T*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->*window = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<T*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    try {
        return (self->*handle)(message, wParam, lParam);
    } catch (const std::exception& failure) {
        if (!onFailure)
            std::terminate();
        (self->*onFailure)(failure);
        return 0;
    }
}

} // namespace winapp
