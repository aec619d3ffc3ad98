// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Private to the components: how a form definition's handler name becomes the event of
// the component that holds it (form.cpp binds, the controls in controls.cpp use it).
#include "controls.h"

#include <QByteArrayView>
#include <functional>
#include <memory>

namespace plat {

// What a handler named by the given event property takes (the sender first).
const char* HandlerParameters(QByteArrayView property);

// The event that calls the handler `name` of the component's form; none for no name.
TNotifyEvent NotifyHandler(QWidget* component, const QString& name);

// A handler taking the sender and one argument by reference (close action, typed key).
template <class Arg>
std::function<void(QObject*, Arg&)> ReferenceHandler(QWidget* component, const QString& name, const char* parameters)
{
    if (name.isEmpty())
        return {};
    auto binding = std::make_shared<HandlerBinding>(component, name, parameters);
    return [binding](QObject* sender, Arg& argument) {
        void* args[] = {nullptr, &sender, &argument};
        binding->Invoke(args);
    };
}

} // namespace plat
