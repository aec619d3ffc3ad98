// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "formhost.h"

#include <commctrl.h>
#include <cwchar>

namespace winapp {

using winform::Control;
using winform::Kind;

std::wstring TextOf(HWND hwnd)
{
    std::wstring text(std::size_t(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(hwnd, text.data(), int(text.size()))));
    return text;
}

UINT DpiOf(HWND hwnd)
{
    // Windows 10 1607 and later; earlier systems scale the whole process alike.
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (getDpiForWindow && hwnd)
        if (const UINT dpi = getDpiForWindow(hwnd))
            return dpi;
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? UINT(dpi) : 96;
}

namespace {

LRESULT CALLBACK PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* host = reinterpret_cast<FormHost*>(GetWindowLongPtrW(page, GWLP_USERDATA));
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLOREDIT:
        // The window holding the tab control handles its pages' controls.
        return SendMessageW(GetParent(page), message, wParam, lParam);
    case WM_CTLCOLORSTATIC:
        if (host)
            return reinterpret_cast<LRESULT>(host->StaticColors(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)));
        break;
    case WM_ERASEBKGND:
        if (host) {
            host->PaintBackground(page, reinterpret_cast<HDC>(wParam));
            return 1;
        }
        break;
    case WM_PRINTCLIENT:
        if (host) {
            host->PaintBackground(page, reinterpret_cast<HDC>(wParam));
            return 0;
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(page, message, wParam, lParam);
}

int CALLBACK NoteOutline(const LOGFONTW*, const TEXTMETRICW*, DWORD type, LPARAM data)
{
    if (type & TRUETYPE_FONTTYPE)
        *reinterpret_cast<bool*>(data) = true;
    return 1;
}

bool IsOutlineFace(const wchar_t* face)
{
    LOGFONTW query{};
    query.lfCharSet = DEFAULT_CHARSET;
    wcsncpy(query.lfFaceName, face, LF_FACESIZE - 1);
    bool outline = false;
    HDC screen = GetDC(nullptr);
    EnumFontFamiliesExW(screen, &query, NoteOutline, reinterpret_cast<LPARAM>(&outline), 0);
    ReleaseDC(nullptr, screen);
    return outline;
}

// "MS Sans Serif" is a bitmap face on Windows: it has no size between its few built-in
// ones and turns coarse at 150 % and 200 %. Windows ships its outline successor, with the
// same design and metrics, as "Microsoft Sans Serif"; where the face itself is an outline
// one (wine's), it stays.
const wchar_t* ScalableFace(const wchar_t* face)
{
    if (_wcsicmp(face, L"MS Sans Serif") != 0)
        return face;
    static const bool outline = IsOutlineFace(L"MS Sans Serif");
    static const bool successor = IsOutlineFace(L"Microsoft Sans Serif");
    return outline || !successor ? face : L"Microsoft Sans Serif";
}

} // namespace

const wchar_t* PageClassName() { return L"VantorelPage"; }

void RegisterPageClass(HINSTANCE instance)
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = PageProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = PageClassName();
    RegisterClassExW(&wc);
}

FormHost::~FormHost()
{
    FreeFonts();
    for (const Picture& p : m_pictures)
        DeleteObject(p.bitmap);
    for (HGDIOBJ o : {HGDIOBJ(m_windowBrush), HGDIOBJ(m_windowBack), HGDIOBJ(m_tabBrush), HGDIOBJ(m_tabBack)})
        if (o)
            DeleteObject(o);
}

HFONT FormHost::MakeFont(const winform::FontDesc& desc) const
{
    const winform::FontDesc& d = desc.face ? desc : m_form.font;
    LOGFONTW lf{};
    lf.lfHeight = MulDiv(d.height, int(m_dpi), 96);
    lf.lfWeight = d.bold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = d.italic;
    lf.lfUnderline = d.underline;
    lf.lfCharSet = BYTE(d.charset);
    lf.lfQuality = DEFAULT_QUALITY;
    wcsncpy(lf.lfFaceName, ScalableFace(d.face), LF_FACESIZE - 1);
    return CreateFontIndirectW(&lf);
}

void FormHost::CreateFonts()
{
    FreeFonts();
    m_formFont = MakeFont(m_form.font);
    m_fonts.assign(std::size_t(m_form.count), nullptr);
    m_focusFonts.assign(std::size_t(m_form.count), nullptr);
    for (int i = 0; i < m_form.count; ++i) {
        const Control& c = m_form.controls[i];
        m_fonts[std::size_t(i)] = c.font.face ? MakeFont(c.font) : m_formFont;
        if (c.focusFont.face)
            m_focusFonts[std::size_t(i)] = MakeFont(c.focusFont);
    }
}

void FormHost::FreeFonts()
{
    for (std::size_t i = 0; i < m_fonts.size(); ++i) {
        if (m_fonts[i] && m_fonts[i] != m_formFont)
            DeleteObject(m_fonts[i]);
        if (m_focusFonts[i])
            DeleteObject(m_focusFonts[i]);
    }
    if (m_formFont)
        DeleteObject(m_formFont);
    m_fonts.clear();
    m_focusFonts.clear();
    m_formFont = nullptr;
}

int FormHost::IndexOf(const wchar_t* name) const
{
    for (int i = 0; i < m_form.count; ++i)
        if (wcscmp(m_form.controls[i].name, name) == 0)
            return i;
    return -1;
}

int FormHost::IndexOfHandle(HWND hwnd) const
{
    for (std::size_t i = 0; i < m_handles.size(); ++i)
        if (m_handles[i] == hwnd)
            return int(i);
    return -1;
}

void FormHost::Build(HWND window)
{
    m_window = window;
    m_dpi = DpiOf(window);
    CreateFonts();
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE));
    m_handles.assign(std::size_t(m_form.count), nullptr);
    for (int i = 0; i < m_form.count; ++i) {
        const Control& c = m_form.controls[i];
        HWND parent = c.parent < 0 ? window : m_handles[std::size_t(c.parent)];
        const auto id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id));
        const DWORD tab = (c.flags & winform::kTabStop) ? WS_TABSTOP : 0;
        HWND hwnd = nullptr;
        switch (c.kind) {
        case Kind::Label:
        case Kind::Link:
            hwnd = CreateWindowExW(0, L"STATIC", c.text,
                                   WS_CHILD | WS_VISIBLE | SS_NOPREFIX
                                       | ((c.flags & winform::kRight) ? SS_RIGHT : SS_LEFTNOWORDWRAP)
                                       | (c.onClick ? SS_NOTIFY : 0),
                                   0, 0, 0, 0, parent, id, instance, nullptr);
            break;
        case Kind::Edit:
            hwnd = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", c.text, WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | tab, 0, 0, 0, 0,
                                   parent, id, instance, nullptr);
            break;
        case Kind::Button:
            hwnd = CreateWindowExW(0, L"BUTTON", c.text,
                                   WS_CHILD | WS_VISIBLE | tab
                                       | ((c.flags & winform::kDefault) ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
                                   0, 0, 0, 0, parent, id, instance, nullptr);
            break;
        case Kind::PageControl:
            hwnd = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | tab, 0, 0, 0, 0, parent, id,
                                   instance, nullptr);
            m_tabIndex = i;
            break;
        case Kind::TabSheet: {
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            item.pszText = const_cast<wchar_t*>(c.text);
            SendMessageW(m_handles[std::size_t(c.parent)], TCM_INSERTITEMW, WPARAM(c.page), reinterpret_cast<LPARAM>(&item));
            // A page is the tab control's sibling, above it, so that its controls are
            // drawn over the tab control's body and the keyboard reaches them.
            hwnd = CreateWindowExW(WS_EX_CONTROLPARENT, PageClassName(), c.text,
                                   WS_CHILD | WS_CLIPSIBLINGS | (c.page == m_form.currentPage ? WS_VISIBLE : 0), 0, 0, 0, 0,
                                   window, id, instance, nullptr);
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
            break;
        }
        case Kind::Image:
            // The banner is drawn by the window under its labels; an icon has a control.
            if (!c.picture)
                hwnd = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_ICON | SS_REALSIZECONTROL, 0, 0, 0, 0,
                                       parent, id, instance, nullptr);
            break;
        case Kind::Bevel:
            break; // drawn by the window
        }
        m_handles[std::size_t(i)] = hwnd;
        if (hwnd && c.kind != Kind::TabSheet)
            SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(m_fonts[std::size_t(i)]), FALSE);
    }
    if (m_tabIndex >= 0) {
        SendMessageW(m_handles[std::size_t(m_tabIndex)], TCM_SETCURSEL, WPARAM(m_form.currentPage), 0);
        // Lowest of the window's children: drawn first, and last in the keyboard's round,
        // which makes the same round as the form's (tab control, then the page's edits).
        SetWindowPos(m_handles[std::size_t(m_tabIndex)], HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    for (int i = 0; i < m_form.count; ++i)
        Place(i);
    PlacePages();
    RenderBackgrounds();
}

void FormHost::Place(int index)
{
    const Control& c = m_form.controls[index];
    HWND hwnd = m_handles[std::size_t(index)];
    if (!hwnd || c.kind == Kind::TabSheet)
        return;
    int width = Scale(c.width);
    if ((c.flags & winform::kAutoSize) && c.kind == Kind::Link) {
        FitWidth(index);
        return;
    }
    SetWindowPos(hwnd, nullptr, Scale(c.x), Scale(c.y), width, Scale(c.height), SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormHost::FitWidth(int index)
{
    const Control& c = m_form.controls[index];
    HWND hwnd = m_handles[std::size_t(index)];
    const std::wstring text = TextOf(hwnd);
    HDC dc = GetDC(hwnd);
    auto font = reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0));
    HGDIOBJ old = SelectObject(dc, font ? font : m_fonts[std::size_t(index)]);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
    SetWindowPos(hwnd, nullptr, Scale(c.x), Scale(c.y), size.cx, Scale(c.height), SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(m_window, nullptr, FALSE);
}

void FormHost::PlacePages()
{
    if (m_tabIndex < 0)
        return;
    HWND tab = m_handles[std::size_t(m_tabIndex)];
    RECT rc{};
    GetWindowRect(tab, &rc);
    MapWindowPoints(nullptr, m_window, reinterpret_cast<POINT*>(&rc), 2);
    SendMessageW(tab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rc));
    for (int i = 0; i < m_form.count; ++i)
        if (m_form.controls[i].kind == Kind::TabSheet)
            SetWindowPos(m_handles[std::size_t(i)], nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormHost::SetDpi(UINT dpi)
{
    m_dpi = dpi;
    CreateFonts();
    for (int i = 0; i < m_form.count; ++i)
        if (m_handles[std::size_t(i)] && m_form.controls[i].kind != Kind::TabSheet)
            SendMessageW(m_handles[std::size_t(i)], WM_SETFONT, reinterpret_cast<WPARAM>(m_fonts[std::size_t(i)]), FALSE);
    for (int i = 0; i < m_form.count; ++i)
        Place(i);
    PlacePages();
    RenderBackgrounds();
    RedrawWindow(m_window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

SIZE FormHost::WindowSize(DWORD style, DWORD exStyle) const
{
    RECT rc{0, 0, Scale(m_form.width), Scale(m_form.height)};
    using AdjustFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    static const auto adjust = reinterpret_cast<AdjustFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
    if (adjust)
        adjust(&rc, style, FALSE, exStyle, m_dpi);
    else
        AdjustWindowRectEx(&rc, style, FALSE, exStyle);
    return {rc.right - rc.left, rc.bottom - rc.top};
}

void FormHost::PlaceWindow(HWND window, DWORD style, DWORD exStyle, const POINT* at) const
{
    SIZE size = WindowSize(style, exStyle);
    const auto place = [&] {
        POINT p{};
        if (at) {
            p = *at;
        } else {
            MONITORINFO mi{};
            mi.cbSize = sizeof mi;
            GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &mi);
            p = {(mi.rcWork.left + mi.rcWork.right - size.cx) / 2, (mi.rcWork.top + mi.rcWork.bottom - size.cy) / 2};
        }
        SetWindowPos(window, nullptr, p.x, p.y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    };
    place();
    // The frame as the system draws it may differ from the one computed for this dpi.
    RECT client{};
    GetClientRect(window, &client);
    const int dx = Scale(m_form.width) - client.right, dy = Scale(m_form.height) - client.bottom;
    if (dx != 0 || dy != 0) {
        size.cx += dx;
        size.cy += dy;
        place();
    }
}

void FormHost::ShowPage(int page)
{
    if (m_tabIndex < 0)
        return;
    SendMessageW(m_handles[std::size_t(m_tabIndex)], TCM_SETCURSEL, WPARAM(page), 0);
    for (int i = 0; i < m_form.count; ++i)
        if (m_form.controls[i].kind == Kind::TabSheet)
            ShowWindow(m_handles[std::size_t(i)], m_form.controls[i].page == page ? SW_SHOW : SW_HIDE);
}

int FormHost::CurrentPage() const
{
    return m_tabIndex < 0 ? -1 : int(SendMessageW(m_handles[std::size_t(m_tabIndex)], TCM_GETCURSEL, 0, 0));
}

void FormHost::RenderBackgrounds()
{
    for (HGDIOBJ o : {HGDIOBJ(m_windowBrush), HGDIOBJ(m_windowBack), HGDIOBJ(m_tabBrush), HGDIOBJ(m_tabBack)})
        if (o)
            DeleteObject(o);
    m_windowBrush = m_tabBrush = nullptr;
    m_windowBack = m_tabBack = nullptr;

    HDC screen = GetDC(m_window);
    HDC dc = CreateCompatibleDC(screen);
    // The window: its face colour, the pictures at their scaled places, the bevels.
    const int width = Scale(m_form.width) + Scale(1), height = Scale(m_form.height);
    m_windowBack = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ old = SelectObject(dc, m_windowBack);
    RECT all{0, 0, width, height};
    FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
    for (const Picture& p : m_pictures) {
        const Control& c = m_form.controls[p.index];
        BITMAP info{};
        GetObjectW(p.bitmap, sizeof info, &info);
        HDC src = CreateCompatibleDC(dc);
        HGDIOBJ oldSrc = SelectObject(src, p.bitmap);
        SetStretchBltMode(dc, HALFTONE);
        SetBrushOrgEx(dc, 0, 0, nullptr);
        const int w = (c.flags & winform::kAutoSize) ? info.bmWidth : c.width;
        const int h = (c.flags & winform::kAutoSize) ? info.bmHeight : c.height;
        StretchBlt(dc, Scale(c.x), Scale(c.y), Scale(w), Scale(h), src, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
        SelectObject(src, oldSrc);
        DeleteDC(src);
    }
    for (int i = 0; i < m_form.count; ++i) {
        const Control& c = m_form.controls[i];
        if (c.kind != Kind::Bevel)
            continue;
        // A lowered box: shadow at top and left, light at bottom and right.
        RECT rc{Scale(c.x), Scale(c.y), Scale(c.x + c.width), Scale(c.y + c.height)};
        DrawEdge(dc, &rc, BDR_SUNKENOUTER, BF_RECT);
    }
    SelectObject(dc, old);
    m_windowBrush = CreatePatternBrush(m_windowBack);

    // The tab control's body, as it draws itself (with or without visual styles).
    if (m_tabIndex >= 0) {
        HWND tab = m_handles[std::size_t(m_tabIndex)];
        RECT rc{};
        GetClientRect(tab, &rc);
        m_tabBack = CreateCompatibleBitmap(screen, rc.right > 0 ? rc.right : 1, rc.bottom > 0 ? rc.bottom : 1);
        old = SelectObject(dc, m_tabBack);
        FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
        SendMessageW(tab, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
        SelectObject(dc, old);
        m_tabBrush = CreatePatternBrush(m_tabBack);
    }
    DeleteDC(dc);
    ReleaseDC(m_window, screen);
}

namespace {
// Where a window's client area lies in another's client coordinates.
POINT OffsetIn(HWND hwnd, HWND other)
{
    POINT p{0, 0};
    MapWindowPoints(hwnd, other, &p, 1);
    return p;
}
} // namespace

void FormHost::PaintBackground(HWND window, HDC dc)
{
    RECT rc{};
    GetClientRect(window, &rc);
    if (window != m_window && m_tabBrush) {
        const POINT at = OffsetIn(window, m_handles[std::size_t(m_tabIndex)]);
        SetBrushOrgEx(dc, -at.x, -at.y, nullptr);
        FillRect(dc, &rc, m_tabBrush);
    } else if (m_windowBrush) {
        SetBrushOrgEx(dc, 0, 0, nullptr);
        FillRect(dc, &rc, m_windowBrush);
    }
}

HBRUSH FormHost::StaticColors(HDC dc, HWND control)
{
    const int index = IndexOfHandle(control);
    const winform::FontDesc* font = index >= 0 ? &m_form.controls[index].font : nullptr;
    SetTextColor(dc, font && font->face && font->hasColor ? font->color : GetSysColor(COLOR_WINDOWTEXT));
    SetBkMode(dc, TRANSPARENT);
    HWND parent = GetParent(control);
    if (parent != m_window && m_tabBrush) {
        const POINT at = OffsetIn(control, m_handles[std::size_t(m_tabIndex)]);
        SetBrushOrgEx(dc, -at.x, -at.y, nullptr);
        return m_tabBrush;
    }
    const POINT at = OffsetIn(control, m_window);
    SetBrushOrgEx(dc, -at.x, -at.y, nullptr);
    return m_windowBrush ? m_windowBrush : GetSysColorBrush(COLOR_BTNFACE);
}

} // namespace winapp
