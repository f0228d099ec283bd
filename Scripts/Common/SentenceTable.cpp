/*
 * Looks a sentence up first and lets the table's state decide only what a missing key yields, so
 * sentences read before a failed filling still come back as themselves.
 */
#include "Scripts/Common/SentenceTable.h"

#include "Platform/Core/Errors.h"

namespace Quorvane {

std::string SentenceTable::At(const std::string& key) const {
    if (const std::string* sentence = MySentences.Find(key)) return *sentence;
    switch (MyState) {
    case State::Failed: return key;
    case State::Filled:
        throw Platform::KeyNotFoundError("Languages: the sentence \"" + key + "\" is not in \"" + MyLanguage +
                                         "\" of '" + MyFile + "'");
    // Leaves the switch for the throw below, which has no file or language to name.
    case State::Empty: break;
    }
    throw Platform::KeyNotFoundError("The sentence \"" + key + "\" is not in the sentence table, which is not filled");
}

void SentenceTable::Clear() {
    MySentences.Clear();
    MyState = State::Empty;
    MyFile.clear();
    MyLanguage.clear();
}

void SentenceTable::MarkFilled(std::string file, std::string language) {
    MyState = State::Filled;
    MyFile = std::move(file);
    MyLanguage = std::move(language);
}

} // namespace Quorvane
