#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Platform/Core/Errors.h"

namespace Platform {

// A map that iterates in insertion order, as the game's dictionaries do: a new
// key goes to the end, and replacing a value keeps its key's place. Single
// entries are never removed, only the whole map is cleared.
template <class Key, class Value, class Hash = std::hash<Key>>
class OrderedMap {
public:
    using Entry = std::pair<Key, Value>;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    bool Contains(const Key& key) const { return MyIndex.find(key) != MyIndex.end(); }
    std::size_t Count() const { return MyEntries.size(); }
    void Clear() {
        MyEntries.clear();
        MyIndex.clear();
    }

    // Raises DuplicateKeyError when the key is present.
    void Add(const Key& key, Value value) {
        if (Contains(key)) throw DuplicateKeyError("An item with the same key has already been added" + Describe(key));
        Append(key, std::move(value));
    }

    // Replaces the value of a present key in place, or appends the key.
    void Set(const Key& key, Value value) {
        auto it = MyIndex.find(key);
        if (it != MyIndex.end()) {
            MyEntries[it->second].second = std::move(value);
        } else {
            Append(key, std::move(value));
        }
    }

    // Raises KeyNotFoundError when the key is absent.
    const Value& At(const Key& key) const {
        const Value* value = Find(key);
        if (value == nullptr) throw KeyNotFoundError("The given key was not present in the dictionary" + Describe(key));
        return *value;
    }
    Value& At(const Key& key) { return const_cast<Value&>(std::as_const(*this).At(key)); }

    // The value, or null when the key is absent.
    const Value* Find(const Key& key) const {
        auto it = MyIndex.find(key);
        return it == MyIndex.end() ? nullptr : &MyEntries[it->second].second;
    }
    Value* Find(const Key& key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }

    const_iterator begin() const { return MyEntries.begin(); }
    const_iterator end() const { return MyEntries.end(); }

private:
    void Append(const Key& key, Value value) {
        MyEntries.emplace_back(key, std::move(value));
        try {
            MyIndex.emplace(key, MyEntries.size() - 1);
        } catch (...) {
            MyEntries.pop_back(); // keep entries and index in step
            throw;
        }
    }

    static std::string Describe(const Key& key) {
        if constexpr (std::is_convertible_v<const Key&, std::string>) {
            return ": \"" + std::string(key) + "\"";
        } else {
            return ".";
        }
    }

    std::vector<Entry> MyEntries;
    std::unordered_map<Key, std::size_t, Hash> MyIndex;
};

} // namespace Platform
