// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "extctrls.h"

#include "controls.h"

#include <QPainter>

namespace plat {

// ---- TImage --------------------------------------------------------------------------

TImage::TImage(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // The same routine serves the picture's change event and setAutoSize(), so size and repaint
    // are handled in one place.
    m_picture.OnChange = [this] { pictureChanged(); };
}

void TImage::setAutoSize(bool on)
{
    // Switching on fits the widget at once to a picture already held; switching off leaves the
    // present size as it is.
    m_autoSize = on;
    pictureChanged();
}

void TImage::setPictureSource(const QString& path)
{
    // The path is kept even when loading fails, so the property reads back what was set; a failure
    // only logs a warning.
    m_source = path;
    if (path.isEmpty())
        m_picture.Clear();
    else if (!m_picture.LoadBitmap(path))
        qWarning("Cannot read the picture %s", qPrintable(path));
}

void TImage::pictureChanged()
{
    // An empty picture has no size to take, so the widget keeps its bounds.
    if (m_autoSize && !m_picture.Empty())
        resize(m_picture.Width(), m_picture.Height());
    // Needed besides resize(), which does nothing when the new picture has the old one's size.
    update();
}

void TImage::paintEvent(QPaintEvent*)
{
    if (m_picture.Empty())
        return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_picture.Image());
}

// ---- TBevel --------------------------------------------------------------------------

TBevel::TBevel(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

void TBevel::setShape(const QString& shape)
{
    // An unknown name leaves the previous shape in place.
    if (IsKnownValue(this, "bevel shape", shape,
                     {"bsBox", "bsFrame", "bsTopLine", "bsBottomLine", "bsLeftLine", "bsRightLine", "bsSpacer"}))
        m_shape = shape;
    update();
}

void TBevel::setStyle(const QString& style)
{
    if (IsKnownValue(this, "bevel style", style, {"bsLowered", "bsRaised"}))
        m_style = style;
    update();
}

void TBevel::paintEvent(QPaintEvent*)
{
    if (m_shape == u"bsSpacer")
        return;
    // Lowered: shadow above and to the left, highlight below and to the right.
    QColor first = palette().color(QPalette::Dark);
    QColor second = palette().color(QPalette::Light);
    if (m_style == u"bsRaised")
        std::swap(first, second);
    QPainter p(this);
    // Last pixel column and row: a width of 100 gives r = 99.
    const int r = width() - 1, b = height() - 1;
    // The bottom and right edges are drawn last, so bottomRight also colours the corners they
    // share with the other two.
    auto box = [&](int left, int top, int right, int bottom, const QColor& topLeft, const QColor& bottomRight) {
        p.setPen(topLeft);
        p.drawLine(left, top, right, top);
        p.drawLine(left, top, left, bottom);
        p.setPen(bottomRight);
        p.drawLine(left, bottom, right, bottom);
        p.drawLine(right, top, right, bottom);
    };
    if (m_shape == u"bsBox") {
        box(0, 0, r, b, first, second);
    } else if (m_shape == u"bsFrame") {
        // Two outlines one pixel apart make a groove: at 100 by 50 the first spans 0..98 by 0..48,
        // the second 1..99 by 1..49, painting over the first where they cross.
        box(0, 0, r - 1, b - 1, first, first);
        box(1, 1, r, b, second, second);
    } else if (m_shape == u"bsTopLine") {
        p.setPen(first);
        p.drawLine(0, 0, r, 0);
        p.setPen(second);
        p.drawLine(0, 1, r, 1);
    } else if (m_shape == u"bsBottomLine") {
        p.setPen(first);
        // With a height of 50 the pair fills rows 48 and 49.
        p.drawLine(0, b - 1, r, b - 1);
        p.setPen(second);
        p.drawLine(0, b, r, b);
    } else if (m_shape == u"bsLeftLine") {
        p.setPen(first);
        p.drawLine(0, 0, 0, b);
        p.setPen(second);
        p.drawLine(1, 0, 1, b);
    } else if (m_shape == u"bsRightLine") {
        p.setPen(first);
        p.drawLine(r - 1, 0, r - 1, b);
        p.setPen(second);
        p.drawLine(r, 0, r, b);
    }
}

} // namespace plat
