#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Scripts/Other/LightWeightJsonParser/LWJson.h"

namespace LightWeightJsonParser {

// Elements in order; an element may be the missing node.
class LWJsonArray final : public LWJson {
public:
    LWJsonArray() : LWJson(JsonDataType::Array) {}

    template <class... Nodes>
    requires(sizeof...(Nodes) > 0 &&
             (std::convertible_to<Nodes, std::shared_ptr<LWJson>> && ...)) explicit LWJsonArray(Nodes&&... nodes)
        : LWJsonArray() {
        (PArrayData.emplace_back(std::forward<Nodes>(nodes)), ...);
    }

    template <class... Nodes>
    requires(std::convertible_to<Nodes, std::shared_ptr<LWJson>>&&...) LWJsonArray& Add(Nodes&&... nodes) {
        (PArrayData.emplace_back(std::forward<Nodes>(nodes)), ...);
        return *this;
    }

    // For each node in turn, removes the first element that is that very node.
    template <class... Nodes>
    requires(std::convertible_to<Nodes, std::shared_ptr<LWJson>>&&...) LWJsonArray& Remove(const Nodes&... nodes) {
        (RemoveFirst(std::shared_ptr<LWJson>(nodes).get()), ...);
        return *this;
    }

    // Raises Platform::OutOfRangeError for an index outside the array.
    LWJsonArray& RemoveAt(int index);
    void Clear() { PArrayData.clear(); }
    std::size_t Count() const { return PArrayData.size(); }
    const std::vector<std::shared_ptr<LWJson>>& ArrayData() const { return PArrayData; }
    void SetArrayData(std::vector<std::shared_ptr<LWJson>> nodes) { PArrayData = std::move(nodes); }

    // Reads this array's own text (first character "[", last "]"), replacing
    // its elements; prefix indents the scalars reported.
    void Parse(std::u16string_view text, const std::u16string& prefix = u"");

protected:
    std::shared_ptr<LWJson> GetItem(int index) const override;
    void SetItem(int index, std::shared_ptr<LWJson> node) override;
    std::shared_ptr<LWJson> GetItem(const std::u16string& key) const override;
    void SetItem(const std::u16string& key, std::shared_ptr<LWJson> node) override;
    void WriteTo(std::u16string& out, int depth) const override;

private:
    friend class LWJson;
    void ParseAt(std::u16string_view text, const std::u16string& prefix, int depth);
    void RemoveFirst(const LWJson* node);
    std::size_t CheckedIndex(int index) const;

    std::vector<std::shared_ptr<LWJson>> PArrayData;
};

} // namespace LightWeightJsonParser
