#pragma once

#include <cstddef>
#include <string>

#include "Platform/Core/OrderedMap.h"

namespace Quorvane {

// The sentences of one language by sentence key, in their order in the
// resource. A key the table lacks raises Platform::KeyNotFoundError naming
// the file, the language and the key. Once filling the table has failed (an
// error reported where it failed), a key it lacks reads as the key itself:
// one broken resource is one report, not one more for every label.
class SentenceTable {
public:
    using const_iterator = Platform::OrderedMap<std::string, std::string>::const_iterator;

    std::string At(const std::string& key) const;
    const std::string* Find(const std::string& key) const { return MySentences.Find(key); }
    bool Contains(const std::string& key) const { return MySentences.Contains(key); }
    std::size_t Count() const { return MySentences.Count(); }
    // Raises Platform::DuplicateKeyError when the key is present.
    void Add(const std::string& key, std::string sentence) { MySentences.Add(key, std::move(sentence)); }
    // Empty and not filled from any resource.
    void Clear();

    // Filled from the language `language` of `file`.
    void MarkFilled(std::string file, std::string language);
    // Filling it failed, and that failure is reported.
    void MarkFailed() { MyState = State::Failed; }

    const_iterator begin() const { return MySentences.begin(); }
    const_iterator end() const { return MySentences.end(); }

private:
    enum class State { Empty, Filled, Failed };

    Platform::OrderedMap<std::string, std::string> MySentences;
    State MyState = State::Empty;
    std::string MyFile;
    std::string MyLanguage;
};

} // namespace Quorvane
