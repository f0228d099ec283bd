/*
 * Holds a scalar as text plus a kind and converts between that text and C++ values. Parse decides
 * the kind and stores the chunk's text, not the number it read, so each As conversion reads the
 * text again and can fail even after a successful Parse. WriteTo puts the stored text out
 * unchanged, which keeps a number's spelling through a read and a write.
 */
#include "Scripts/Other/LightWeightJsonParser/LWJsonValue.h"

#include "Platform/Core/Errors.h"
#include "Scripts/Other/LightWeightJsonParser/JsonNumber.h"
#include "Scripts/Other/LightWeightJsonParser/JsonText.h"
#include "Scripts/Other/LightWeightJsonParser/LWJPException.h"

namespace LightWeightJsonParser {

namespace {

// Folds only the ASCII letters A to Z of text, so lowerWord must already be lower case: "TRUE"
// matches u"true", but nothing could match u"True".
bool EqualsIgnoringCase(std::u16string_view text, std::u16string_view lowerWord) {
    if (text.size() != lowerWord.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c =
            text[i] >= u'A' && text[i] <= u'Z' ? static_cast<char16_t>(text[i] + (u'a' - u'A')) : text[i];
        if (c != lowerWord[i]) {
            return false;
        }
    }
    return true;
}

// Leaves value untouched when it returns false, and does no trimming, so " true" fails here unless
// the caller strips the space first.
bool ReadBoolean(std::u16string_view text, bool& value) {
    if (EqualsIgnoringCase(text, u"true")) {
        value = true;
        return true;
    }
    if (EqualsIgnoringCase(text, u"false")) {
        value = false;
        return true;
    }
    return false;
}

// Only Overflow selects OverflowError; whatever other result comes in ends as a FormatError. The
// text is converted to UTF-8 because the error messages are narrow strings.
[[noreturn]] void ThrowUnreadable(const std::u16string& text, const char* kind, JsonNumber::ReadResult result) {
    std::string quoted(1, '"');
    quoted += JsonText::ToUtf8(text);
    quoted += '"';
    if (result == JsonNumber::ReadResult::Overflow) {
        throw Platform::OverflowError("The value " + quoted + " is outside the range of " + kind + ".");
    }
    throw Platform::FormatError("The value " + quoted + " does not read as " + kind + ".");
}

} // namespace

// The null test comes before the string is built, since constructing a std::u16string from a null
// pointer is undefined.
LWJsonValue::LWJsonValue(const char16_t* text) : LWJson(JsonDataType::String), PValue(text != nullptr ? text : u"") {}

LWJsonValue::LWJsonValue(bool value) : LWJson(JsonDataType::Boolean), PValue(value ? u"true" : u"false") {}

LWJsonValue::LWJsonValue(std::int32_t value)
    : LWJson(JsonDataType::Integer), PValue(JsonNumber::FormatInteger(value)) {}

LWJsonValue::LWJsonValue(double value) : LWJson(JsonDataType::Double), PValue(JsonNumber::FormatDouble(value)) {}

// Strips white space and NUL characters from both ends of a view, so PValue itself stays as it was
// and an error quotes the untrimmed text.
bool LWJsonValue::AsBoolean() const {
    std::u16string_view text = PValue;
    while (!text.empty() && (JsonText::IsWhiteSpace(text.front()) || text.front() == u'\0')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (JsonText::IsWhiteSpace(text.back()) || text.back() == u'\0')) {
        text.remove_suffix(1);
    }
    bool value = false;
    if (!ReadBoolean(text, value)) {
        ThrowUnreadable(PValue, "a boolean", JsonNumber::ReadResult::Format);
    }
    return value;
}

std::int32_t LWJsonValue::AsInteger() const {
    std::int32_t value = 0;
    const JsonNumber::ReadResult result = JsonNumber::ReadInteger(PValue, true, value);
    if (result != JsonNumber::ReadResult::Ok) {
        ThrowUnreadable(PValue, "a 32-bit integer", result);
    }
    return value;
}

double LWJsonValue::AsDouble() const {
    double value = 0;
    const JsonNumber::ReadResult result = JsonNumber::ReadDouble(PValue, true, value);
    if (result != JsonNumber::ReadResult::Ok) {
        ThrowUnreadable(PValue, "a double", result);
    }
    return value;
}

bool LWJsonValue::Parse(std::u16string_view chunk) {
    const char16_t first = CharAt(chunk, 0);
    if (IsStringQuote(first) && IsStringQuote(chunk.back())) {
        // A chunk of one quote character passes the test above, because its first and last
        // characters are the same one. Without this check size() - 2 would wrap around to a huge
        // length.
        if (chunk.size() < 2) {
            throw Platform::OutOfRangeError("A quoted chunk needs its two quote characters.");
        }
        PValue = std::u16string(chunk.substr(1, chunk.size() - 2));
        SetDataType(JsonDataType::String);
        return true;
    }
    bool boolean = false;
    std::int32_t integer = 0;
    double number = 0;
    JsonDataType type = JsonDataType::String;
    // The order matters: 12 would read as a double too, so the integer reader goes first.
    // 3000000000 does not fit 32 bits and so falls through to the double reader. The values read
    // are dropped; only the success of each reader counts.
    if (ReadBoolean(chunk, boolean)) {
        type = JsonDataType::Boolean;
    } else if (JsonNumber::ReadInteger(chunk, false, integer) == JsonNumber::ReadResult::Ok) {
        type = JsonDataType::Integer;
    } else if (JsonNumber::ReadDouble(chunk, false, number) == JsonNumber::ReadResult::Ok) {
        type = JsonDataType::Double;
    }
    if (type != JsonDataType::String) {
        PValue = std::u16string(chunk);
        SetDataType(type);
        return true;
    }

    // Set before the switch, so the node is of kind String even when the Exception mode throws, in
    // which case PValue keeps its earlier text. In Verbose mode the chunk abc becomes
    // value_parse_failure(abc).
    SetDataType(JsonDataType::String);
    switch (CurrentFailureMode()) {
    case FailureMode::Verbose: PValue = u"value_parse_failure(" + std::u16string(chunk) + u")"; break;
    case FailureMode::Exception: throw LWJPException(u"Failed to parse value: " + std::u16string(chunk));
    case FailureMode::Silent:
    case FailureMode::Nullify:
    default: PValue = std::u16string(chunk); break;
    }
    return false;
}

// Adds no escapes, because Parse keeps those of the source as written and escaping again would
// double them. The depth is ignored, as a scalar has no nested lines to indent.
void LWJsonValue::WriteTo(std::u16string& out, int) const {
    if (IsString()) {
        const char16_t quote = CurrentStringMode() == StringMode::Mode::SingleQuote ? u'\'' : u'"';
        out += quote;
        out += PValue;
        out += quote;
    } else {
        out += PValue;
    }
}

} // namespace LightWeightJsonParser
