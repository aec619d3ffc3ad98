// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// The component classes the form definitions are built from. Event bindings are
// properties holding a handler's name (as a form resource holds them); the name is
// resolved on the nearest enclosing form the first time the event fires.
#include <QChar>
#include <QColor>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <functional>
#include <initializer_list>

#include "graphics.h"

namespace plat {

class TForm;

using TNotifyEvent = std::function<void(QObject* Sender)>;
using TKeyPressEvent = std::function<void(QObject* Sender, QChar& Key)>;

enum class TCloseAction { caNone, caHide, caFree, caMinimize };

// A handler named in a form definition: a public slot of the enclosing form.
class HandlerBinding {
public:
    HandlerBinding(QWidget* component, QString name, const char* parameters);
    // Calls the handler with the given argument pointers (moc's calling convention).
    void Invoke(void** arguments);

private:
    bool resolve();
    QWidget* m_component = nullptr;
    QString m_name;
    QByteArray m_parameters;
    QPointer<QObject> m_target;
    int m_methodIndex = -1;
    bool m_tried = false;
};

// Seam for tests: sees each call of a handler named in a form definition (the form, the
// handler's name and the sender) just before it runs.
using HandlerCallHook = std::function<void(QObject* form, const QString& handler, QObject* sender)>;
HandlerCallHook& HandlerCalls();

// Finds the form a component belongs to (itself when it is one).
TForm* OwningForm(QWidget* component);

// The handlers that the form's definition names (the On... properties of the form and of
// its components) and that the form's class does not have, as "Component.OnEvent = Name".
// A loaded form reports each one as a warning, which the tests turn into a failure.
QStringList MissingHandlers(TForm* form);

// Whether a form definition's enumerated value is one of `known`; when it is not (a
// misspelt "bsDialgo"), warns "Unknown <what> <value> on <class>" as the definition loads,
// as a missing handler does, and the caller keeps its default.
bool IsKnownValue(const QObject* owner, const char* what, const QString& value, std::initializer_list<const char*> known);

// Keeps a control's TFont and its Qt font and text colour in step. A control whose
// font was never set follows its form's font, as a parent font would; a change made
// on the Qt side (setFont(), an inherited font or palette) is taken into the TFont.
// A font in the window-text colour leaves that colour to the palette, so the text
// follows a change of colour scheme; a fixed colour may pass through a rule that keeps
// it readable against the control's palette (links).
class ControlFont {
public:
    using ColorRule = std::function<QColor(const QColor& fixed, const QPalette& palette)>;

    ControlFont(QWidget* control, bool followsForm, std::function<void()> afterChange = {});
    ControlFont(const ControlFont&) = delete;
    ControlFont& operator=(const ControlFont&) = delete;

    TFont& Font() { return m_font; }
    const TFont& Font() const { return m_font; }
    // Called from the control's changeEvent().
    void ControlChanged(QEvent::Type type);
    void SetColorRule(ColorRule rule);
    bool HasColorRule() const { return bool(m_colorRule); }
    // Sets the font on the control as its own even where it equals what the control
    // inherits: a window's font must not follow a later change of the application's.
    void SetOnControl() { apply(); }

private:
    void apply();
    void applyColor();
    QColor drawnColor() const;
    void takeFromControl();
    QWidget* m_control;
    TFont m_font;
    std::function<void()> m_afterChange;
    ColorRule m_colorRule;
    QColor m_drawn; // the fixed colour as last drawn; invalid while the palette's own shows
    bool m_followsForm;
    bool m_busy = false;
};

class TForm : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString OnCreate READ onCreateName WRITE setOnCreateName)
    Q_PROPERTY(QString OnClose READ onCloseName WRITE setOnCloseName)
    Q_PROPERTY(QString BorderStyle READ borderStyle WRITE setBorderStyle)
    Q_PROPERTY(QString Position READ position WRITE setPosition)
    Q_PROPERTY(QString FontName READ fontName WRITE setFontName)
    Q_PROPERTY(int FontHeight READ fontHeight WRITE setFontHeight)
    Q_PROPERTY(QString FontPitch READ fontPitch WRITE setFontPitch)
    Q_PROPERTY(QString FontStyle READ fontStyle WRITE setFontStyle)
    Q_PROPERTY(QColor FontColor READ fontColor WRITE setFontColor)
    Q_PROPERTY(int FontCharset READ fontCharset WRITE setFontCharset)
public:
    explicit TForm(QWidget* parent = nullptr);

    // The form font, which every control that sets no font of its own follows.
    TFont& Font() { return m_font.Font(); }
    const TFont& Font() const { return m_font.Font(); }

    TNotifyEvent OnCreate;
    std::function<void(QObject* Sender, TCloseAction& Action)> OnClose;

    // Called once the definition is loaded: fixes the size and raises the creation event.
    void AfterConstruction();
    // Runs the form modally until it closes; the form is hidden, not destroyed, afterwards.
    int ShowModal();
    void Close() { close(); }
    bool Visible() const { return isVisible(); }

    QString onCreateName() const { return m_onCreateName; }
    void setOnCreateName(const QString& name);
    QString onCloseName() const { return m_onCloseName; }
    void setOnCloseName(const QString& name);
    QString borderStyle() const { return m_borderStyle; }
    void setBorderStyle(const QString& style);
    QString position() const { return m_position; }
    void setPosition(const QString& position);
    QString fontName() const { return Font().Name(); }
    void setFontName(const QString& name) { Font().SetName(name); }
    int fontHeight() const { return Font().Height(); }
    void setFontHeight(int height) { Font().SetHeight(height); }
    QString fontPitch() const { return TFont::PitchText(Font().Pitch()); }
    void setFontPitch(const QString& pitch) { Font().SetPitch(TFont::PitchFromText(pitch)); }
    QString fontStyle() const { return TFont::StyleText(Font().Style()); }
    void setFontStyle(const QString& style) { Font().SetStyle(TFont::StyleFromText(style)); }
    QColor fontColor() const { return Font().Color(); }
    void setFontColor(const QColor& color) { Font().SetColor(color); }
    int fontCharset() const { return Font().Charset(); }
    void setFontCharset(int charset) { Font().SetCharset(TFontCharset(charset)); }

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Places the window's frame in the middle of its screen's work area.
    void centreOnScreen();
    // Grows each page control placed on the form by what its style adds (StyleGrowth),
    // moves what lies below or right of it by as much and grows the form to match.
    void makeRoomForPageControls();
    QString m_onCreateName, m_onCloseName;
    QString m_borderStyle = QStringLiteral("bsSizeable");
    QString m_position = QStringLiteral("poDesigned");
    ControlFont m_font{this, false};
};

class TEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString OnChange READ onChangeName WRITE setOnChangeName)
    Q_PROPERTY(QString OnKeyPress READ onKeyPressName WRITE setOnKeyPressName)
public:
    explicit TEdit(QWidget* parent = nullptr);

    TNotifyEvent OnChange;
    TKeyPressEvent OnKeyPress;

    QString Text() const { return text(); }
    // Replaces the text when it differs; the change event runs before this returns.
    void SetText(const QString& text);

    QString onChangeName() const { return m_onChangeName; }
    void setOnChangeName(const QString& name);
    QString onKeyPressName() const { return m_onKeyPressName; }
    void setOnKeyPressName(const QString& name);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void textWasChanged();
    // A form gives an edit its height; a style with more padding than that height allows
    // would clip the line of text. The text's room then takes from the padding instead.
    void keepLineWhole();
    QString m_onChangeName, m_onKeyPressName;
};

class TLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString OnClick READ onClickName WRITE setOnClickName)
    Q_PROPERTY(QColor FontColor READ fontColor WRITE setFontColor)
    Q_PROPERTY(QString FontName READ fontName WRITE setFontName)
    Q_PROPERTY(int FontHeight READ fontHeight WRITE setFontHeight)
    Q_PROPERTY(QString FontPitch READ fontPitch WRITE setFontPitch)
    Q_PROPERTY(QString FontStyle READ fontStyle WRITE setFontStyle)
    Q_PROPERTY(int FontCharset READ fontCharset WRITE setFontCharset)
    Q_PROPERTY(bool AutoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(bool Transparent READ transparent WRITE setTransparent)
    Q_PROPERTY(QString ShortCut READ shortCut WRITE setShortCut)
    Q_PROPERTY(bool IsLink READ isLink WRITE setIsLink)
public:
    explicit TLabel(QWidget* parent = nullptr);

    TNotifyEvent OnClick;

    // The label's own font object: its attributes drive the drawn font and text colour.
    TFont& Font() { return m_font.Font(); }
    const TFont& Font() const { return m_font.Font(); }
    void SetFont(const TFont& font) { Font().Assign(font); }

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption);
    // The label's click: runs OnClick when one is bound.
    virtual void Click();

    QString onClickName() const { return m_onClickName; }
    void setOnClickName(const QString& name);
    QColor fontColor() const { return Font().Color(); }
    void setFontColor(const QColor& color) { Font().SetColor(color); }
    QString fontName() const { return Font().Name(); }
    void setFontName(const QString& name) { Font().SetName(name); }
    int fontHeight() const { return Font().Height(); }
    void setFontHeight(int height) { Font().SetHeight(height); }
    QString fontPitch() const { return TFont::PitchText(Font().Pitch()); }
    void setFontPitch(const QString& pitch) { Font().SetPitch(TFont::PitchFromText(pitch)); }
    QString fontStyle() const { return TFont::StyleText(Font().Style()); }
    void setFontStyle(const QString& style) { Font().SetStyle(TFont::StyleFromText(style)); }
    int fontCharset() const { return Font().Charset(); }
    void setFontCharset(int charset) { Font().SetCharset(TFontCharset(charset)); }
    // With AutoSize on, the label's bounds follow its text in its font: at once while
    // the label is shown, and when it is next shown otherwise, so that a hidden form
    // built at start-up loads no face for captions nobody sees yet.
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on);
    bool transparent() const { return !autoFillBackground(); }
    void setTransparent(bool on) { setAutoFillBackground(!on); }
    // Keys (portable text, "F1") that click the label while its window is active: a
    // keyboard route to the click that adds no tab stop. Empty for none.
    QString shortCut() const;
    void setShortCut(const QString& keys);
    // A link keeps its font colour where that reaches 4.5:1 against the window behind it,
    // and otherwise takes a link colour that does (ReadableLinkColor); the font object
    // keeps the colour it was given.
    bool isLink() const { return m_font.HasColorRule(); }
    void setIsLink(bool on);

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void fitText();

    QString m_onClickName;
    QShortcut* m_shortcut = nullptr;
    bool m_autoSize = false;
    bool m_fitPending = false;
    bool m_pressed = false;
    ControlFont m_font{this, true, [this] { fitText(); }};
};

// A push button; Default makes Enter on its form press it.
class TButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(QString OnClick READ onClickName WRITE setOnClickName)
    Q_PROPERTY(bool Default READ isDefault WRITE setDefault)
public:
    explicit TButton(QWidget* parent = nullptr);

    TNotifyEvent OnClick;

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    // Presses the button: runs OnClick when one is bound.
    void Click() { click(); }

    QString onClickName() const { return m_onClickName; }
    void setOnClickName(const QString& name);

private:
    QString m_onClickName;
};

// A form builds its pages without a parent and adds them to the page control built just
// before. Built inside that page control instead, a page's controls lay out their texts
// once in the form's font rather than once in the default font and again when added.
class TTabSheet : public QWidget {
    Q_OBJECT
public:
    explicit TTabSheet(QWidget* parent = nullptr);
};

// A form's page control is laid out for Fusion, Qt's own style and the one a desktop
// without a Qt theme gets. Another style may take more or less room for its tabs and
// frame; the pages keep the size the form gives them, and the control grows by the
// difference instead (its form makes room for it).
class TPageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit TPageControl(QWidget* parent = nullptr);
    ~TPageControl() override;
    QWidget* ActivePage() const { return currentWidget(); }

    // How much more room than under Fusion the current style takes around the pages at
    // the control's present size, with its present tabs and font; zero under Fusion.
    QSize StyleGrowth() const;
};

} // namespace plat
