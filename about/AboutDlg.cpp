// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AboutDlg.h"

#include <QUrl>

#include "URLLink.h"
#include "shell.h"
#include "ui_AboutDlg.h"

TAbout::TAbout(QWidget* owner) : plat::TForm(owner), m_ui(new Ui::About)
{
    m_ui->setupUi(this);
    const Ui::About& u = *m_ui;
    Image1 = u.Image1;
    Button1 = u.Button1;
    Label1 = u.Label1;
    Label2 = u.Label2;
    Bevel1 = u.Bevel1;
    Label3 = u.Label3;
    Label4 = u.Label4;
    Label5 = u.Label5;
    Label6 = u.Label6;
    Label8 = u.Label8;
    Label9 = u.Label9;
    URLLink1 = u.URLLink1;
    Label7 = u.Label7;
    Label10 = u.Label10;
    Image2 = u.Image2;
    AfterConstruction();
}

TAbout::~TAbout() { delete m_ui; }

void TAbout::Button1Click(QObject*) { Close(); }

bool IsPlainWebHost(const QString& text)
{
    // The caption comes from a file being described: only letters, digits, hyphens and
    // dots in host labels, then an optional port, so the opener sees a bare web address.
    const qsizetype colon = text.indexOf(u':');
    const QString host = colon < 0 ? text : text.left(colon);
    if (host.isEmpty() || host.size() > 253)
        return false;
    for (const QString& label : host.split(u'.')) {
        // split keeps empty parts, so "a..b", a leading dot and a trailing dot all fail here.
        if (label.isEmpty() || label.size() > 63 || label.front() == u'-' || label.back() == u'-')
            return false;
        for (QChar c : label)
            if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'-'))
                return false;
    }
    if (colon >= 0) {
        const QString port = text.mid(colon + 1);
        if (port.isEmpty() || port.size() > 5)
            return false;
        for (QChar c : port)
            if (c < u'0' || c > u'9')
                return false;
        // At most five digits reach this line, so toInt cannot overflow; 99999 converts and then
        // fails the range test.
        const int value = port.toInt();
        if (value < 1 || value > 65535)
            return false;
    }
    // Parses the same string that URLLink1Click opens, so the address checked and the address
    // opened are put together alike.
    const QUrl url(QStringLiteral("http://") + text + u'/', QUrl::StrictMode);
    return url.isValid() && url.scheme() == u"http" && url.userInfo().isEmpty() && !url.host().isEmpty() && url.path() == u"/"
        && !url.hasQuery() && !url.hasFragment();
}

void TAbout::URLLink1Click(QObject*)
{
    const QString caption = URLLink1->Caption();
    if (IsPlainWebHost(caption))
        plat::ShellExecuteOpen(QStringLiteral("http://") + caption + u'/');
}
