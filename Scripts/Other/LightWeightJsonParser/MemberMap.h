#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace LightWeightJsonParser {

class LWJson;

// An object's members: keys compared exactly, kept in insertion order, with a
// hash index once there are enough members for a scan to cost more.
class MemberMap {
public:
    using value_type = std::pair<std::u16string, std::shared_ptr<LWJson>>;
    using const_iterator = std::vector<value_type>::const_iterator;

    const_iterator begin() const { return MyMembers.begin(); }
    const_iterator end() const { return MyMembers.end(); }
    std::size_t size() const { return MyMembers.size(); }
    bool empty() const { return MyMembers.empty(); }

    bool Contains(std::u16string_view key) const { return IndexOf(key) != NoIndex; }
    // The member's node slot, or null when the key is absent.
    const std::shared_ptr<LWJson>* Find(std::u16string_view key) const;

    // Appends unless the key is present; tells whether it appended.
    bool TryAdd(std::u16string key, std::shared_ptr<LWJson> node);
    // Replaces the member in its place, or appends it.
    void Set(std::u16string key, std::shared_ptr<LWJson> node);
    bool Remove(std::u16string_view key);
    void Clear();

private:
    static constexpr std::size_t NoIndex = static_cast<std::size_t>(-1);
    static constexpr std::size_t IndexFrom = 8;

    std::size_t IndexOf(std::u16string_view key) const;
    std::size_t IndexOf(std::u16string_view key, std::size_t hash) const;
    void Append(std::u16string key, std::shared_ptr<LWJson> node, std::size_t hash);
    void InsertIntoIndex(std::uint32_t position, std::size_t hash);
    void RebuildIndex(std::size_t slotCount);

    std::vector<value_type> MyMembers;
    // Open addressing: member position + 1, 0 for a free slot; empty while small.
    std::vector<std::uint32_t> MySlots;
};

} // namespace LightWeightJsonParser
