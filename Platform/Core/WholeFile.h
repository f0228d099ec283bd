#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Platform::WholeFile {

// The bytes of a file, taken with one read of its size. None when the file
// cannot be opened; IOError naming it when the read fails.
std::optional<std::string> Read(const std::filesystem::path& file);

} // namespace Platform::WholeFile
