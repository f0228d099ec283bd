#include "Platform/Scene/JsonDocument.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "Platform/Core/Errors.h"

namespace Platform {

using Json = nlohmann::ordered_json;

namespace {

// The parser keeps its own stack, but what walks the document afterwards (the
// scene reader, copies, dump) recurses; so the depth is checked in one pass over
// the text before anything is built. Comments are passed over as the parser
// passes them.
void CheckDepth(std::string_view text, const std::string& file) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '/' && i + 1 < text.size() && (text[i + 1] == '/' || text[i + 1] == '*')) {
            const bool line = text[i + 1] == '/';
            const std::size_t end = text.find(line ? "\n" : "*/", i + 2);
            if (end == std::string_view::npos) return; // the parser tells an unclosed comment
            i = line ? end : end + 1;
        } else if (c == '[' || c == '{') {
            if (++depth > JsonDocument::MaxDepth)
                throw FormatError(file + ": JSON nesting is deeper than the limit of " +
                                  std::to_string(JsonDocument::MaxDepth) + " objects and arrays.");
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

// Compact JSON text as dump() writes it, stopping once it holds `capacity`
// characters; the walk goes no deeper than that either.
class ExcerptWriter {
public:
    explicit ExcerptWriter(std::size_t capacity) : MyCapacity(capacity) {}

    void Value(const Json& value) {
        switch (value.type()) {
        case Json::value_t::object: {
            Put("{");
            for (auto it = value.begin(); it != value.end() && !Full(); ++it) {
                if (it != value.begin()) Put(",");
                Text(it.key());
                Put(":");
                Value(it.value());
            }
            Put("}");
            return;
        }
        case Json::value_t::array: {
            Put("[");
            for (auto it = value.begin(); it != value.end() && !Full(); ++it) {
                if (it != value.begin()) Put(",");
                Value(*it);
            }
            Put("]");
            return;
        }
        case Json::value_t::string: Text(value.get_ref<const std::string&>()); return;
        default: Put(value.dump()); return; // a number, true, false, null: short
        }
    }

    std::string& Written() { return MyText; }

private:
    bool Full() const { return MyText.size() >= MyCapacity; }
    void Put(std::string_view s) { MyText.append(s.substr(0, MyCapacity - MyText.size())); }

    void Text(const std::string& s) {
        Put("\"");
        for (const char c : s) {
            if (Full()) return;
            switch (c) {
            case '"': Put("\\\""); break;
            case '\\': Put("\\\\"); break;
            case '\b': Put("\\b"); break;
            case '\f': Put("\\f"); break;
            case '\n': Put("\\n"); break;
            case '\r': Put("\\r"); break;
            case '\t': Put("\\t"); break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                    Put(escaped);
                } else {
                    MyText.push_back(c);
                }
            }
        }
        Put("\"");
    }

    std::size_t MyCapacity;
    std::string MyText;
};

} // namespace

Json JsonDocument::Parse(std::string_view text, const std::string& file) {
    CheckDepth(text, file);
    try {
        return Json::parse(text.begin(), text.end(), nullptr, true, /*ignore_comments=*/true);
    } catch (const Json::exception& e) { // also a number too large for a double
        throw FormatError(file + ": malformed JSON: " + e.what());
    }
}

std::string JsonDocument::Excerpt(const Json& value, std::size_t limit) {
    ExcerptWriter writer(limit + 1); // one more tells whether it had to be cut
    writer.Value(value);
    std::string& text = writer.Written();
    if (text.size() <= limit) return std::move(text);
    std::size_t keep = limit >= 3 ? limit - 3 : 0;
    while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep; // not inside a character
    text.resize(keep);
    return text + "...";
}

} // namespace Platform
