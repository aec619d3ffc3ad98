// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "graphics.h"

#include <QImageReader>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <cmath>

namespace plat {

namespace {
constexpr int kDefaultHeight = -11; // 8 points at 96 pixels per inch

struct StyleName {
    TFontStyle style;
    const char* name;
};
constexpr StyleName kStyleNames[]
    = {{fsBold, "fsBold"}, {fsItalic, "fsItalic"}, {fsUnderline, "fsUnderline"}, {fsStrikeOut, "fsStrikeOut"}};

// Qt sizes a font by its character height; a cell height is brought to the pixel size
// whose ascent + descent is nearest to it.
int pixelSizeForCellHeight(const QString& name, int cellHeight)
{
    if (!qGuiApp)
        return cellHeight;
    QFont probe(name);
    probe.setPixelSize(cellHeight);
    const int measured = QFontMetrics(probe).height();
    if (measured <= 0)
        return cellHeight;
    return std::max(1, int(std::lround(double(cellHeight) * cellHeight / measured)));
}

// The installed face that stands for "MS Sans Serif" (InstallFontSubstitutes) is wider
// than the bitmap face the layouts were drawn with; narrowed to 90 % it keeps its height
// and the captions keep to their columns.
int substituteWidth(const QString& name) { return name.compare(u"MS Sans Serif", Qt::CaseInsensitive) == 0 ? 90 : 100; }
} // namespace

// ---- TFont ---------------------------------------------------------------------------

TFont::TFont() : m_name(QStringLiteral("MS Sans Serif")), m_height(kDefaultHeight) { }

QColor TFont::WindowTextColor()
{
    if (qGuiApp)
        return QGuiApplication::palette().color(QPalette::Active, QPalette::WindowText);
    return QColor(Qt::black);
}

void TFont::changed()
{
    if (OnChange)
        OnChange();
}

void TFont::Assign(const TFont& source)
{
    if (&source == this)
        return;
    m_name = source.m_name;
    m_height = source.m_height;
    m_pitch = source.m_pitch;
    m_style = source.m_style;
    m_color = source.m_color;
    m_windowText = source.m_windowText;
    m_charset = source.m_charset;
    changed();
}

bool TFont::SameAttributes(const TFont& other) const
{
    return m_name == other.m_name && m_height == other.m_height && m_pitch == other.m_pitch && m_style == other.m_style
        && m_windowText == other.m_windowText && Color() == other.Color() && m_charset == other.m_charset;
}

void TFont::SetName(const QString& name)
{
    if (name == m_name)
        return;
    m_name = name;
    changed();
}

void TFont::SetHeight(int height)
{
    if (height == m_height)
        return;
    m_height = height;
    changed();
}

int TFont::Size() const
{
    const int height = m_height == 0 ? kDefaultHeight : m_height;
    return -int(std::lround(double(height) * 72 / kDesignPixelsPerInch));
}

void TFont::SetSize(int points) { SetHeight(-int(std::lround(double(points) * kDesignPixelsPerInch / 72))); }

void TFont::SetPitch(TFontPitch pitch)
{
    if (pitch == m_pitch)
        return;
    m_pitch = pitch;
    changed();
}

void TFont::SetStyle(TFontStyles style)
{
    style &= fsBold | fsItalic | fsUnderline | fsStrikeOut;
    if (style == m_style)
        return;
    m_style = style;
    changed();
}

void TFont::SetColor(const QColor& color)
{
    if (!m_windowText && color == m_color)
        return;
    m_windowText = false;
    m_color = color;
    changed();
}

void TFont::SetWindowTextColor()
{
    if (m_windowText)
        return;
    m_windowText = true;
    m_color = QColor();
    changed();
}

double ContrastRatio(const QColor& a, const QColor& b)
{
    auto luminance = [](const QColor& c) {
        auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        const QColor rgb = c.toRgb();
        return 0.2126 * channel(rgb.red() / 255.0) + 0.7152 * channel(rgb.green() / 255.0) + 0.0722 * channel(rgb.blue() / 255.0);
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableLinkColor(const QColor& wanted, const QColor& background, const QColor& paletteLink, double minRatio)
{
    if (ContrastRatio(wanted, background) >= minRatio)
        return wanted;
    if (ContrastRatio(paletteLink, background) >= minRatio)
        return paletteLink;
    // Towards white over a dark background, towards black over a light one (one of the
    // two always reaches 4.5:1), by the fewest steps of 1/255 that reach the ratio.
    const QColor end
        = ContrastRatio(Qt::white, background) >= ContrastRatio(Qt::black, background) ? QColor(Qt::white) : QColor(Qt::black);
    const QColor from = paletteLink.toRgb();
    auto mix = [&](int step) {
        auto channel = [&](int a, int b) { return int(std::lround(a + (b - a) * step / 255.0)); };
        return QColor(channel(from.red(), end.red()), channel(from.green(), end.green()), channel(from.blue(), end.blue()));
    };
    for (int step = 1; step < 255; ++step)
        if (ContrastRatio(mix(step), background) >= minRatio)
            return mix(step);
    return end;
}

void TFont::SetCharset(TFontCharset charset)
{
    if (charset == m_charset)
        return;
    m_charset = charset;
    changed();
}

QFont TFont::ToQFont() const
{
    QFont font(m_name);
    // Set either way, so that no face takes the width of the font it is placed in.
    const int width = substituteWidth(m_name);
    font.setStretch(width == 100 ? int(QFont::AnyStretch) : width);
    const int height = m_height == 0 ? kDefaultHeight : m_height;
    font.setPixelSize(height < 0 ? -height : pixelSizeForCellHeight(m_name, height));
    font.setBold(m_style & fsBold);
    font.setItalic(m_style & fsItalic);
    font.setUnderline(m_style & fsUnderline);
    font.setStrikeOut(m_style & fsStrikeOut);
    font.setFixedPitch(m_pitch == TFontPitch::fpFixed);
    if (m_pitch == TFontPitch::fpFixed)
        font.setStyleHint(QFont::TypeWriter);
    return font;
}

void TFont::TakeQFont(const QFont& font, int dotsPerInch)
{
    const QStringList families = font.families();
    m_name = families.isEmpty() ? font.family() : families.front();
    if (font.pixelSize() > 0)
        m_height = -font.pixelSize();
    else
        m_height = -int(std::lround(font.pointSizeF() * (dotsPerInch > 0 ? dotsPerInch : kDesignPixelsPerInch) / 72));
    TFontStyles style = 0;
    if (font.bold())
        style |= fsBold;
    if (font.italic())
        style |= fsItalic;
    if (font.underline())
        style |= fsUnderline;
    if (font.strikeOut())
        style |= fsStrikeOut;
    m_style = style;
    // Qt knows only "fixed or not": a variable or default pitch survives a round trip.
    if (font.fixedPitch())
        m_pitch = TFontPitch::fpFixed;
    else if (m_pitch == TFontPitch::fpFixed)
        m_pitch = TFontPitch::fpDefault;
}

QString TFont::StyleText(TFontStyles style)
{
    QStringList names;
    for (const StyleName& s : kStyleNames)
        if (style & s.style)
            names << QString::fromLatin1(s.name);
    return u'[' + names.join(QStringLiteral(", ")) + u']';
}

TFontStyles TFont::StyleFromText(const QString& text)
{
    // Words between brackets, bars, commas and blanks, as "[fsBold, fsItalic]".
    TFontStyles style = 0;
    auto take = [&style](QStringView word) {
        if (word.isEmpty())
            return;
        bool known = false;
        for (const StyleName& s : kStyleNames)
            if (word == QLatin1String(s.name)) {
                style |= s.style;
                known = true;
            }
        if (!known)
            qWarning("Unknown font style %s", qPrintable(word.toString()));
    };
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'[' || c == u']' || c == u'|' || c == u',' || c.isSpace()) {
            take(QStringView(text).mid(start, i - start));
            start = i + 1;
        }
    }
    take(QStringView(text).mid(start));
    return style;
}

QString TFont::PitchText(TFontPitch pitch)
{
    switch (pitch) {
    case TFontPitch::fpVariable:
        return QStringLiteral("fpVariable");
    case TFontPitch::fpFixed:
        return QStringLiteral("fpFixed");
    case TFontPitch::fpDefault:
        break;
    }
    return QStringLiteral("fpDefault");
}

TFontPitch TFont::PitchFromText(const QString& text)
{
    if (text == u"fpVariable")
        return TFontPitch::fpVariable;
    if (text == u"fpFixed")
        return TFontPitch::fpFixed;
    if (text != u"fpDefault")
        qWarning("Unknown font pitch %s", qPrintable(text));
    return TFontPitch::fpDefault;
}

// ---- TPicture ------------------------------------------------------------------------

void TPicture::set(TGraphicKind kind, const QImage& image)
{
    m_kind = image.isNull() ? TGraphicKind::None : kind;
    m_image = m_kind == TGraphicKind::None ? QImage() : image;
    if (OnChange)
        OnChange();
}

void TPicture::SetBitmap(const QImage& image) { set(TGraphicKind::Bitmap, image); }

void TPicture::SetIcon(const QImage& image) { set(TGraphicKind::Icon, image); }

bool TPicture::LoadBitmap(const QString& path)
{
    // Read as a bitmap first: guessing the format would load every image plug-in Qt has
    // just to ask each whether it knows the file, most of the cost of a picture at start-up.
    QImageReader bitmap(path, "BMP");
    bitmap.setAutoDetectImageFormat(false);
    QImage image = bitmap.read();
    if (image.isNull())
        image.load(path);
    if (image.isNull())
        return false;
    SetBitmap(image);
    return true;
}

void TPicture::Clear() { set(TGraphicKind::None, QImage()); }

void TPicture::Assign(const TPicture& source)
{
    if (&source != this)
        set(source.m_kind, source.m_image);
}

} // namespace plat
