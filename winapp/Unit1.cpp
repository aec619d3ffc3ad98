// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Unit1.h"

#include "AboutDlg.h"
#include "controls.h"
#include "conversion.h"
#include "forms.h"
#include "messages.h"
#include "regional.h"
#include "shell.h"

#include <commctrl.h>
#include <objbase.h>

namespace {
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_CONTROLPARENT;
constexpr wchar_t kClass[] = L"TForm1";

// The distance edits in the core's order of units, and the constants Edit1 to Edit6.
constexpr int kDistanceEdits[core::kUnitCount] = {11, 12, 13, 14, 15, 16, 17, 18};

std::u16string U16(const std::wstring& text) { return std::u16string(text.begin(), text.end()); }
} // namespace

void TForm1::Register(HINSTANCE instance)
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = Proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hIcon = LoadIconW(instance, L"MAINICON");
    wc.hIconSm = static_cast<HICON>(
        LoadImageW(instance, L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    wc.lpszClassName = kClass;
    RegisterClassExW(&wc);
}

TForm1::TForm1(HINSTANCE instance) : m_host(winform::kForm1Form)
{
    CreateWindowExW(kExStyle, kClass, winform::kForm1Form.caption, kStyle, CW_USEDEFAULT, CW_USEDEFAULT, 100, 100, nullptr,
                    nullptr, instance, this);
    m_apropos = std::make_unique<TAPropos>(instance, m_hwnd);
}

TForm1::~TForm1()
{
    m_apropos.reset();
    if (m_hwnd && IsWindow(m_hwnd))
        DestroyWindow(m_hwnd);
}

HWND TForm1::Edit(int n) const
{
    wchar_t name[12];
    wsprintfW(name, L"Edit%d", n);
    return m_host.Handle(name);
}

void TForm1::Show(int cmdShow)
{
    m_host.PlaceWindow(m_hwnd, kStyle, kExStyle);
    ShowWindow(m_hwnd, cmdShow);
    // The first control of the form's tab order: the tab control.
    m_focus = m_host.Handle(L"PageControl1");
    SetFocus(m_focus);
}

bool TForm1::HandleKey(const MSG& msg)
{
    if (msg.message != WM_KEYDOWN || GetAncestor(msg.hwnd, GA_ROOT) != m_hwnd || !IsWindowEnabled(m_hwnd))
        return false;
    if (msg.wParam == VK_F1) {
        try {
            Label24Click();
        } catch (const std::exception& failure) {
            ShowError(failure);
        }
        return true;
    }
    if (msg.wParam == VK_TAB && GetKeyState(VK_CONTROL) < 0) {
        const int pages = int(SendMessageW(m_host.Handle(L"PageControl1"), TCM_GETITEMCOUNT, 0, 0));
        const int step = GetKeyState(VK_SHIFT) < 0 ? pages - 1 : 1;
        m_host.ShowPage((m_host.CurrentPage() + step) % pages);
        return true;
    }
    return false;
}

void TForm1::Label24Click()
{
    wchar_t path[MAX_PATH * 4];
    const DWORD length = GetModuleFileNameW(nullptr, path, DWORD(std::size(path)));
    m_apropos->SetFilename(std::wstring(path, length));
    m_apropos->OpenDlg();
}

void TForm1::FormCreate()
{
    FAcceptChange = true;
    EditChange(Edit(12));
}

void TForm1::EditKeyPress(HWND, wchar_t& Key)
{
    if (Key == L'.')
        Key = L',';
}

namespace {
// The exception the failed step raised: the parse error with its text, or the trap's.
void RaiseFailure(const core::Conversion& conversion)
{
    if (conversion.failure != core::Failure::None)
        throw winapp::Failure(conversion.Message());
}

// Replaces an edit's text; the edit then raises its change event (EN_CHANGE) before this
// returns. The same text is not written again.
void SetText(HWND edit, const std::u16string_view text)
{
    const std::wstring wide(text.begin(), text.end());
    if (winapp::TextOf(edit) != wide)
        SetWindowTextW(edit, wide.c_str());
}
} // namespace

void TForm1::EditChange(HWND Sender)
{
    if (!FAcceptChange)
        return; // a write of the running conversion, or a change while loading
    struct Rearm {
        bool& flag;
        ~Rearm() { flag = true; }
    } rearm{FAcceptChange};

    HWND distances[core::kUnitCount];
    for (int i = 0; i < core::kUnitCount; ++i)
        distances[i] = Edit(kDistanceEdits[i]);
    int source = 0;
    while (source < core::kUnitCount && Sender != distances[source])
        ++source;
    if (source == core::kUnitCount)
        return;

    FAcceptChange = false;
    // The core parses these texts in the window's order; each write re-enters this
    // handler, which returns at once, and changes none of them.
    const std::u16string typed = U16(winapp::TextOf(distances[source]));
    std::u16string constants[core::kConstantCount];
    core::ConstantTexts units;
    for (int i = 0; i < core::kConstantCount; ++i) {
        constants[i] = U16(winapp::TextOf(Edit(i + 1)));
        units[std::size_t(i)] = constants[i];
    }
    const core::Conversion conversion
        = core::Convert(static_cast<core::Unit>(source), typed, units, char16_t(winapp::Settings().decimal));
    for (int i = 0; i < conversion.writeCount; ++i) {
        const core::Write& w = conversion.writes[std::size_t(i)];
        SetText(distances[static_cast<int>(w.target)], w.Text());
    }
    RaiseFailure(conversion);
}

void TForm1::ShowError(const std::exception& failure)
{
    const auto* ours = dynamic_cast<const winapp::Failure*>(&failure);
    const std::u16string text = plat::msg::FailureText(ours ? ours->Message() : std::u16string(u"Erreur"));
    winapp::ShowErrorBox(m_hwnd, std::wstring(text.begin(), text.end()));
}

LRESULT CALLBACK TForm1::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A handler's failure shows in the error box and the program goes on.
    return winapp::DispatchToObject(hwnd, message, wParam, lParam, &TForm1::m_hwnd, &TForm1::Handle, &TForm1::ShowError);
}

namespace {
void KeyPressOfForm(void* owner, HWND edit, wchar_t& key) { static_cast<TForm1*>(owner)->EditKeyPress(edit, key); }
} // namespace

LRESULT TForm1::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        m_host.Build(m_hwnd);
        for (int i = 0; i < m_host.Form().count; ++i) {
            const winform::Control& c = m_host.ControlAt(i);
            if (c.flags & winform::kKeyPress)
                winapp::HookKeyPress(m_host.Handle(i), KeyPressOfForm, this);
            if (c.flags & winform::kHandCursor)
                winapp::MakeLinkLabel(m_host, i);
            if (c.accessibleName || c.accessibleDescription)
                winapp::SetAccessibleName(m_host.Handle(i), c.accessibleName, c.accessibleDescription);
        }
        return 0;
    }
    case WM_COMMAND: {
        const auto control = reinterpret_cast<HWND>(lParam);
        const int index = m_host.IndexOfHandle(control);
        if (index < 0)
            return 0;
        const winform::Control& c = m_host.ControlAt(index);
        if (HIWORD(wParam) == EN_CHANGE && (c.flags & winform::kConverts))
            EditChange(control);
        else if (HIWORD(wParam) == STN_CLICKED && c.onClick && wcscmp(c.onClick, L"Label24Click") == 0)
            Label24Click();
        return 0;
    }
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->code == TCN_SELCHANGE)
            m_host.ShowPage(int(SendMessageW(header->hwndFrom, TCM_GETCURSEL, 0, 0)));
        return 0;
    }
    case WM_CTLCOLORSTATIC:
        return reinterpret_cast<LRESULT>(m_host.StaticColors(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)));
    case WM_ERASEBKGND:
        m_host.PaintBackground(m_hwnd, reinterpret_cast<HDC>(wParam));
        return 1;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus && IsChild(m_hwnd, focus))
                m_focus = focus;
        } else if (m_focus && IsWindowVisible(m_focus)) {
            SetFocus(m_focus);
            return 0;
        }
        break;
    case WM_DPICHANGED: {
        m_host.SetDpi(HIWORD(wParam));
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        const POINT at{suggested->left, suggested->top};
        m_host.PlaceWindow(m_hwnd, kStyle, kExStyle, &at);
        return 0;
    }
    case WM_SETTINGCHANGE:
        // Texts on screen keep their form; later reads and writes use the new settings.
        winapp::LoadRegional();
        break;
    case WM_SYSCOLORCHANGE:
    case WM_THEMECHANGED:
        m_host.SetDpi(m_host.Dpi());
        break;
    case WM_CLOSE:
        DestroyWindow(m_hwnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(m_hwnd, message, wParam, lParam);
}

void winapp::InitApplication(HINSTANCE instance)
{
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&icc);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    LoadRegional();
    RegisterPageClass(instance);
    TForm1::Register(instance);
    TAbout::Register(instance);
}

int winapp::RunApplication(HINSTANCE instance, int cmdShow)
{
    InitApplication(instance);

    int status = 0;
    {
        TForm1 form(instance);
        if (!form.Handle())
            return 1; // no window: no display, or a system without the controls
        // A failure of the start-up conversion shows in the error box; the window is
        // shown all the same, with what the conversion wrote before it.
        try {
            form.FormCreate();
        } catch (const std::exception& failure) {
            const auto* ours = dynamic_cast<const winapp::Failure*>(&failure);
            const std::u16string text = plat::msg::FailureText(ours ? ours->Message() : std::u16string(u"Erreur"));
            ShowErrorBox(nullptr, std::wstring(text.begin(), text.end()));
        }
        form.Show(cmdShow);
        MSG msg;
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
            if (form.HandleKey(msg))
                continue;
            if (!IsDialogMessageW(form.Handle(), &msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
        status = int(msg.wParam);
    }
    CoUninitialize();
    return status;
}
