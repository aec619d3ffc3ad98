// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "controls.h"

#include <commctrl.h>
// The property GUIDs of the accessibility annotations are defined in this unit.
#include <initguid.h>
#include <oleacc.h>

namespace winapp {

namespace {

struct LinkState {
    FormHost* host;
    int index;
    bool over = false;
};

LRESULT CALLBACK LinkProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data)
{
    auto* state = reinterpret_cast<LinkState*>(data);
    switch (message) {
    case WM_SETCURSOR:
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
    case WM_MOUSEMOVE:
        if (!state->over && state->host->FocusFontOf(state->index)) {
            state->over = true;
            TRACKMOUSEEVENT track{};
            track.cbSize = sizeof track;
            track.dwFlags = TME_LEAVE;
            track.hwndTrack = hwnd;
            TrackMouseEvent(&track);
            SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(state->host->FocusFontOf(state->index)), TRUE);
            if (state->host->ControlAt(state->index).flags & winform::kAutoSize)
                state->host->FitWidth(state->index);
        }
        break;
    case WM_MOUSELEAVE:
        if (state->over) {
            state->over = false;
            SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(state->host->FontOf(state->index)), TRUE);
            if (state->host->ControlAt(state->index).flags & winform::kAutoSize)
                state->host->FitWidth(state->index);
        }
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(hwnd, LinkProc, 0);
        delete state;
        break;
    default:
        break;
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

struct KeyState {
    KeyPressFn handler;
    void* owner;
};

LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data)
{
    auto* state = reinterpret_cast<KeyState*>(data);
    if (message == WM_CHAR) {
        auto key = static_cast<wchar_t>(wParam);
        state->handler(state->owner, hwnd, key);
        wParam = key;
    } else if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(hwnd, EditProc, 0);
        delete state;
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

} // namespace

void MakeLinkLabel(FormHost& host, int index)
{
    SetWindowSubclass(host.Handle(index), LinkProc, 0, reinterpret_cast<DWORD_PTR>(new LinkState{&host, index}));
}

void HookKeyPress(HWND edit, KeyPressFn handler, void* owner)
{
    SetWindowSubclass(edit, EditProc, 0, reinterpret_cast<DWORD_PTR>(new KeyState{handler, owner}));
}

void SetAccessibleName(HWND control, const wchar_t* name, const wchar_t* description)
{
    IAccPropServices* services = nullptr;
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                                reinterpret_cast<void**>(&services))))
        return; // the name then comes from the label before the control
    if (name)
        services->SetHwndPropStr(control, DWORD(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME, name);
    if (description)
        services->SetHwndPropStr(control, DWORD(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_DESCRIPTION, description);
    services->Release();
}

} // namespace winapp
