/*
 * Opens a file at its end so that the position gives its size, then rewinds and fills one string
 * of that size.
 */
#include "Platform/Core/WholeFile.h"

#include <fstream>

#include "Platform/Core/Errors.h"

namespace Platform::WholeFile {

std::optional<std::string> Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size < 0 || !in.seekg(0)) throw IOError(file.string() + ": cannot be read");
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), size);
    // Reaching the end early sets eof and fail but not bad, so a shorter file is no error.
    if (in.bad()) throw IOError(file.string() + ": cannot be read");
    bytes.resize(static_cast<std::size_t>(in.gcount())); // the file may have shrunk meanwhile
    return bytes;
}

} // namespace Platform::WholeFile
