// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AboutDlg.h"

#include "controls.h"
#include "forms.h"
#include "shell.h"

#include <exception>

namespace {
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
constexpr wchar_t kClass[] = L"TAbout";
} // namespace

void TAbout::Register(HINSTANCE instance)
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = Proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kClass;
    RegisterClassExW(&wc);
}

TAbout::TAbout(HINSTANCE instance, HWND owner) : m_host(winform::kAboutForm), m_owner(owner)
{
    m_hwnd = CreateWindowExW(kExStyle, kClass, winform::kAboutForm.caption, kStyle, CW_USEDEFAULT, CW_USEDEFAULT, 100, 100, owner,
                             nullptr, instance, this);
}

TAbout::~TAbout()
{
    if (m_hwnd)
        DestroyWindow(m_hwnd);
}

void TAbout::SetCaption(const wchar_t* name, const std::wstring& text)
{
    const int index = m_host.IndexOf(name);
    HWND hwnd = m_host.Handle(index);
    SetWindowTextW(hwnd, text.c_str());
    if (m_host.ControlAt(index).flags & winform::kAutoSize)
        m_host.FitWidth(index);
    // The labels are drawn over the banner: what lay under the old text shows again.
    RECT rc{};
    GetWindowRect(hwnd, &rc);
    MapWindowPoints(nullptr, m_hwnd, reinterpret_cast<POINT*>(&rc), 2);
    InvalidateRect(m_hwnd, &rc, TRUE);
}

void TAbout::ShowModal()
{
    // Centred on the screen, at that screen's dots per inch.
    if (winapp::DpiOf(m_hwnd) != m_host.Dpi())
        m_host.SetDpi(winapp::DpiOf(m_hwnd));
    m_host.PlaceWindow(m_hwnd, kStyle, kExStyle);
    if (m_owner)
        EnableWindow(m_owner, FALSE);
    ShowWindow(m_hwnd, SW_SHOW);
    SetFocus(Control(L"Button1"));
    m_running = true;
    MSG msg;
    while (m_running) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            PostQuitMessage(got == 0 ? int(msg.wParam) : 1); // for the main loop
            break;
        }
        if (!IsDialogMessageW(m_hwnd, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    // The owner is enabled before the dialog goes, so that it is the window activated.
    if (m_owner)
        EnableWindow(m_owner, TRUE);
    ShowWindow(m_hwnd, SW_HIDE);
}

void TAbout::Close() { m_running = false; }

void TAbout::Button1Click() { Close(); }

void TAbout::URLLink1Click()
{
    // The line's text is the host name, inserted as it is.
    winapp::OpenAddress(L"http://" + winapp::TextOf(Control(L"URLLink1")) + L"/");
}

LRESULT CALLBACK TAbout::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Nothing in the dialog's handlers throws.
    return winapp::DispatchToObject(hwnd, message, wParam, lParam, &TAbout::m_hwnd, &TAbout::Handle);
}

LRESULT TAbout::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(m_hwnd, GWLP_HINSTANCE));
        const int banner = m_host.IndexOf(L"Image2");
        if (HBITMAP bitmap = static_cast<HBITMAP>(LoadImageW(instance, L"BANNER", IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)))
            m_host.SetPicture(banner, bitmap);
        m_host.Build(m_hwnd);
        // Where labels overlap (the company over the product's name), the later one is
        // drawn over the earlier, as the form declares: the last created on top, each
        // clipped by those above it. Only Ok takes the keyboard, so this order is no tab order.
        for (int i = 0; i < m_host.Form().count; ++i)
            if (HWND control = m_host.Handle(i)) {
                SetWindowLongPtrW(control, GWL_STYLE, GetWindowLongPtrW(control, GWL_STYLE) | WS_CLIPSIBLINGS);
                SetWindowPos(control, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            }
        winapp::MakeLinkLabel(m_host, m_host.IndexOf(L"URLLink1"));
        const SIZE size = m_host.WindowSize(kStyle, kExStyle);
        SetWindowPos(m_hwnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED)
            Button1Click();
        else if (reinterpret_cast<HWND>(lParam) == Control(L"URLLink1") && HIWORD(wParam) == STN_CLICKED)
            URLLink1Click();
        // IDCANCEL (Escape) leaves the dialog open: it has no cancel button.
        return 0;
    case DM_GETDEFID:
        return MAKELRESULT(IDOK, DC_HASDEFID);
    case WM_CTLCOLORSTATIC:
        return reinterpret_cast<LRESULT>(m_host.StaticColors(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)));
    case WM_ERASEBKGND:
        m_host.PaintBackground(m_hwnd, reinterpret_cast<HDC>(wParam));
        return 1;
    case WM_PRINTCLIENT:
        m_host.PaintBackground(m_hwnd, reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_DPICHANGED: {
        m_host.SetDpi(HIWORD(wParam));
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        const POINT at{suggested->left, suggested->top};
        m_host.PlaceWindow(m_hwnd, kStyle, kExStyle, &at);
        return 0;
    }
    case WM_SYSCOLORCHANGE:
    case WM_THEMECHANGED:
        m_host.SetDpi(m_host.Dpi());
        break;
    case WM_CLOSE:
        Close();
        return 0;
    default:
        break;
    }
    return DefWindowProcW(m_hwnd, message, wParam, lParam);
}
