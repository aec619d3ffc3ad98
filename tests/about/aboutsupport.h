// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Helpers shared by the About tests: font snapshots, pointer notifications and a
// recorder standing in for the desktop's URL opener.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <ostream>

#include "graphics.h"
#include "shell.h"

namespace plat {
inline void PrintTo(const TFont& f, std::ostream* os)
{
    *os << '"' << f.Name().toStdString() << "\" h=" << f.Height() << " pitch=" << int(f.Pitch())
        << " style=" << TFont::StyleText(f.Style()).toStdString() << " colour=" << f.Color().name().toStdString()
        << " charset=" << int(f.Charset());
}
} // namespace plat

inline std::unique_ptr<plat::TFont> Snapshot(const plat::TFont& font)
{
    auto copy = std::make_unique<plat::TFont>();
    copy->Assign(font);
    return copy;
}

inline void PointerEnters(QWidget* w)
{
    QEnterEvent e(QPointF(1, 1), QPointF(1, 1), w->mapToGlobal(QPointF(1, 1)));
    QApplication::sendEvent(w, &e);
}

inline void PointerLeaves(QWidget* w)
{
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(w, &e);
}

// Records what would have been opened for as long as it lives.
class ShellRecorder {
public:
    ShellRecorder() : m_saved(plat::ShellOpener())
    {
        plat::ShellOpener() = [this](const QString& address) {
            opened << address;
            return true;
        };
    }
    ~ShellRecorder() { plat::ShellOpener() = m_saved; }
    QStringList opened;

private:
    plat::ShellOpenHook m_saved;
};
