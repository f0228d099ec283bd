/*
 * Turns a typeid name into readable text with the C++ ABI demangler, whose malloc buffer is
 * released through free.
 */
#include "Platform/Core/Demangle.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>

namespace Platform {

std::string Demangle(const char* name) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(name);
}

} // namespace Platform
