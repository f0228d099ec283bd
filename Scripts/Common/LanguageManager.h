#pragma once

#include <string>

#include "Scripts/Common/SentenceTable.h"

namespace Quorvane {

// The game's sentences in the device language (or English), by sentence key.
class LanguageManager {
public:
    using SentenceMap = SentenceTable;

    static LanguageManager& Instance();

    // Read with At(key); a missing key raises Platform::KeyNotFoundError
    // naming the file, the language and the key (see SentenceTable).
    SentenceMap& Sentences() { return MySentences; }
    const SentenceMap& Sentences() const { return MySentences; }

    // Fills the table from the text resource "Languages". An error, naming the
    // file and what in it is wrong, ends it with the sentences read so far kept.
    void Init();

private:
    LanguageManager() = default;
    SentenceMap MySentences;
};

} // namespace Quorvane
