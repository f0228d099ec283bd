#pragma once

#include <string>

#include "Platform/Core/OrderedMap.h"

namespace Quorvane {

// The game's sentences in the device language (or English), by sentence key.
class LanguageManager {
public:
    using SentenceMap = Platform::OrderedMap<std::string, std::string>;

    static LanguageManager& Instance();

    // Read with At(key); a missing key raises Platform::KeyNotFoundError.
    SentenceMap& Sentences() { return MySentences; }
    const SentenceMap& Sentences() const { return MySentences; }

    // Fills the table from the text resource "Languages". An error ends it
    // with the sentences read so far kept.
    void Init();

private:
    LanguageManager() = default;
    SentenceMap MySentences;
};

} // namespace Quorvane
