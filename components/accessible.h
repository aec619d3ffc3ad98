// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// What assistive technology is told about our forms and clickable labels.

namespace plat {

// Installs the interfaces below; the application object calls it once.
//  - a form is announced as a window, a dialog only when its border is bsDialog;
//  - a label with a click handler is a link that can be pressed, as by the mouse
//    or its ShortCut, which is given as the press action's key binding.
void InstallAccessibleFactory();

} // namespace plat
