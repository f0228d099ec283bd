#pragma once

#include <string>
#include <string_view>

namespace Platform {

// The device language as an English name: "German", "ChineseSimplified",
// "Portuguese", ... or "Unknown". On the desktop it comes from the locale
// environment (LC_ALL, then LC_MESSAGES, then LANG: the first one set).
class DeviceLanguage {
public:
    static std::string Name();
    // A locale text such as "de_DE.UTF-8", "pt_BR", "zh_TW" or "C" as a language name.
    static std::string FromLocale(std::string_view locale);

    // Tests fix the language; ResetForTests goes back to the environment.
    static void SetForTests(std::string name);
    static void ResetForTests();
};

} // namespace Platform
