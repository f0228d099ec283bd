#pragma once

#include <string>

namespace Platform {

// The class name as written in code for a name from typeid(...).name(); the
// name itself when it cannot be read.
std::string Demangle(const char* name);

} // namespace Platform
