#pragma once

#include <string>

#include "Platform/Core/Errors.h"

namespace Platform {

// Where code below the engine reports an error that it must not throw, so
// that the work around it goes on. The engine installs its own report, which
// prints and counts errors like those of the frame loop; until then a report
// goes to standard error.
class ErrorReport {
public:
    using Sink = void (*)(const std::string& where, const Error& error);

    static void Send(const std::string& where, const Error& error);
    // nullptr puts back the standard-error report.
    static void Install(Sink sink);
};

} // namespace Platform
