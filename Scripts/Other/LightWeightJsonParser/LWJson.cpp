/*
 * Parses JSON text into a tree of shared nodes, gives access to it through slots and casts, and
 * writes it back as text. Parse trims the text and hands it to an array or object; the chunk
 * functions cut out one value at a time, and ParseChunkAt turns such a chunk into a node, one
 * level deeper for a nested container. JSON null is kept as a null pointer. A Slot names a place
 * in a container and reads or writes it there. The failure mode and the report handler belong to
 * the class, so changing them affects every later parse.
 */
#include "Scripts/Other/LightWeightJsonParser/LWJson.h"

#include <string>

#include "Platform/Core/Errors.h"
#include "Scripts/Other/LightWeightJsonParser/JsonNumber.h"
#include "Scripts/Other/LightWeightJsonParser/JsonText.h"
#include "Scripts/Other/LightWeightJsonParser/LWJPException.h"
#include "Scripts/Other/LightWeightJsonParser/LWJsonArray.h"
#include "Scripts/Other/LightWeightJsonParser/LWJsonObject.h"
#include "Scripts/Other/LightWeightJsonParser/LWJsonValue.h"

namespace LightWeightJsonParser {

// Starts as DoNothing, which ReportsWanted recognises, so that no report text is built until
// another handler is set.
std::function<void(const std::u16string&)> LWJson::OnItemParsed = &LWJson::DoNothing;

namespace {

[[noreturn]] void ThrowInvalidCast() { throw Platform::InvalidCastError("Specified cast is not valid."); }

[[noreturn]] void ThrowCannotCast(JsonDataType from, std::u16string_view to) {
    std::u16string message = u"Cannot cast object of type ";
    message += JsonDataTypeName(from);
    message += u" to ";
    message += to;
    throw Platform::InvalidCastError(JsonText::ToUtf8(message));
}

// Enough for true, null and numbers such as -1.5E+10; a comma, bracket or space ends a bare value.
bool IsBareValueCharacter(char16_t c) { return JsonText::IsLetterOrDigit(c) || c == u'.' || c == u'+' || c == u'-'; }

std::u16string_view TrimWhiteSpace(std::u16string_view text) {
    while (!text.empty() && JsonText::IsWhiteSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && JsonText::IsWhiteSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Rejects a negative index before the cast, which would turn -1 into the largest size_t.
std::size_t StartPosition(int start) {
    if (start < 0) {
        throw Platform::OutOfRangeError("Start position " + std::to_string(start) + " is negative.");
    }
    return static_cast<std::size_t>(start);
}

} // namespace

// Slot

LWJson::Slot& LWJson::Slot::operator=(const Slot& other) { return *this = other.Get(); }

// Assigning to a slot stores the node in the container; the slot itself goes on naming the same
// place.
LWJson::Slot& LWJson::Slot::operator=(std::shared_ptr<LWJson> node) {
    if (MyByKey) {
        MyOwner->SetItem(MyKey, std::move(node));
    } else {
        MyOwner->SetItem(MyIndex, std::move(node));
    }
    return *this;
}

// Looks the place up on each call, so a slot shows what the container holds now and not what it
// held when the slot was made.
std::shared_ptr<LWJson> LWJson::Slot::Get() const {
    return MyByKey ? MyOwner->GetItem(MyKey) : MyOwner->GetItem(MyIndex);
}

// For callers that need a node: a null place is an error here, while Get hands it back as null.
std::shared_ptr<LWJson> LWJson::Slot::Node() const {
    std::shared_ptr<LWJson> node = Get();
    if (!node) {
        throw Platform::MissingReferenceError("The JSON node is null.");
    }
    return node;
}

LWJson* LWJson::Slot::operator->() const { return &**this; }

// The container keeps the node alive.
LWJson& LWJson::Slot::operator*() const { return *Node(); }

// Goes one step down the tree, so that indexes can be chained. The node is indexed before it is
// moved into MyKeptOwner, and the new slot then keeps it alive even if its container lets go of
// it.
LWJson::Slot LWJson::Slot::operator[](int index) const {
    std::shared_ptr<LWJson> node = Node();
    Slot slot = (*node)[index];
    slot.MyKeptOwner = std::move(node);
    return slot;
}

LWJson::Slot LWJson::Slot::operator[](const std::u16string& key) const {
    std::shared_ptr<LWJson> node = Node();
    Slot slot = (*node)[key];
    slot.MyKeptOwner = std::move(node);
    return slot;
}

// Kinds, indexers and conversions

bool LWJson::IsValue() const { return dynamic_cast<const LWJsonValue*>(this) != nullptr; }

// The base class itself holds no items, so reading or writing by index or key throws here.
std::shared_ptr<LWJson> LWJson::GetItem(int) const {
    throw Platform::NotImplementedError("The method or operation is not implemented.");
}

void LWJson::SetItem(int, std::shared_ptr<LWJson>) {
    throw Platform::NotImplementedError("The method or operation is not implemented.");
}

std::shared_ptr<LWJson> LWJson::GetItem(const std::u16string&) const {
    throw Platform::NotImplementedError("The method or operation is not implemented.");
}

void LWJson::SetItem(const std::u16string&, std::shared_ptr<LWJson>) {
    throw Platform::NotImplementedError("The method or operation is not implemented.");
}

std::u16string LWJson::AsString() const { ThrowInvalidCast(); }
bool LWJson::AsBoolean() const { ThrowInvalidCast(); }
std::int32_t LWJson::AsInteger() const { ThrowInvalidCast(); }
double LWJson::AsDouble() const { ThrowInvalidCast(); }

// std::as_const selects the const overload; without it this method would call itself forever.
// Casting const away again is allowed because the caller had non-const access to begin with.
LWJsonObject& LWJson::AsObject() { return const_cast<LWJsonObject&>(std::as_const(*this).AsObject()); }

const LWJsonObject& LWJson::AsObject() const {
    if (const auto* object = dynamic_cast<const LWJsonObject*>(this)) {
        return *object;
    }
    ThrowCannotCast(PDataType, u"Object");
}

LWJsonArray& LWJson::AsArray() { return const_cast<LWJsonArray&>(std::as_const(*this).AsArray()); }

const LWJsonArray& LWJson::AsArray() const {
    if (const auto* array = dynamic_cast<const LWJsonArray*>(this)) {
        return *array;
    }
    ThrowCannotCast(PDataType, u"Array");
}

LWJsonValue& LWJson::AsValue() { return const_cast<LWJsonValue&>(std::as_const(*this).AsValue()); }

const LWJsonValue& LWJson::AsValue() const {
    if (const auto* value = dynamic_cast<const LWJsonValue*>(this)) {
        return *value;
    }
    ThrowCannotCast(PDataType, u"Value");
}

// Writer

std::u16string LWJson::ToString() const {
    std::u16string out;
    WriteTo(out, 1);
    return out;
}

// A null node has no object to call WriteTo on, so the word is written here.
void LWJson::WriteNode(std::u16string& out, const LWJson* node, int depth) {
    if (node == nullptr) {
        out += u"null";
    } else {
        node->WriteTo(out, depth);
    }
}

std::u16string LWJson::WrapInQuotes(std::u16string_view text) {
    const char16_t quote = PCurrentStringMode == StringMode::Mode::SingleQuote ? u'\'' : u'"';
    std::u16string out;
    out.reserve(text.size() + 2);
    out += quote;
    out += text;
    out += quote;
    return out;
}

// Escape conversion

std::u16string LWJson::ConvertEscapeCharacterSequence(std::u16string_view sequence) {
    // A known pair comes back as one character and anything else unchanged;
    // ConvertEscapeCharacters tells the two apart by the length.
    if (sequence.size() == 2 && sequence[0] == u'\\') {
        switch (sequence[1]) {
        case u'\\': return u"\\";
        case u'r': return u"\r";
        case u't': return u"\t";
        case u'n': return u"\n";
        case u'b': return u"\b";
        case u'f': return u"\f";
        case u'"': return u"\"";
        case u'\'': return u"'";
        default: break;
        }
    }
    return std::u16string(sequence);
}

std::u16string LWJson::ConvertEscapeCharacters(std::u16string_view text) {
    // A replacement is never read again, and an unknown sequence's second
    // character is looked at afresh, so one pass from left to right suffices.
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == u'\\' && i + 1 < text.size()) {
            const std::u16string replacement = ConvertEscapeCharacterSequence(text.substr(i, 2));
            // Both characters are consumed together, so an escaped backslash followed by n gives a
            // backslash and an n, not a line feed.
            if (replacement.size() == 1) {
                out += replacement;
                i += 2;
                continue;
            }
        }
        out += text[i];
        ++i;
    }
    return out;
}

// Reader

void LWJson::RaiseOnItemParsed(const std::u16string& text) { Report(text); }

bool LWJson::ReportsWanted() {
    if (!OnItemParsed) {
        return false;
    }
    using Handler = void (*)(const std::u16string&);
    // target gives a null pointer when the handler is of another type, such as a lambda, and such
    // a handler counts as wanting reports.
    const Handler* handler = OnItemParsed.target<Handler>();
    return handler == nullptr || *handler != &LWJson::DoNothing;
}

void LWJson::Report(const std::u16string& text) {
    if (OnItemParsed) {
        OnItemParsed(text);
    }
}

void LWJson::CheckDepth(int depth) {
    // A container at exactly MaxDepth still passes.
    if (depth > MaxDepth) {
        throw LWJPException(u"JSON nesting is deeper than the limit of " + JsonNumber::FormatInteger(MaxDepth) +
                            u" objects and arrays.");
    }
}

void LWJson::CheckEnds(std::u16string_view text, char16_t open, char16_t close, std::u16string_view reader) {
    const char16_t first = CharAt(text, 0);
    if (first != open || text.back() != close) {
        throw LWJPException(u"Invalid starting/ending character provided for parsing by " + std::u16string(reader) +
                            u":Starting=\"" + std::u16string(1, first) + u"\" Ending=\"" +
                            std::u16string(1, text.back()) + u"\"");
    }
}

void LWJson::ThrowPastEnd(std::u16string_view text, std::size_t position) {
    throw Platform::OutOfRangeError("Index " + std::to_string(position) +
                                    " was outside the bounds of a text of length " + std::to_string(text.size()) + ".");
}

// Only an array or an object may stand at the top, so a text such as 5 or true throws. The trimmed
// view points into text, which outlives both ParseAt calls.
std::shared_ptr<LWJson> LWJson::Parse(const std::u16string& text) {
    const std::u16string_view trimmed = TrimWhiteSpace(text);
    const char16_t first = CharAt(trimmed, 0);
    if (first == u'[') {
        auto array = std::make_shared<LWJsonArray>();
        array->ParseAt(trimmed, std::u16string(), 1);
        return array;
    }
    if (first == u'{') {
        auto object = std::make_shared<LWJsonObject>();
        object->ParseAt(trimmed, std::u16string(), 1);
        return object;
    }
    throw LWJPException(u"Invalid initial character of JSON string: \"" + std::u16string(1, first) + u"\"");
}

// This and the next two functions return copies, which stay valid after the source text is gone;
// the View forms point into the text they are given.
std::u16string LWJson::Chunk(std::u16string_view text, int start) {
    return std::u16string(ChunkView(text, StartPosition(start)));
}

std::u16string LWJson::ChunkBlock(std::u16string_view text, int start) {
    return std::u16string(ChunkBlockView(text, StartPosition(start)));
}

std::u16string LWJson::ChunkValue(std::u16string_view text, int start) {
    return std::u16string(ChunkValueView(text, StartPosition(start)));
}

std::u16string_view LWJson::ChunkView(std::u16string_view text, std::size_t start) {
    const char16_t first = CharAt(text, start);
    return first == u'{' || first == u'[' ? ChunkBlockView(text, start) : ChunkValueView(text, start);
}

std::u16string_view LWJson::ChunkBlockView(std::u16string_view text, std::size_t start) {
    const char16_t open = CharAt(text, start);
    if (open != u'{' && open != u'[') {
        throw LWJPException(u"Invalid opening character of JSON object/array: \"" + std::u16string(1, open) +
                            u"\"\nPlease provide a start index that corresponds to the opening of an object/array.");
    }
    const char16_t close = open == u'{' ? u'}' : u']';
    // Quotes are not looked at: a bracket inside a quoted text counts.
    std::size_t depth = 0;
    // Only brackets of the opening kind are counted. In [[1],2] from index 0 the depth goes 1, 2,
    // 1 and reaches 0 at index 6, which gives all 7 characters; from index 1 the result is [1].
    for (std::size_t i = start; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == open) {
            ++depth;
        } else if (c == close && --depth == 0) {
            return text.substr(start, i - start + 1);
        }
    }
    ThrowPastEnd(text, text.size());
}

std::u16string_view LWJson::ChunkValueView(std::u16string_view text, std::size_t start) {
    const char16_t first = CharAt(text, start);
    if (IsStringQuote(first)) {
        const bool escapes = PCheckEscapedCharacters;
        for (std::size_t end = start + 1; end < text.size(); ++end) {
            // One character back only: a quote after an escaped backslash does not close either.
            if (text[end] == first && (!escapes || text[end - 1] != u'\\')) {
                return text.substr(start, end - start + 1);
            }
        }
    } else {
        // A bare value ends before the first character that cannot belong to it, and that
        // character must exist: 12] gives 12, while 12 at the very end of the text throws.
        for (std::size_t end = start + 1; end < text.size(); ++end) {
            if (!IsBareValueCharacter(text[end])) {
                return text.substr(start, end - start);
            }
        }
    }
    throw LWJPException(
        u"Failed to chunk the provided string - no appropriate closing character found. "
        u"String provided: '" +
        std::u16string(text) + u"'. Starting char: '" + std::u16string(1, first) + u"'");
}

// Depth restarts at 0, so nesting is counted from this chunk and not from the node it is called
// on.
void LWJson::ParseChunk(std::shared_ptr<LWJson>& node, std::u16string_view chunk, const std::u16string& prefix) const {
    ParseChunkAt(node, chunk, prefix, 0);
}

void LWJson::ParseChunkAt(std::shared_ptr<LWJson>& node, std::u16string_view chunk, const std::u16string& prefix,
                          int depth) {
    const char16_t first = CharAt(chunk, 0);
    if (first == u'{') {
        // Parsed into a local first: node is replaced only after ParseAt returns, so an exception
        // leaves it as it was.
        auto object = std::make_shared<LWJsonObject>();
        object->ParseAt(chunk, prefix + std::u16string(OUTPUT_SPACER), depth + 1);
        node = std::move(object);
        return;
    }
    if (first == u'[') {
        auto array = std::make_shared<LWJsonArray>();
        array->ParseAt(chunk, prefix + std::u16string(OUTPUT_SPACER), depth + 1);
        node = std::move(array);
        return;
    }
    // Matched exactly, so Null with a capital goes on to LWJsonValue.
    if (chunk == u"null") {
        node = nullptr;
        if (ReportsWanted()) {
            Report(prefix + std::u16string(OUTPUT_SPACER) + u"null");
        }
        return;
    }
    auto value = std::make_shared<LWJsonValue>();
    const bool typed = value->Parse(chunk);
    // Under Nullify a scalar that cannot be typed ends as the same null pointer as a JSON null; in
    // the other modes the node stays as value->Parse left it.
    if (!typed && PCurrentFailureMode == FailureMode::Nullify) {
        node = nullptr;
    } else {
        node = std::move(value);
    }
    // Asked first, so that the node is written out only for a handler that wants it. Nested
    // containers have returned above and send no report from here.
    if (ReportsWanted()) {
        std::u16string report = prefix;
        report += OUTPUT_SPACER;
        WriteNode(report, node.get(), depth + 1);
        Report(report);
    }
}

} // namespace LightWeightJsonParser
