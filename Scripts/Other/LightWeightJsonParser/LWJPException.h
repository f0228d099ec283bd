#pragma once

#include <exception>
#include <string>

#include "Platform/Core/Errors.h"

namespace LightWeightJsonParser {

// The library's own error. The message is kept as 16-bit text, exactly as
// composed (positions in it count code units); what() gives it as UTF-8.
class LWJPException : public Platform::Error {
public:
    LWJPException();
    explicit LWJPException(std::u16string message);
    LWJPException(std::u16string message, std::exception_ptr inner);

    const std::u16string& Message() const noexcept { return MyMessage; }
    // The error that caused this one, if any.
    const std::exception_ptr& InnerException() const noexcept { return MyInner; }

    const char* Kind() const noexcept override { return "LWJPException"; }

private:
    std::u16string MyMessage;
    std::exception_ptr MyInner;
};

} // namespace LightWeightJsonParser
