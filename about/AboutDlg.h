// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The About dialog: lays out the description of one file, keeps its path, closes on
// Ok and opens the web-address line. The About component fills it and shows it.
#include "controls.h"
#include "extctrls.h"
#include "ui_AboutDlg.h"

// The controls are the members uic generates from the form's definition (Ui::About).
class TAbout : public plat::TForm, public Ui::About {
    Q_OBJECT
public:
    // Builds the form from its definition; it is complete (fixed size) on return.
    explicit TAbout(QWidget* owner = nullptr);

    // Stores the path of the described file and nothing else: the controls change
    // only when the About component next fills them.
    void SetDescribedFile(const QString& path) { FFileName = path; }
    // The stored path (FFileName), read by the About component.
    const QString& FileName() const { return FFileName; }

public slots:
    void Button1Click(QObject* Sender);
    void URLLink1Click(QObject* Sender);

private:
    QString FFileName;
};

// Whether "http://" + text + "/" is a plain web address: a host name or IPv4 address,
// optionally with a port, and nothing that could change what the desktop opens.
bool IsPlainWebHost(const QString& text);
