#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Core/OrderedMap.h"
#include "Scripts/Common/SettingValue.h"

namespace Quorvane {

// The process-wide store of the game's persistent settings: typed values by
// key, in insertion order, kept in memory and saved as one text under the
// preference "Save" (each entry as key#type#value, all joined by "#").
class Settings {
public:
    using ItemMap = Platform::OrderedMap<std::string, SettingValue>;

    Settings() = default;

    static ItemMap& Items();

    // The stored value, else the default.
    static std::optional<SettingValue> ReadSetting(const std::string& key,
                                                   std::optional<SettingValue> defaultValue = std::nullopt);
    // The typed reads raise Platform::InvalidCastError when the key holds another kind.
    static std::int32_t ReadIntSetting(const std::string& key, std::int32_t defaultValue = 0);
    static float ReadFloatSetting(const std::string& key, float defaultValue = 0.0f);
    static bool ReadBoolSetting(const std::string& key, bool defaultValue = false);
    static std::string ReadStringSetting(const std::string& key, const std::string& defaultValue = "");

    // Memory only, until Save. The stored text has no escape, so a key or text
    // holding "#" (or not valid UTF-8) raises Platform::ArgumentError rather
    // than making the next save unloadable.
    static void WriteSetting(const std::string& key, const SettingValue& value);
    static void WriteSetting(const std::string& key, std::int32_t value);
    static void WriteSetting(const std::string& key, float value);
    static void WriteSetting(const std::string& key, double value); // stored as a float
    static void WriteSetting(const std::string& key, bool value);
    static void WriteSetting(const std::string& key, const std::string& value);
    static void WriteSetting(const std::string& key, const char* value);

    // Writes the whole store to the preference "Save" and flushes it.
    static void Save();
    // Rebuilds the store from the preference "Save"; false on any failure, with
    // the entries read before the failing one kept.
    static bool Load();
    // Why the last Load returned false, naming the entry that did not read;
    // empty when there was no stored text at all (a first start) or it loaded.
    static const std::string& LoadFailure();

    // Back to the state at process start: only "Version" = 0.
    static void ResetForTests();

private:
    static constexpr char Separator = '#';
};

} // namespace Quorvane
