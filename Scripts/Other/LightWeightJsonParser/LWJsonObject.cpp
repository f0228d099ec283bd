/*
 * Keeps nodes under string keys and turns them into JSON text and back. The typed Add overloads
 * wrap their argument in a node and hand it to the node overload, which refuses duplicates;
 * indexed assignment replaces instead, and reading keeps the first. Reading alternates between
 * finding a quoted key and having the base class build the node for the chunk behind it. Members
 * gather in a local map that replaces the old one at the end, so an exception on the way leaves
 * the object unchanged.
 */
#include "Scripts/Other/LightWeightJsonParser/LWJsonObject.h"

#include <string>
#include <utility>

#include "Platform/Core/Errors.h"
#include "Scripts/Other/LightWeightJsonParser/JsonNumber.h"
#include "Scripts/Other/LightWeightJsonParser/JsonText.h"
#include "Scripts/Other/LightWeightJsonParser/LWJPException.h"
#include "Scripts/Other/LightWeightJsonParser/LWJsonValue.h"

namespace LightWeightJsonParser {

namespace {

[[noreturn]] void ThrowEndMismatch(std::u16string_view text, std::size_t end) {
    const char16_t failed = text[end];
    std::u16string context;
    if (text.size() - end <= 5) {
        context = std::u16string(1, failed);
    } else {
        // Two characters either side; fewer before when the text starts sooner.
        const std::size_t from = end >= 2 ? end - 2 : 0;
        // The count is five when two characters precede the failed one. With end 1, from is 0 and
        // the count is 4.
        context = std::u16string(text.substr(from, end + 3 - from));
    }
    throw LWJPException(
        u"Parsing from JSON failed. Expected final character of object but this is not the case! "
        u"(final index = " +
        JsonNumber::FormatPosition(text.size() - 1) + u", current index = " + JsonNumber::FormatPosition(end) +
        u", failed char = " + std::u16string(1, failed) + u") (current index = [" + context + u"])");
}

} // namespace

LWJsonObject& LWJsonObject::Add(const std::u16string& key, const std::u16string& text) {
    return Add(key, std::make_shared<LWJsonValue>(text));
}

// Without this overload a u"..." literal would pick the bool one, since pointer to bool is a
// standard conversion and ranks above building a std::u16string.
LWJsonObject& LWJsonObject::Add(const std::u16string& key, const char16_t* text) {
    return Add(key, std::make_shared<LWJsonValue>(text));
}

LWJsonObject& LWJsonObject::Add(const std::u16string& key, bool value) {
    return Add(key, std::make_shared<LWJsonValue>(value));
}

LWJsonObject& LWJsonObject::Add(const std::u16string& key, std::int32_t value) {
    return Add(key, std::make_shared<LWJsonValue>(value));
}

LWJsonObject& LWJsonObject::Add(const std::u16string& key, double value) {
    return Add(key, std::make_shared<LWJsonValue>(value));
}

// Stores the missing node. Without this overload a plain nullptr would go to the char16_t pointer
// overload and be treated as text.
LWJsonObject& LWJsonObject::Add(const std::u16string& key, std::nullptr_t) {
    return Add(key, std::shared_ptr<LWJson>());
}

LWJsonObject& LWJsonObject::Add(const std::u16string& key, std::shared_ptr<LWJson> node) {
    // A key already present is an error even if its node is the missing one. Use indexed
    // assignment to replace a member.
    if (!m_ObjectData.TryAdd(key, std::move(node))) {
        throw Platform::DuplicateKeyError("An item with the same key has already been added. Key: " +
                                          JsonText::ToUtf8(key));
    }
    return *this;
}

LWJsonObject& LWJsonObject::Remove(const std::u16string& key) {
    m_ObjectData.Remove(key);
    return *this;
}

std::shared_ptr<LWJson> LWJsonObject::GetItem(int) const {
    throw LWJPException(
        u"An integer-based index is not a valid indexer for this data type. A string-based key is required.");
}

void LWJsonObject::SetItem(int, std::shared_ptr<LWJson>) {
    throw LWJPException(
        u"An integer-based index is not a valid indexer for this data type. A string-based key is required.");
}

std::shared_ptr<LWJson> LWJsonObject::GetItem(const std::u16string& key) const {
    // Find returns the address of the stored pointer, which separates two cases: null means the
    // key is absent and raises an error, while an empty stored pointer is a JSON null and is
    // returned.
    const std::shared_ptr<LWJson>* node = m_ObjectData.Find(key);
    if (node == nullptr) {
        throw Platform::KeyNotFoundError("The given key '" + JsonText::ToUtf8(key) +
                                         "' was not present in the dictionary.");
    }
    return *node;
}

void LWJsonObject::SetItem(const std::u16string& key, std::shared_ptr<LWJson> node) {
    m_ObjectData.Set(key, std::move(node));
}

void LWJsonObject::WriteTo(std::u16string& out, int depth) const {
    CheckDepth(depth);
    // Chosen once per object from the global string mode, so its keys share one kind of quote.
    const char16_t quote = CurrentStringMode() == StringMode::Mode::SingleQuote ? u'\'' : u'"';
    out += u'{';
    bool first = true;
    for (const auto& [key, node] : m_ObjectData) {
        if (!first) {
            out += u',';
        }
        first = false;
        out += quote;
        out += key;
        out += quote;
        out += u':';
        WriteNode(out, node.get(), depth + 1);
    }
    out += u'}';
}

// The outermost object counts as depth 1 towards MaxDepth.
void LWJsonObject::Parse(std::u16string_view text, const std::u16string& prefix) { ParseAt(text, prefix, 1); }

void LWJsonObject::ParseAt(std::u16string_view text, const std::u16string& prefix, int depth) {
    CheckDepth(depth);
    CheckEnds(text, u'{', u'}', u"LWJsonObject");
    // Filled aside and taken over only once the whole text has read.
    MemberMap members;

    // Keys are the texts between two quote characters of either kind; anything
    // else outside a key (unquoted keys, stray text) is passed over.
    std::size_t end = 0;
    bool keyOpen = false;
    std::size_t keyStart = 0;
    // For {"a":1} with chunk "1", the quotes are at 1 and 3, the key is the one character at 2,
    // the colon at 4 is skipped, and the value at 5 leaves position at 6, the final brace.
    for (std::size_t i = 1;;) {
        // The last character is "}", so the scan always stops inside the text.
        while (i < text.size() && text[i] != u'}' && !IsStringQuote(text[i])) {
            ++i;
        }
        // Reached for an empty object, and also after a comma, so {"a":1,} reads as one member.
        if (CharAt(text, i) == u'}') {
            end = i;
            break;
        }
        if (!keyOpen) {
            keyOpen = true;
            keyStart = i + 1;
            ++i;
            continue;
        }
        keyOpen = false;
        // The key is copied as written, with no escape sequences converted. The copy is needed
        // because text is just a view and the map outlives it.
        std::u16string key(text.substr(keyStart, i - keyStart));
        // The key is reported before its value is read, so a handler may see keys of a text that
        // later fails.
        if (ReportsWanted()) {
            Report(prefix + key);
        }

        std::size_t position = i + 1;
        // Any run of white space and colons may stand between key and value, even an empty one.
        for (char16_t next = CharAt(text, position); JsonText::IsWhiteSpace(next) || next == u':';
             next = CharAt(text, position)) {
            ++position;
        }
        const std::u16string_view chunk = ChunkView(text, position);
        std::shared_ptr<LWJson> node;
        // A repeated key still has its value read before TryAdd turns it away, so an exception
        // from that value ends the whole read.
        ParseChunkAt(node, chunk, prefix, depth);
        // The first occurrence of a key wins.
        members.TryAdd(std::move(key), std::move(node));

        // The chunk begins at position, so adding its length gives the first character behind the
        // value.
        position += chunk.size();
        while (JsonText::IsWhiteSpace(CharAt(text, position))) {
            ++position;
        }
        if (text[position] != u',') {
            end = position;
            break;
        }
        // Resumes on the comma itself, which the scan for the next quote passes over.
        i = position;
    }
    // In {"a":1}} reading stops at index 6 while the last index is 7, so the extra brace is
    // refused.
    if (end != text.size() - 1) {
        ThrowEndMismatch(text, end);
    }
    m_ObjectData = std::move(members);
}

} // namespace LightWeightJsonParser
