#pragma once

#include <stdexcept>
#include <string>

namespace Platform {

// Root of every error kind the game names; each kind is its own class so that
// callers and tests can tell them apart.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
    // The kind's name, as reported by the frame loop.
    virtual const char* Kind() const noexcept { return "Error"; }
};

#define PLATFORM_ERROR_KIND(Name)                                     \
    class Name : public Error {                                       \
    public:                                                           \
        explicit Name(const std::string& message) : Error(message) {} \
        const char* Kind() const noexcept override { return #Name; }  \
    };

PLATFORM_ERROR_KIND(InvalidCastError)
PLATFORM_ERROR_KIND(KeyNotFoundError)
PLATFORM_ERROR_KIND(MissingReferenceError)
PLATFORM_ERROR_KIND(OutOfRangeError)
PLATFORM_ERROR_KIND(FormatError)
PLATFORM_ERROR_KIND(OverflowError)
PLATFORM_ERROR_KIND(NotImplementedError)
PLATFORM_ERROR_KIND(DuplicateKeyError)
PLATFORM_ERROR_KIND(ArgumentError)
PLATFORM_ERROR_KIND(IOError)

#undef PLATFORM_ERROR_KIND

} // namespace Platform
