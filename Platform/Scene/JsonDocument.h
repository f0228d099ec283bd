#pragma once

// The engine's JSON data files (scenes, templates), parsed and quoted within
// bounds: however deep or large a file, reading it and naming one of its
// values in a message take bounded stack and bounded text.

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace Platform {

class JsonDocument {
public:
    // Deepest nesting of objects and arrays a file may hold, as in the game's
    // JSON library: far above any real file, well below what exhausts the
    // stack of the code that walks a document.
    static constexpr int MaxDepth = 512;

    // The document in `text`, read from `file`; "//" and "/* */" comments are
    // allowed, so that a file can say why it is laid out as it is.
    // FormatError "FILE: ..." when it is malformed or nested deeper than MaxDepth.
    static nlohmann::ordered_json Parse(std::string_view text, const std::string& file);

    // The value as compact JSON text; when that is longer than `limit`, its
    // start and "..." in `limit` characters. Writes no more of the value than
    // it shows.
    static std::string Excerpt(const nlohmann::ordered_json& value, std::size_t limit = 60);
};

} // namespace Platform
