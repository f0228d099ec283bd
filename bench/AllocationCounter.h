#pragma once

// Counts every allocation of the process, so a benchmark can report how many
// a steady frame makes. The replacements pair malloc with free themselves.
// They are defined here, not inline: include this from one source of an
// executable only (each bench/*.cpp is an executable of its own).

#include <atomic>
#include <cstdlib>
#include <new>

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<long long> gAllocations{0};
}

void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
