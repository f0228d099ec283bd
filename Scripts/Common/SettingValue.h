#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace Quorvane {

// The four kinds a setting can hold.
enum class SettingKind { Int32, Single, Boolean, String };

// One stored setting: a value that remembers its kind. Every constructor is
// exact, so a text never turns into a boolean and a double is kept as a float.
class SettingValue {
public:
    SettingValue(std::int32_t value) : MyValue(value) {}
    SettingValue(float value) : MyValue(value) {}
    SettingValue(double value) : MyValue(static_cast<float>(value)) {}
    SettingValue(bool value) : MyValue(value) {}
    SettingValue(std::string value) : MyValue(std::move(value)) {}
    // Raises Platform::ArgumentError for a null text.
    SettingValue(const char* value);

    SettingKind Kind() const { return static_cast<SettingKind>(MyValue.index()); }
    // The kind's name in the stored text: "Int32", "Single", "Boolean" or "String".
    const char* TypeName() const { return TypeName(Kind()); }
    static const char* TypeName(SettingKind kind);
    // The value as invariant-culture text.
    std::string ToText() const;

    // Each raises Platform::InvalidCastError when the value is of another kind.
    std::int32_t AsInt32() const;
    float AsSingle() const;
    bool AsBoolean() const;
    const std::string& AsString() const;

    bool operator==(const SettingValue&) const = default;

private:
    std::variant<std::int32_t, float, bool, std::string> MyValue;
};

} // namespace Quorvane
