#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "Scripts/Other/LightWeightJsonParser/FailureMode.h"
#include "Scripts/Other/LightWeightJsonParser/JsonDataType.h"
#include "Scripts/Other/LightWeightJsonParser/StringMode.h"

namespace LightWeightJsonParser {

class LWJsonObject;
class LWJsonArray;
class LWJsonValue;

// A node of a JSON tree. Nodes are held by std::shared_ptr<LWJson>; an empty
// pointer is the missing node, which stands for a JSON null. Every text,
// index and length counts 16-bit code units.
class LWJson {
public:
    // What the non-const indexers return: reads as the node it names and
    // assigns through to its container. A slot reached through another slot
    // keeps its container alive, so it stays valid when the container is
    // taken out of the tree.
    class Slot {
    public:
        Slot(const Slot&) = default;
        // Assigns the other slot's node, as element = element does.
        Slot& operator=(const Slot& other);
        Slot& operator=(std::shared_ptr<LWJson> node);

        std::shared_ptr<LWJson> Get() const;
        operator std::shared_ptr<LWJson>() const { return Get(); }
        // Both raise Platform::MissingReferenceError for the missing node.
        LWJson* operator->() const;
        LWJson& operator*() const;
        Slot operator[](int index) const;
        Slot operator[](const std::u16string& key) const;

    private:
        friend class LWJson;
        Slot(LWJson& owner, int index) : MyOwner(&owner), MyIndex(index) {}
        Slot(LWJson& owner, std::u16string key) : MyOwner(&owner), MyByKey(true), MyKey(std::move(key)) {}
        std::shared_ptr<LWJson> Node() const;

        LWJson* MyOwner;
        std::shared_ptr<LWJson> MyKeptOwner;
        bool MyByKey = false;
        int MyIndex = 0;
        std::u16string MyKey;
    };

    // Deepest nesting of objects and arrays that reading and writing accept;
    // far above any real document, well below what exhausts the stack.
    static constexpr int MaxDepth = 512;

    // The missing node (JSON null).
    static inline const std::shared_ptr<LWJson> Null{};

    // Receives one text per key and per scalar the reader takes, indented by
    // nesting depth. Does nothing until set; when cleared, nothing is reported.
    static std::function<void(const std::u16string&)> OnItemParsed;

    static StringMode::Mode CurrentStringMode() { return PCurrentStringMode; }
    static void SetCurrentStringMode(StringMode::Mode mode) { PCurrentStringMode = mode; }
    static FailureMode CurrentFailureMode() { return PCurrentFailureMode; }
    static void SetCurrentFailureMode(FailureMode mode) { PCurrentFailureMode = mode; }
    static bool CheckEscapedCharacters() { return PCheckEscapedCharacters; }
    // With false, a quoted value ends at the first matching quote, escaped or not.
    static void SetCheckEscapedCharacters(bool check) { PCheckEscapedCharacters = check; }

    LWJson(const LWJson&) = delete;
    LWJson& operator=(const LWJson&) = delete;
    virtual ~LWJson() = default;

    JsonDataType DataType() const { return PDataType; }
    bool IsString() const { return PDataType == JsonDataType::String; }
    bool IsBoolean() const { return PDataType == JsonDataType::Boolean; }
    bool IsInteger() const { return PDataType == JsonDataType::Integer; }
    bool IsDouble() const { return PDataType == JsonDataType::Double; }
    bool IsObject() const { return PDataType == JsonDataType::Object; }
    bool IsArray() const { return PDataType == JsonDataType::Array; }
    bool IsValue() const;

    // Element by index (arrays) and member by key (objects). Setting by key
    // replaces the member in its place or appends it.
    Slot operator[](int index) { return Slot(*this, index); }
    Slot operator[](const std::u16string& key) { return Slot(*this, key); }
    std::shared_ptr<LWJson> operator[](int index) const { return GetItem(index); }
    std::shared_ptr<LWJson> operator[](const std::u16string& key) const { return GetItem(key); }

    virtual std::u16string AsString() const;
    virtual bool AsBoolean() const;
    virtual std::int32_t AsInteger() const;
    virtual double AsDouble() const;
    LWJsonObject& AsObject();
    const LWJsonObject& AsObject() const;
    LWJsonArray& AsArray();
    const LWJsonArray& AsArray() const;
    LWJsonValue& AsValue();
    const LWJsonValue& AsValue() const;

    // Compact text: no white space, no line breaks, nothing escaped.
    virtual std::u16string ToString() const;

    // Reads an object or array text into its tree.
    static std::shared_ptr<LWJson> Parse(const std::u16string& text);
    // Reads one chunk (as cut by Chunk) into a node; uses nothing of this node.
    void ParseChunk(std::shared_ptr<LWJson>& node, std::u16string_view chunk, const std::u16string& prefix = u"") const;

    // Turns the two-character escape sequences \\ \r \t \n \b \f \" \' into
    // their characters; any other sequence stays as written.
    static std::u16string ConvertEscapeCharacters(std::u16string_view text);

    // The reader's building blocks. Start positions past either end raise
    // Platform::OutOfRangeError.
    static std::u16string Chunk(std::u16string_view text, int start);
    static std::u16string ChunkBlock(std::u16string_view text, int start);
    static std::u16string ChunkValue(std::u16string_view text, int start);
    static bool IsStringQuote(char16_t c) { return c == u'\'' || c == u'"'; }
    // The text between two quote characters of the current string mode.
    static std::u16string WrapInQuotes(std::u16string_view text);
    // The replacement of one two-character escape sequence, or the sequence itself.
    static std::u16string ConvertEscapeCharacterSequence(std::u16string_view sequence);

protected:
    explicit LWJson(JsonDataType type) : PDataType(type) {}

    void SetDataType(JsonDataType type) { PDataType = type; }
    static void RaiseOnItemParsed(const std::u16string& text);

    virtual std::shared_ptr<LWJson> GetItem(int index) const;
    virtual void SetItem(int index, std::shared_ptr<LWJson> node);
    virtual std::shared_ptr<LWJson> GetItem(const std::u16string& key) const;
    virtual void SetItem(const std::u16string& key, std::shared_ptr<LWJson> node);

    // Appends the node's text at the given nesting depth.
    virtual void WriteTo(std::u16string& out, int depth) const = 0;
    static void WriteNode(std::u16string& out, const LWJson* node, int depth);

    // Reader internals shared with the containers. Chunks are views into the
    // text they were cut from, so no text is copied on the way down.
    static constexpr std::u16string_view OUTPUT_SPACER = u"   ";
    static char16_t CharAt(std::u16string_view text, std::size_t position) {
        if (position >= text.size()) [[unlikely]] {
            ThrowPastEnd(text, position);
        }
        return text[position];
    }
    [[noreturn]] static void ThrowPastEnd(std::u16string_view text, std::size_t position);
    static std::u16string_view ChunkView(std::u16string_view text, std::size_t start);
    static void ParseChunkAt(std::shared_ptr<LWJson>& node, std::u16string_view chunk, const std::u16string& prefix,
                             int depth);
    static void CheckDepth(int depth);
    // The reader named `reader` takes only a text from `open` to `close`.
    static void CheckEnds(std::u16string_view text, char16_t open, char16_t close, std::u16string_view reader);
    // False while the handler is the do-nothing one, so reports need not be built.
    static bool ReportsWanted();
    static void Report(const std::u16string& text);

private:
    static void DoNothing(const std::u16string&) {}
    static std::u16string_view ChunkBlockView(std::u16string_view text, std::size_t start);
    static std::u16string_view ChunkValueView(std::u16string_view text, std::size_t start);

    JsonDataType PDataType;

    static inline StringMode::Mode PCurrentStringMode = StringMode::Mode::DoubleQuote;
    static inline FailureMode PCurrentFailureMode = FailureMode::Verbose;
    static inline bool PCheckEscapedCharacters = true;
};

} // namespace LightWeightJsonParser
