/*
 * Keeps members in a vector in insertion order and finds them by a plain scan while there are at
 * most eight. From the ninth on, a hash table of positions does the lookup, and an empty MySlots
 * is the sign to scan instead. Append and Remove must therefore keep the table in step with the
 * vector.
 */
#include "Scripts/Other/LightWeightJsonParser/MemberMap.h"

#include <functional>

#include "Platform/Core/Errors.h"

namespace LightWeightJsonParser {

namespace {

std::size_t HashOf(std::u16string_view key) { return std::hash<std::u16string_view>{}(key); }

} // namespace

const std::shared_ptr<LWJson>* MemberMap::Find(std::u16string_view key) const {
    const std::size_t position = IndexOf(key);
    return position == NoIndex ? nullptr : &MyMembers[position].second;
}

// The scan has no use for a hash, so none is computed while the table is empty.
std::size_t MemberMap::IndexOf(std::u16string_view key) const {
    return IndexOf(key, MySlots.empty() ? 0 : HashOf(key));
}

std::size_t MemberMap::IndexOf(std::u16string_view key, std::size_t hash) const {
    if (MySlots.empty()) {
        for (std::size_t i = 0; i < MyMembers.size(); ++i) {
            if (MyMembers[i].first == key) {
                return i;
            }
        }
        return NoIndex;
    }
    // The slot count is a power of two, so the mask replaces a modulo: with 32 slots, hash 45
    // starts at slot 13. Probing ends because Append keeps at least half of the slots free.
    const std::size_t mask = MySlots.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t entry = MySlots[slot];
        if (entry == 0) {
            return NoIndex;
        }
        if (MyMembers[entry - 1].first == key) {
            return entry - 1;
        }
    }
}

bool MemberMap::TryAdd(std::u16string key, std::shared_ptr<LWJson> node) {
    // Taken before the key is moved away, and handed on so that Append need not hash again.
    const std::size_t hash = HashOf(key);
    if (IndexOf(key, hash) != NoIndex) {
        return false;
    }
    Append(std::move(key), std::move(node), hash);
    return true;
}

void MemberMap::Set(std::u16string key, std::shared_ptr<LWJson> node) {
    const std::size_t hash = HashOf(key);
    const std::size_t position = IndexOf(key, hash);
    if (position != NoIndex) {
        MyMembers[position].second = std::move(node);
    } else {
        Append(std::move(key), std::move(node), hash);
    }
}

bool MemberMap::Remove(std::u16string_view key) {
    const std::size_t position = IndexOf(key);
    if (position == NoIndex) {
        return false;
    }
    // Erasing shifts every later member down by one, which makes their stored positions stale;
    // hence the full rebuild, at a cost that grows with the member count.
    MyMembers.erase(MyMembers.begin() + static_cast<std::ptrdiff_t>(position));
    RebuildIndex(MySlots.size());
    return true;
}

void MemberMap::Clear() {
    MyMembers.clear();
    MySlots.clear();
}

void MemberMap::Append(std::u16string key, std::shared_ptr<LWJson> node, std::size_t hash) {
    // Slots store position + 1 in 32 bits with 0 meaning free, so the count must stay below that
    // range.
    if (MyMembers.size() >= UINT32_MAX - 1) {
        throw Platform::OutOfRangeError("An object cannot hold more members.");
    }
    MyMembers.emplace_back(std::move(key), std::move(node));
    const std::size_t count = MyMembers.size();
    if (count <= IndexFrom) {
        return;
    }
    // The ninth member creates 32 slots; the seventeenth makes 34 > 32 and doubles them to 64.
    if (MySlots.empty() || count * 2 > MySlots.size()) {
        RebuildIndex(MySlots.empty() ? 32 : MySlots.size() * 2);
    } else {
        InsertIntoIndex(static_cast<std::uint32_t>(count - 1), hash);
    }
}

// Compares no keys: the caller must know that the key is new and that a free slot exists.
void MemberMap::InsertIntoIndex(std::uint32_t position, std::size_t hash) {
    const std::size_t mask = MySlots.size() - 1;
    std::size_t slot = hash & mask;
    while (MySlots[slot] != 0) {
        slot = (slot + 1) & mask;
    }
    MySlots[slot] = position + 1;
}

// slotCount must be a power of two. Falling back to eight members drops the table, and lookups
// scan again.
void MemberMap::RebuildIndex(std::size_t slotCount) {
    MySlots.clear();
    if (MyMembers.size() <= IndexFrom) {
        return;
    }
    MySlots.assign(slotCount, 0);
    for (std::size_t i = 0; i < MyMembers.size(); ++i) {
        InsertIntoIndex(static_cast<std::uint32_t>(i), HashOf(MyMembers[i].first));
    }
}

} // namespace LightWeightJsonParser
