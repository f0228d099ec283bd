#pragma once

#include <string_view>

namespace LightWeightJsonParser {

// The kind of a node.
enum class JsonDataType {
    String = 0,
    Boolean = 1,
    Integer = 2,
    Double = 3,
    Object = 4,
    Array = 5,
};

// The kind's name as messages show it ("Integer").
constexpr std::u16string_view JsonDataTypeName(JsonDataType type) {
    switch (type) {
    case JsonDataType::String: return u"String";
    case JsonDataType::Boolean: return u"Boolean";
    case JsonDataType::Integer: return u"Integer";
    case JsonDataType::Double: return u"Double";
    case JsonDataType::Object: return u"Object";
    case JsonDataType::Array: return u"Array";
    }
    return u"Unknown";
}

} // namespace LightWeightJsonParser
