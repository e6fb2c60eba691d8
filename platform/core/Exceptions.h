#pragma once
// The platform's exception classes. Every error of the system is an Exception (or derived);
// EAbort is the silent abort: it ends an event or operation without a message.
#include <stdexcept>
#include <string>

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : Message(std::move(message)) {}
    const char* what() const noexcept override { return Message.c_str(); }
    virtual const char* ClassName() const noexcept { return "Exception"; }
    std::string Message;
};

#define VESKA_EXCEPTION_CLASS(Name, Base)                                             \
    class Name : public Base {                                                        \
    public:                                                                           \
        using Base::Base;                                                             \
        const char* ClassName() const noexcept override { return #Name; }            \
    }

VESKA_EXCEPTION_CLASS(EAbort, Exception);
VESKA_EXCEPTION_CLASS(EDatabaseError, Exception);
VESKA_EXCEPTION_CLASS(EConvertError, Exception);
VESKA_EXCEPTION_CLASS(EVariantError, Exception);
VESKA_EXCEPTION_CLASS(EInOutError, Exception);
VESKA_EXCEPTION_CLASS(EListError, Exception);
VESKA_EXCEPTION_CLASS(EInvalidOperation, Exception);
VESKA_EXCEPTION_CLASS(EZeroDivide, Exception);

// Raises the silent abort (the platform's Abort procedure).
[[noreturn]] void Abort();
