// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// A label that behaves like a web link: a second font while the pointer is over it,
// and a click that has the desktop open Link.
#include <memory>

#include "controls.h"

class TURLLink : public plat::TLabel {
    Q_OBJECT
    Q_PROPERTY(QString FocusFontName READ focusFontName WRITE setFocusFontName)
    Q_PROPERTY(int FocusFontHeight READ focusFontHeight WRITE setFocusFontHeight)
    Q_PROPERTY(QString FocusFontPitch READ focusFontPitch WRITE setFocusFontPitch)
    Q_PROPERTY(QString FocusFontStyle READ focusFontStyle WRITE setFocusFontStyle)
    Q_PROPERTY(QColor FocusFontColor READ focusFontColor WRITE setFocusFontColor)
    Q_PROPERTY(int FocusFontCharset READ focusFontCharset WRITE setFocusFontCharset)
    Q_PROPERTY(QString Link READ Link WRITE SetLink)
public:
    explicit TURLLink(QWidget* owner = nullptr);
    ~TURLLink() override;

    // The focus look. Writing copies the attributes: the caller keeps its object.
    plat::TFont& FocusFont() { return *FFocusFont; }
    const plat::TFont& FocusFont() const { return *FFocusFont; }
    void SetFocusFont(const plat::TFont& font) { FFocusFont->Assign(font); }

    const QString& Link() const { return FLink; }
    void SetLink(const QString& link) { FLink = link; }

    const plat::TNotifyEvent& OnMouseEnter() const { return FOnMouseEnter; }
    void SetOnMouseEnter(plat::TNotifyEvent handler) { FOnMouseEnter = std::move(handler); }
    const plat::TNotifyEvent& OnMouseLeave() const { return FOnMouseLeave; }
    void SetOnMouseLeave(plat::TNotifyEvent handler) { FOnMouseLeave = std::move(handler); }

    // Form-definition access to the focus font's attributes.
    QString focusFontName() const { return FocusFont().Name(); }
    void setFocusFontName(const QString& name) { FocusFont().SetName(name); }
    int focusFontHeight() const { return FocusFont().Height(); }
    void setFocusFontHeight(int height) { FocusFont().SetHeight(height); }
    QString focusFontPitch() const { return plat::TFont::PitchText(FocusFont().Pitch()); }
    void setFocusFontPitch(const QString& pitch) { FocusFont().SetPitch(plat::TFont::PitchFromText(pitch)); }
    QString focusFontStyle() const { return plat::TFont::StyleText(FocusFont().Style()); }
    void setFocusFontStyle(const QString& style) { FocusFont().SetStyle(plat::TFont::StyleFromText(style)); }
    QColor focusFontColor() const { return FocusFont().Color(); }
    void setFocusFontColor(const QColor& color) { FocusFont().SetColor(color); }
    int focusFontCharset() const { return FocusFont().Charset(); }
    void setFocusFontCharset(int charset) { FocusFont().SetCharset(plat::TFontCharset(charset)); }

public slots:
    // The label's own click handler, installed as OnClick by the constructor: opens
    // the first 255 characters of Link (nothing when it is empty), then runs the
    // handler OnClick held before.
    void LinkClick(QObject* Sender);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

    // Open to derived labels: one may chain its own click after the link through FSavedClick.
    std::unique_ptr<plat::TFont> FFocusFont;
    std::unique_ptr<plat::TFont> FSavedFont;
    QString FLink;
    plat::TNotifyEvent FOnMouseEnter;
    plat::TNotifyEvent FOnMouseLeave;
    plat::TNotifyEvent FSavedClick;
};
