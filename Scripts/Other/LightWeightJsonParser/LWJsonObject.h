#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "Scripts/Other/LightWeightJsonParser/LWJson.h"
#include "Scripts/Other/LightWeightJsonParser/MemberMap.h"

namespace LightWeightJsonParser {

// Members by key, in insertion order; a member may be the missing node.
class LWJsonObject final : public LWJson {
public:
    LWJsonObject() : LWJson(JsonDataType::Object) {}

    // Each Add raises Platform::DuplicateKeyError for a key already present
    // and then changes nothing.
    LWJsonObject& Add(const std::u16string& key, const std::u16string& text);
    LWJsonObject& Add(const std::u16string& key, const char16_t* text);
    LWJsonObject& Add(const std::u16string& key, bool value);
    LWJsonObject& Add(const std::u16string& key, std::int32_t value);
    LWJsonObject& Add(const std::u16string& key, double value);
    LWJsonObject& Add(const std::u16string& key, std::shared_ptr<LWJson> node);
    LWJsonObject& Add(const std::u16string& key, std::nullptr_t);
    // An absent key is no error.
    LWJsonObject& Remove(const std::u16string& key);
    bool ContainsKey(const std::u16string& key) const { return m_ObjectData.Contains(key); }
    std::size_t Count() const { return m_ObjectData.size(); }
    void Clear() { m_ObjectData.Clear(); }
    const MemberMap& ObjectData() const { return m_ObjectData; }

    // Reads this object's own text (first character "{", last "}"), replacing
    // its members; prefix indents the keys reported.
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

    MemberMap m_ObjectData;
};

} // namespace LightWeightJsonParser
