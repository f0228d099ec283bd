/*
 * Turns a locale name into an English language name. Name prefers the name fixed by a test, else
 * hands the first non-empty locale variable to FromLocale, which strips codeset and modifier,
 * splits language from territory or script, and looks the language up. The fixed name is the only
 * state kept between calls.
 */
#include "Platform/Services/DeviceLanguage.h"

#include <cctype>
#include <cstdlib>
#include <optional>

namespace Platform {

namespace {

std::optional<std::string>& Fixed() {
    // Created on first use, so it is ready whenever it is asked for. No value means the
    // environment decides; an empty string still counts as a fixed name.
    static std::optional<std::string> name;
    return name;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

struct Entry {
    const char* code;
    const char* name;
};

// ISO 639 codes (two letters, with the older and three-letter forms that locales still use).
constexpr Entry Languages[] = {
    {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},        {"be", "Belarusian"},
    {"bg", "Bulgarian"},     {"ca", "Catalan"},       {"cs", "Czech"},         {"da", "Danish"},
    {"nl", "Dutch"},         {"en", "English"},       {"et", "Estonian"},      {"fo", "Faroese"},
    {"fi", "Finnish"},       {"fr", "French"},        {"de", "German"},        {"el", "Greek"},
    {"he", "Hebrew"},        {"iw", "Hebrew"},        {"hu", "Hungarian"},     {"is", "Icelandic"},
    {"id", "Indonesian"},    {"in", "Indonesian"},    {"it", "Italian"},       {"ja", "Japanese"},
    {"ko", "Korean"},        {"lv", "Latvian"},       {"lt", "Lithuanian"},    {"no", "Norwegian"},
    {"nb", "Norwegian"},     {"nn", "Norwegian"},     {"pl", "Polish"},        {"pt", "Portuguese"},
    {"ro", "Romanian"},      {"ru", "Russian"},       {"sh", "SerboCroatian"}, {"sr", "SerboCroatian"},
    {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sk", "Slovak"},        {"sl", "Slovenian"},
    {"es", "Spanish"},       {"sv", "Swedish"},       {"th", "Thai"},          {"tr", "Turkish"},
    {"uk", "Ukrainian"},     {"vi", "Vietnamese"},    {"hi", "Hindi"},
};

} // namespace

std::string DeviceLanguage::FromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    const std::size_t end = locale.find_first_of(".@");
    // "pt_BR.UTF-8" has its end at 5, which leaves "pt_BR"; the separator at 2 gives language "pt"
    // and rest "br". Without a dot or @, end is npos and substr keeps the whole text.
    const std::string_view base = locale.substr(0, end);
    const std::size_t sep = base.find_first_of("_-");
    const std::string language = Lower(base.substr(0, sep));
    const std::string rest = sep == std::string_view::npos ? std::string() : Lower(base.substr(sep + 1));

    // Handled before the table, which maps a code to one name whatever the territory. Scripts are
    // matched by prefix because a territory may follow: "zh_Hant_TW" leaves "hant_tw".
    if (language == "zh") {
        // Territory or script decides; plain "zh" says neither.
        if (rest == "tw" || rest == "hk" || rest == "mo" || rest.starts_with("hant")) return "ChineseTraditional";
        if (rest == "cn" || rest == "sg" || rest.starts_with("hans")) return "ChineseSimplified";
        return "Chinese";
    }
    // The codes must be in lower case, as language is by now. "C" becomes "c", matches none and
    // ends as "Unknown".
    for (const Entry& e : Languages)
        if (language == e.code) return e.name;
    return "Unknown";
}

std::string DeviceLanguage::Name() {
    if (Fixed()) return *Fixed();
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first set variable decides even if its language is not recognised: LC_ALL=C gives
        // "Unknown" whatever LANG holds.
        if (value && *value) return FromLocale(value);
    }
    return "Unknown";
}

void DeviceLanguage::SetForTests(std::string name) { Fixed() = std::move(name); }

void DeviceLanguage::ResetForTests() { Fixed().reset(); }

} // namespace Platform
