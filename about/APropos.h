// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The About component: fills the one About dialog from any file on disk (icon,
// version texts, shortened path, last-write date-time and size) and shows it.
// Error style of about/: what a file lacks or cannot give shows as an empty field; nothing throws out.
#include "versioncaptions.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>

class TAPropos : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Filename READ Filename WRITE SetFilename)
public:
    explicit TAPropos(QObject* AOwner);
    ~TAPropos() override;

    QString Filename() const { return FFilename; }
    void SetFilename(const QString& value);

public slots:
    void OpenDlg();

private:
    QObject* FOwnerComponent = nullptr;
    QString FFilename;
};

// Unit functions, exposed for the tests.
namespace apropos {
// The version captions OpenDlg shows for a file, the nine controls in key order: all
// empty for a file without version data (or whose data cannot be read), none at all
// when its data lacks the root or the translation table (the dialog is then not shown).
std::optional<aboutcore::VersionCaptions> VersionCaptionsOf(const QString& path);
std::int32_t FileSizeOf(const QString& path);
double FileDateTimeOf(const QString& path);
QString SizeToText(std::int32_t size);
} // namespace apropos
