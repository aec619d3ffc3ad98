/*
 * Exceptions holding one message in two forms, a QString for display and a UTF-8 copy behind
 * what(). The arithmetic errors derive from EMathError, so one handler can catch them together;
 * EConvertError stays outside that branch.
 */
#pragma once
// Failures carry the French message that the error box shows.
#include <QString>
#include <exception>
#include <string>

namespace plat {

class Exception : public std::exception {
public:
    explicit Exception(QString message) : m_message(std::move(message)), m_utf8(m_message.toStdString()) {}
    const QString& Message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_utf8.c_str(); }

private:
    QString m_message;
    // Built from m_message, so it must stay declared after it: members are initialised in
    // declaration order.
    std::string m_utf8;
};

class EConvertError : public Exception { using Exception::Exception; };
class EMathError : public Exception { using Exception::Exception; };
class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError(QStringLiteral("Opération flottante incorrecte")) {}
};
class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError(QStringLiteral("Division flottante par zéro")) {}
};
class EOverflow : public EMathError {
public:
    EOverflow() : EMathError(QStringLiteral("Débordement flottant")) {}
};

} // namespace plat
