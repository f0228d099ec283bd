/*
 * Passes each error to one shared function pointer, kept in a function-local static so that it is
 * ready at first use and never null after Install.
 */
#include "Platform/Core/ErrorReport.h"

#include <cstdio>

namespace Platform {

namespace {

void ToStandardError(const std::string& where, const Error& error) {
    std::fprintf(stderr, "%s: %s (%s)\n", error.Kind(), error.what(), where.c_str());
}

ErrorReport::Sink& Installed() {
    static ErrorReport::Sink sink = &ToStandardError;
    return sink;
}

} // namespace

void ErrorReport::Send(const std::string& where, const Error& error) { Installed()(where, error); }

void ErrorReport::Install(Sink sink) { Installed() = sink ? sink : &ToStandardError; }

} // namespace Platform
