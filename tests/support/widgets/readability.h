// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The two windows with fixed contents, and the contrast of every label's text against
// the pixels behind it, measured on pictures of the windows. The luminance and ratio
// here are the test's own (WCAG 2.1), independent of the program's.
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPalette>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "AboutDlg.h"
#include "URLLink.h"
#include "controls.h"

namespace look {

inline double Luminance(QRgb c)
{
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

inline double Ratio(QRgb a, QRgb b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// qt6ct's "darker" scheme, role by role in QPalette's order (active group).
inline QPalette DarkerScheme()
{
    static const char* const kColours[]
        = {"#ffffff", "#424245", "#979797", "#5e5c5b", "#302f2e", "#4a4947", "#ffffff", "#ffffff", "#ffffff", "#3d3d3d",
           "#222020", "#e7e4e0", "#12608a", "#f9f9f9", "#0986d3", "#a70b06", "#5c5b5a", "#ffffff", "#3f3f36", "#ffffff"};
    QPalette p;
    for (int role = 0; role < int(std::size(kColours)); ++role)
        if (role != QPalette::NoRole)
            p.setColor(QPalette::ColorRole(role), QColor(QString::fromLatin1(kColours[role])));
    return p;
}

// The About dialog as the program's own executable fills it, with a path, date and
// size that do not depend on the machine.
inline void FillAbout(TAbout* dlg)
{
    dlg->Label1->SetCaption(QStringLiteral("Vantorel"));
    dlg->Label2->SetCaption(QStringLiteral("Vantorel"));
    dlg->Label3->SetCaption(QStringLiteral("Convertisseur de distances astronomiques"));
    dlg->Label4->SetCaption(QStringLiteral("Version 1.0 (Build 1.0.0.0)"));
    dlg->Label5->SetCaption(QStringLiteral("Copyright © 2026 The Vantorel developers"));
    dlg->Label6->SetCaption(QString());
    dlg->Label8->SetCaption(QString());
    dlg->Label9->SetCaption(QString());
    dlg->URLLink1->SetCaption(QStringLiteral("vantorel.example.org"));
    dlg->Label7->SetCaption(QStringLiteral("/usr/bin/vantorel"));
    dlg->Label10->SetCaption(QStringLiteral("15/12/2026 09:05:04 (1,23 Mo)"));
}

// How one label's text stands against what lies behind it.
struct TextContrast {
    QString name;
    double worst = 0; // its text colour against the darkest or lightest pixel under its glyphs
    double drawn = 0; // the strongest drawn pixel against the pixel it covers
    int pixels = 0; // pixels its text changes
};

using Grab = std::function<QImage(QWidget*)>;

// Every visible label with text in window: its glyphs are the pixels that change when
// its caption is emptied; the background is the window with every caption empty.
inline std::vector<TextContrast> MeasureLabels(QWidget* window, const Grab& grab)
{
    std::vector<plat::TLabel*> labels;
    for (plat::TLabel* label : window->findChildren<plat::TLabel*>())
        if (label->isVisible() && !label->Caption().isEmpty())
            labels.push_back(label);
    QStringList captions;
    for (plat::TLabel* label : labels)
        captions << label->Caption();
    auto restore = [&] {
        for (size_t i = 0; i < labels.size(); ++i)
            labels[i]->SetCaption(captions[int(i)]);
    };

    const QImage full = grab(window);
    for (plat::TLabel* label : labels)
        label->SetCaption(QString());
    const QImage bare = grab(window);
    restore();

    std::vector<TextContrast> out;
    for (size_t i = 0; i < labels.size(); ++i) {
        plat::TLabel* label = labels[i];
        label->SetCaption(QString());
        const QImage without = grab(window);
        restore();
        const QRgb ink = label->palette().color(QPalette::WindowText).rgb();
        TextContrast c{label->objectName(), 1e9, 0, 0};
        for (int y = 0; y < full.height(); ++y)
            for (int x = 0; x < full.width(); ++x) {
                if (full.pixel(x, y) == without.pixel(x, y))
                    continue;
                ++c.pixels;
                c.worst = std::min(c.worst, Ratio(ink, bare.pixel(x, y)));
                c.drawn = std::max(c.drawn, Ratio(full.pixel(x, y), bare.pixel(x, y)));
            }
        out.push_back(c);
    }
    return out;
}

// WCAG 2.1 AA: 4.5:1, and 3:1 for the large banner labels of the About dialog.
inline double RequiredRatio(const QWidget* window, const QString& label)
{
    const bool banner = qobject_cast<const TAbout*>(window) && (label == u"Label1" || label == u"Label2");
    return banner ? 3.0 : 4.5;
}

} // namespace look
