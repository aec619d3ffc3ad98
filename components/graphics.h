// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Font and picture objects owned by controls. A control applies them to its Qt
// widget when notified through OnChange; copies go through Assign, never by swapping
// objects, so an owner's object lives as long as the owner.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>

class QPaintDevice;

namespace plat {

enum class TFontPitch { fpDefault, fpVariable, fpFixed };

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned; // a set of TFontStyle bits

using TFontCharset = std::uint8_t;
constexpr TFontCharset ANSI_CHARSET = 0;
constexpr TFontCharset DEFAULT_CHARSET = 1;
constexpr TFontCharset SYMBOL_CHARSET = 2;

// Layouts are designed at this density; Size (points) and Height (pixels) convert with it.
constexpr int kDesignPixelsPerInch = 96;

// Height is in pixels: negative = character height (Qt's pixel size), positive = cell
// height (ascent + descent), 0 = the platform default. The character set is kept for
// the form definitions and callers; Qt draws Unicode text and does not use it.
// The colour is either a fixed one or the window-text colour of the current palette,
// which follows the user's colour scheme, also when it changes while the program runs.
class TFont {
public:
    TFont(); // platform defaults: "MS Sans Serif", -11, default pitch, no style, window text, DEFAULT_CHARSET
    TFont(const TFont&) = delete;
    TFont& operator=(const TFont&) = delete;

    // Copies every attribute of source; OnChange runs once.
    void Assign(const TFont& source);
    bool SameAttributes(const TFont& other) const;
    bool operator==(const TFont& other) const { return SameAttributes(other); }

    const QString& Name() const { return m_name; }
    void SetName(const QString& name);
    int Height() const { return m_height; }
    void SetHeight(int height);
    int Size() const; // points at kDesignPixelsPerInch
    void SetSize(int points);
    TFontPitch Pitch() const { return m_pitch; }
    void SetPitch(TFontPitch pitch);
    TFontStyles Style() const { return m_style; }
    void SetStyle(TFontStyles style);
    // The fixed colour, or the palette's window-text colour of the moment.
    QColor Color() const { return m_windowText ? WindowTextColor() : m_color; }
    // A fixed colour, kept whatever the palette.
    void SetColor(const QColor& color);
    bool FollowsWindowText() const { return m_windowText; }
    void SetWindowTextColor(); // follow the palette's window-text colour
    TFontCharset Charset() const { return m_charset; }
    void SetCharset(TFontCharset charset);

    // The Qt font these attributes describe, every attribute resolved.
    QFont ToQFont() const;
    // Takes face, height, pitch and style from a Qt font (charset and colour stay);
    // a point size is turned into pixels at the given density.
    void TakeQFont(const QFont& font, int dotsPerInch);

    // Form-definition texts: "[fsBold, fsUnderline]", "fpFixed".
    static QString StyleText(TFontStyles style);
    static TFontStyles StyleFromText(const QString& text);
    static QString PitchText(TFontPitch pitch);
    static TFontPitch PitchFromText(const QString& text);
    static QColor WindowTextColor();

    std::function<void()> OnChange;

private:
    void changed();
    QString m_name;
    int m_height;
    TFontPitch m_pitch = TFontPitch::fpDefault;
    TFontStyles m_style = 0;
    QColor m_color;
    bool m_windowText = true;
    TFontCharset m_charset = DEFAULT_CHARSET;
};

// WCAG 2.1 contrast ratio of two colours, from 1 (same luminance) to 21 (black and white).
double ContrastRatio(const QColor& a, const QColor& b);

// The colour a link is drawn in over background: wanted where it reaches minRatio, else
// the palette's link colour where that does, else that link colour made lighter (or
// darker, over a light background) just enough to reach it.
QColor ReadableLinkColor(const QColor& wanted, const QColor& background, const QColor& paletteLink, double minRatio = 4.5);

// A picture that holds nothing, a bitmap or an icon, drawn at its own size.
class TPicture {
public:
    enum class TGraphicKind { None, Bitmap, Icon };

    TPicture() = default;
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;

    void SetBitmap(const QImage& image);
    void SetIcon(const QImage& image); // a null image clears the picture
    bool LoadBitmap(const QString& path); // false (picture unchanged) when unreadable
    void Clear();
    void Assign(const TPicture& source);

    TGraphicKind Kind() const { return m_kind; }
    bool Empty() const { return m_kind == TGraphicKind::None; }
    const QImage& Image() const { return m_image; }
    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }

    std::function<void()> OnChange;

private:
    void set(TGraphicKind kind, const QImage& image);
    TGraphicKind m_kind = TGraphicKind::None;
    QImage m_image;
};

} // namespace plat
