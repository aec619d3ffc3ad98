// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "URLLink.h"

#include "application.h"
#include "shell.h"

TURLLink::TURLLink(QWidget* owner) : plat::TLabel(owner)
{
    FFocusFont = std::make_unique<plat::TFont>();
    FSavedFont = std::make_unique<plat::TFont>();
    FSavedFont->Assign(Font());
    FSavedClick = OnClick; // empty: nothing can have bound a handler yet
    OnClick = [this](QObject* sender) { LinkClick(sender); };
}

TURLLink::~TURLLink()
{
    FSavedFont.reset();
    FFocusFont.reset();
}

void TURLLink::enterEvent(QEnterEvent*)
{
    FSavedFont->Assign(Font());
    Font().Assign(*FFocusFont);
    if (FOnMouseEnter)
        plat::Dispatch([this] { FOnMouseEnter(this); });
}

void TURLLink::leaveEvent(QEvent*)
{
    Font().Assign(*FSavedFont);
    if (FOnMouseLeave)
        plat::Dispatch([this] { FOnMouseLeave(this); });
}

void TURLLink::LinkClick(QObject* Sender)
{
    // The shell took a 256-byte buffer: 255 characters and the terminator.
    QString address = FLink.left(255);
    if (address.size() == 255 && address.back().isHighSurrogate())
        address.chop(1); // never hand on half a character
    if (!address.isEmpty())
        plat::ShellExecuteOpen(address);
    if (FSavedClick)
        FSavedClick(Sender);
}
