/*
 * Names a setting's kind, turns its value into text and hands the value back in its exact type.
 * The kind is not stored apart: it is the variant's index cast to SettingKind, so the enumerators
 * and the variant's alternatives must keep the same order. The strict getters compare that kind
 * first and raise an error naming both the held and the wanted kind; nothing is converted between
 * kinds.
 */
#include "Scripts/Common/SettingValue.h"

#include "Platform/Core/Errors.h"
#include "Platform/Core/NumberText.h"

namespace Quorvane {

const char* SettingValue::TypeName(SettingKind kind) {
    switch (kind) {
    case SettingKind::Int32: return "Int32";
    case SettingKind::Single: return "Single";
    case SettingKind::Boolean: return "Boolean";
    case SettingKind::String: return "String";
    }
    return "?";
}

namespace {

std::string InvalidCast(SettingKind held, SettingKind wanted) {
    return std::string("Specified cast is not valid: the value is ") + SettingValue::TypeName(held) + ", not " +
        SettingValue::TypeName(wanted) + ".";
}

} // namespace

// The empty string is a placeholder that lets the null check come first, since building a
// std::string from a null pointer is undefined.
SettingValue::SettingValue(const char* value) : MyValue(std::string()) {
    if (value == nullptr) throw Platform::ArgumentError("A setting value cannot be null.");
    MyValue = std::string(value);
}

// String breaks out of the switch to the last return, which hands back the text unchanged.
std::string SettingValue::ToText() const {
    switch (Kind()) {
    case SettingKind::Int32: return Platform::NumberText::FormatInt(std::get<std::int32_t>(MyValue));
    case SettingKind::Single: return Platform::NumberText::FormatFloat(std::get<float>(MyValue));
    case SettingKind::Boolean: return std::get<bool>(MyValue) ? "True" : "False";
    case SettingKind::String: break;
    }
    return std::get<std::string>(MyValue);
}

std::int32_t SettingValue::AsInt32() const {
    if (Kind() != SettingKind::Int32) throw Platform::InvalidCastError(InvalidCast(Kind(), SettingKind::Int32));
    return std::get<std::int32_t>(MyValue);
}

float SettingValue::AsSingle() const {
    if (Kind() != SettingKind::Single) throw Platform::InvalidCastError(InvalidCast(Kind(), SettingKind::Single));
    return std::get<float>(MyValue);
}

bool SettingValue::AsBoolean() const {
    if (Kind() != SettingKind::Boolean) throw Platform::InvalidCastError(InvalidCast(Kind(), SettingKind::Boolean));
    return std::get<bool>(MyValue);
}

const std::string& SettingValue::AsString() const {
    if (Kind() != SettingKind::String) throw Platform::InvalidCastError(InvalidCast(Kind(), SettingKind::String));
    return std::get<std::string>(MyValue);
}

} // namespace Quorvane
