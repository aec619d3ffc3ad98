// SPDX-FileCopyrightText: 2026 The Vantorel developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Failures carry the French message that the error box shows.
// Error style of text/: a failure throws one of these exceptions, with the error box's French message.
#include "messages.h"
#include "qutf16.h"

#include <QString>
#include <exception>
#include <string>

namespace plat {

class Exception : public std::exception {
public:
    explicit Exception(QString message) : m_message(std::move(message)), m_utf8(m_message.toStdString()) { }
    const QString& Message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_utf8.c_str(); }

private:
    QString m_message;
    std::string m_utf8;
};

class EConvertError : public Exception {
    using Exception::Exception;
};
class EMathError : public Exception {
    using Exception::Exception;
};
class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError(ToQString(msg::kInvalidOp)) { }
};
class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError(ToQString(msg::kZeroDivide)) { }
};
class EOverflow : public EMathError {
public:
    EOverflow() : EMathError(ToQString(msg::kOverflow)) { }
};

inline QString NotAFloatMessage(const QString& text) { return ToQString(msg::NotAFloat(Utf16View(text))); }

} // namespace plat
