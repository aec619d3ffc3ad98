// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessible.h"

#include "controls.h"

#include <QAccessibleWidget>
#include <QTimer>

namespace plat {
namespace {

class ClickableLabelAccessible : public QAccessibleWidget {
public:
    explicit ClickableLabelAccessible(TLabel* label) : QAccessibleWidget(label, QAccessible::Link) { }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && label()->accessibleName().isEmpty())
            return label()->Caption();
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override { return QAccessibleWidget::actionNames() << pressAction(); }

    void doAction(const QString& name) override
    {
        if (name != pressAction()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        // Queued, as a button's press is: the click may run a modal dialog while the
        // client still waits for the answer to its request.
        QTimer::singleShot(0, label(), [l = label()] { l->Click(); });
    }

    QStringList keyBindingsForAction(const QString& name) const override
    {
        if (name == pressAction() && !label()->shortCut().isEmpty())
            return {label()->shortCut()};
        return QAccessibleWidget::keyBindingsForAction(name);
    }

private:
    TLabel* label() const { return static_cast<TLabel*>(widget()); }
};

QAccessibleInterface* interfaceFor(const QString&, QObject* object)
{
    // QDialog would make every form a dialog, the main window included.
    if (auto* form = qobject_cast<TForm*>(object))
        return new QAccessibleWidget(form, form->borderStyle() == u"bsDialog" ? QAccessible::Dialog : QAccessible::Window);
    if (auto* label = qobject_cast<TLabel*>(object); label && label->OnClick)
        return new ClickableLabelAccessible(label);
    return nullptr;
}

} // namespace

void InstallAccessibleFactory()
{
    static bool installed = false;
    if (!installed)
        QAccessible::installFactory(interfaceFor);
    installed = true;
}

} // namespace plat
