#pragma once

#include <string_view>

namespace LightWeightJsonParser {

// The quote characters the writer can put around texts.
class StringMode {
public:
    static constexpr std::u16string_view SINGLE_QUOTE = u"'";
    static constexpr std::u16string_view DOUBLE_QUOTE = u"\"";

    enum class Mode {
        SingleQuote = 0,
        DoubleQuote = 1,
    };
};

} // namespace LightWeightJsonParser
