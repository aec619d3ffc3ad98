// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Picture and bevel controls. Neither takes the keyboard focus.
#include <QString>
#include <QWidget>

#include "graphics.h"

namespace plat {

// Shows its picture at its own size from the top-left corner; with AutoSize on it takes
// the picture's size whenever the picture changes.
class TImage : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool AutoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(QString PictureSource READ pictureSource WRITE setPictureSource)
public:
    explicit TImage(QWidget* parent = nullptr);

    TPicture& Picture() { return m_picture; }
    const TPicture& Picture() const { return m_picture; }

    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on);
    // A form definition names a bitmap file or Qt resource; it is loaded at once.
    QString pictureSource() const { return m_source; }
    void setPictureSource(const QString& path);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void pictureChanged();
    TPicture m_picture;
    QString m_source;
    bool m_autoSize = false;
};

// A drawn frame or rule. Shape: "bsBox", "bsFrame", "bsTopLine", "bsBottomLine",
// "bsLeftLine", "bsRightLine", "bsSpacer"; Style: "bsLowered" or "bsRaised".
class TBevel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Shape READ shape WRITE setShape)
    Q_PROPERTY(QString Style READ style WRITE setStyle)
public:
    explicit TBevel(QWidget* parent = nullptr);

    QString shape() const { return m_shape; }
    void setShape(const QString& shape);
    QString style() const { return m_style; }
    void setStyle(const QString& style);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_shape = QStringLiteral("bsBox");
    QString m_style = QStringLiteral("bsLowered");
};

} // namespace plat
