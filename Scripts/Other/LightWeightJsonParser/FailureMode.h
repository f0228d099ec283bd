#pragma once

namespace LightWeightJsonParser {

// What the reader does with a scalar it cannot type.
enum class FailureMode {
    Silent = 0, // keep the text as a string
    Verbose = 1, // keep it wrapped in value_parse_failure(...)
    Nullify = 2, // store the missing node
    Exception = 3, // fail the parse
};

} // namespace LightWeightJsonParser
