/*
 * Holds the settings in one static map, checks what is written and converts the map to and from a
 * single text. Reads look a key up and fall back to the caller's default; writes pass one check
 * that keeps the separator out of keys and texts, because Load splits on it without any
 * unescaping. Save and Load mirror each other: the type names and value texts one writes must be
 * those the other parses. A new kind therefore needs changes in SettingValue, Convert and
 * IsTypeName together.
 */
#include "Scripts/Common/Settings.h"

#include <exception>
#include <string_view>
#include <vector>

#include "Platform/Core/Errors.h"
#include "Platform/Core/NumberText.h"
#include "Platform/Core/Utf.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Services/Preferences.h"

namespace Quorvane {

namespace {

constexpr const char* kSaveKey = "Save";

Settings::ItemMap InitialItems() {
    Settings::ItemMap items;
    items.Add("Version", SettingValue(0));
    return items;
}

// Tries the conversion to UTF-16 and drops its result; a Platform::FormatError means the text is
// malformed.
bool IsUtf8(const std::string& text) {
    try {
        Platform::Utf::ToUtf16(text);
        return true;
    } catch (const Platform::FormatError&) {
        return false;
    }
}

// Only the key and a String value are checked, as the texts of the other three kinds are produced
// by ToText, not by the caller.
void CheckStorable(const std::string& key, const SettingValue& value, char separator) {
    if (key.find(separator) != std::string::npos || !IsUtf8(key))
        throw Platform::ArgumentError("A setting key cannot hold \"#\" or malformed text: \"" + key + "\"");
    if (value.Kind() == SettingKind::String) {
        const std::string& text = value.AsString();
        if (text.find(separator) != std::string::npos || !IsUtf8(text))
            throw Platform::ArgumentError("The text of setting \"" + key + "\" cannot hold \"#\" or malformed text");
    }
}

// Calls the getter through a member pointer and, on a kind mismatch, raises the same error type
// again with the key added, as the value itself does not know under which key it is stored.
template <class Result>
Result Typed(const std::string& key, const SettingValue& value, Result (SettingValue::*as)() const) {
    try {
        return (value.*as)();
    } catch (const Platform::InvalidCastError& e) {
        throw Platform::InvalidCastError(std::string(e.what()) + " Setting: \"" + key + "\"");
    }
}

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The word must be given in lower case: only the text's ASCII letters are lowered before
// comparing.
bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != word[i]) return false;
    }
    return true;
}

// Trims white space at both ends and ignores case, so " TRUE " reads as true, while "1" or an
// empty text gives none.
std::optional<SettingValue> ParseBoolean(std::string_view text) {
    while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
    if (EqualsIgnoringCase(text, "true")) return SettingValue(true);
    if (EqualsIgnoringCase(text, "false")) return SettingValue(false);
    return std::nullopt;
}

// The value text converted to the kind its type name selects; none when the
// name selects no kind or the text does not convert.
std::optional<SettingValue> Convert(std::string_view typeName, const std::string& text) {
    if (typeName == "Int32") {
        std::int32_t value = 0;
        if (!Platform::NumberText::TryParseInt32(text, value)) return std::nullopt;
        return SettingValue(value);
    }
    if (typeName == "Single") {
        Platform::NumberText::ParseOptions options;
        options.allowGroupSeparators = true;
        float value = 0;
        if (!Platform::NumberText::TryParseFloat(text, value, options)) return std::nullopt;
        return SettingValue(value);
    }
    if (typeName == "Boolean") return ParseBoolean(text);
    if (typeName == "String") return SettingValue(text);
    return std::nullopt;
}

// Keeps empty parts, which an empty String value relies on: "a#String#" gives "a", "String" and
// "". An empty text gives one empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = text.find(separator, start);
        if (at == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

bool IsTypeName(std::string_view name) {
    return name == "Int32" || name == "Single" || name == "Boolean" || name == "String";
}

std::string& LastLoadFailure() {
    static std::string failure;
    return failure;
}

} // namespace

Settings::ItemMap& Settings::Items() {
    static ItemMap items = InitialItems();
    return items;
}

std::optional<SettingValue> Settings::ReadSetting(const std::string& key, std::optional<SettingValue> defaultValue) {
    const SettingValue* value = Items().Find(key);
    if (value == nullptr) return defaultValue;
    return *value;
}

std::int32_t Settings::ReadIntSetting(const std::string& key, std::int32_t defaultValue) {
    const SettingValue* value = Items().Find(key);
    return value == nullptr ? defaultValue : Typed(key, *value, &SettingValue::AsInt32);
}

float Settings::ReadFloatSetting(const std::string& key, float defaultValue) {
    const SettingValue* value = Items().Find(key);
    return value == nullptr ? defaultValue : Typed(key, *value, &SettingValue::AsSingle);
}

bool Settings::ReadBoolSetting(const std::string& key, bool defaultValue) {
    const SettingValue* value = Items().Find(key);
    return value == nullptr ? defaultValue : Typed(key, *value, &SettingValue::AsBoolean);
}

std::string Settings::ReadStringSetting(const std::string& key, const std::string& defaultValue) {
    const SettingValue* value = Items().Find(key);
    return value == nullptr ? defaultValue : Typed(key, *value, &SettingValue::AsString);
}

// Checks before it sets, so a refused value leaves the old entry as it was. The overloads below
// all end here.
void Settings::WriteSetting(const std::string& key, const SettingValue& value) {
    CheckStorable(key, value, Separator);
    Items().Set(key, value);
}

void Settings::WriteSetting(const std::string& key, std::int32_t value) { WriteSetting(key, SettingValue(value)); }
void Settings::WriteSetting(const std::string& key, float value) { WriteSetting(key, SettingValue(value)); }
void Settings::WriteSetting(const std::string& key, double value) { WriteSetting(key, SettingValue(value)); }
void Settings::WriteSetting(const std::string& key, bool value) { WriteSetting(key, SettingValue(value)); }
void Settings::WriteSetting(const std::string& key, const std::string& value) {
    WriteSetting(key, SettingValue(value));
}
// Without this overload a string literal would choose bool, since a pointer converts to bool by a
// standard conversion and to std::string only by a user-defined one.
void Settings::WriteSetting(const std::string& key, const char* value) { WriteSetting(key, SettingValue(value)); }

void Settings::Save() {
    std::string text;
    for (const auto& [key, value] : Items()) {
        // Entries put in through Items() directly are checked here, before
        // anything is written.
        CheckStorable(key, value, Separator);
        text += key;
        text += Separator;
        text += value.TypeName();
        text += Separator;
        text += value.ToText();
        text += Separator;
    }
    // Drops the separator after the last value. Left in place, "Version#Int32#0#" would split into
    // four parts and Load would fail on a second, incomplete entry.
    if (!text.empty()) text.pop_back();
    Platform::Preferences::SetString(kSaveKey, text);
    Platform::Preferences::Flush();
}

bool Settings::Load() {
    ItemMap& items = Items();
    // The old entries go before anything is read, so a failed or first load leaves no earlier
    // values behind, not even "Version".
    items.Clear();
    std::string& failure = LastLoadFailure();
    failure.clear();
    try {
        if (!Platform::Preferences::HasKey(kSaveKey)) return false;
        const std::string text = Platform::Preferences::GetString(kSaveKey, "");
        if (text.empty()) {
            failure = "the stored text is empty";
            return false;
        }
        const std::vector<std::string> parts = Split(text, Separator);
        // Each step takes one key, type and value; i = 3 is the second entry, which the messages
        // count as 3 / 3 + 1 = 2.
        for (std::size_t i = 0; i < parts.size(); i += 3) {
            const std::string entry = "entry " + std::to_string(i / 3 + 1) + " (\"" + parts[i] + "\")";
            // With five parts the second entry would need index 5, so this stops before reading
            // past the end.
            if (i + 2 >= parts.size()) {
                failure = "the text ends inside " + entry;
                return false;
            }
            const std::optional<SettingValue> value = Convert(parts[i + 1], parts[i + 2]);
            if (!value) {
                failure = IsTypeName(parts[i + 1])
                    ? entry + ": \"" + parts[i + 2] + "\" does not read as " + parts[i + 1]
                    : entry + " names no kind: \"" + parts[i + 1] + "\"";
                return false;
            }
            if (items.Contains(parts[i])) {
                failure = entry + " repeats its key";
                return false;
            }
            items.Add(parts[i], std::move(*value));
        }
        return true;
    } catch (const std::exception& e) {
        // Errors raised by the platform calls end here too, so Load reports them as false rather
        // than throwing.
        failure = e.what();
        return false;
    }
}

const std::string& Settings::LoadFailure() { return LastLoadFailure(); }

void Settings::ResetForTests() { Items() = InitialItems(); }

} // namespace Quorvane
