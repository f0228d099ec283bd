#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Scripts/Other/LightWeightJsonParser/LWJson.h"

namespace LightWeightJsonParser {

// One scalar: its text exactly as read or made, and the kind to read it as.
// A quoted text is held without its quotes and with its escapes as written.
class LWJsonValue final : public LWJson {
public:
    // An empty text of kind String.
    LWJsonValue() : LWJson(JsonDataType::String) {}
    explicit LWJsonValue(std::u16string text) : LWJson(JsonDataType::String), PValue(std::move(text)) {}
    // A null pointer gives the empty text.
    explicit LWJsonValue(const char16_t* text);
    explicit LWJsonValue(bool value);
    explicit LWJsonValue(std::int32_t value);
    explicit LWJsonValue(double value);

    const std::u16string& Value() const { return PValue; }
    void SetValue(std::u16string text) { PValue = std::move(text); }

    // The conversions read Value whatever the kind. AsBoolean, AsInteger and
    // AsDouble raise Platform::FormatError for a text that does not read and
    // Platform::OverflowError for a number outside the type's range.
    std::u16string AsString() const override { return PValue; }
    bool AsBoolean() const override;
    std::int32_t AsInteger() const override;
    double AsDouble() const override;

    // Types a chunk: a quoted text, a boolean, a 32-bit integer or a double,
    // tried in that order. Tells whether one of them held; otherwise the
    // current failure mode decides Value (or raises LWJPException).
    bool Parse(std::u16string_view chunk);

protected:
    void WriteTo(std::u16string& out, int depth) const override;

private:
    std::u16string PValue;
};

} // namespace LightWeightJsonParser
