// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The About dialog: lays out the description of one file, keeps its path, closes on
// Ok and opens the web-address line. The About component fills it and shows it.
#include "controls.h"
#include "extctrls.h"

class TURLLink;
namespace Ui {
class About;
}

class TAbout : public plat::TForm {
    Q_OBJECT
public:
    // Builds the form from its definition; it is complete (fixed size) on return.
    explicit TAbout(QWidget* owner = nullptr);
    ~TAbout() override;

    plat::TImage* Image1 = nullptr;
    plat::TButton* Button1 = nullptr;
    plat::TLabel* Label1 = nullptr;
    plat::TLabel* Label2 = nullptr;
    plat::TBevel* Bevel1 = nullptr;
    plat::TLabel* Label3 = nullptr;
    plat::TLabel* Label4 = nullptr;
    plat::TLabel* Label5 = nullptr;
    plat::TLabel* Label6 = nullptr;
    plat::TLabel* Label8 = nullptr;
    plat::TLabel* Label9 = nullptr;
    TURLLink* URLLink1 = nullptr;
    plat::TLabel* Label7 = nullptr;
    plat::TLabel* Label10 = nullptr;
    plat::TImage* Image2 = nullptr;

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
    Ui::About* m_ui;
};

// Whether "http://" + text + "/" is a plain web address: a host name or IPv4 address,
// optionally with a port, and nothing that could change what the desktop opens.
bool IsPlainWebHost(const QString& text);
