#include "Scripts/Common/LanguageManager.h"

#include <optional>

#include "Platform/Core/Errors.h"
#include "Platform/Core/Utf.h"
#include "Platform/Services/DeviceLanguage.h"
#include "Platform/Services/Resources.h"
#include "Scripts/Other/LightWeightJsonParser/LWJPException.h"
#include "Scripts/Other/LightWeightJsonParser/LWJson.h"
#include "Scripts/Other/LightWeightJsonParser/LWJsonObject.h"

namespace Quorvane {

LanguageManager& LanguageManager::Instance() {
    static LanguageManager instance;
    return instance;
}

void LanguageManager::Init() {
    using LightWeightJsonParser::LWJson;
    MySentences.Clear();

    const std::optional<std::string> text = Platform::Resources::LoadText("Languages");
    if (!text) throw Platform::MissingReferenceError("The text resource \"Languages\" does not exist.");
    std::u16string units;
    try {
        units = Platform::Utf::ToUtf16(*text);
    } catch (const Platform::FormatError& e) {
        throw Platform::FormatError(std::string("The text resource \"Languages\" is not UTF-8: ") + e.what());
    }

    std::shared_ptr<LWJson> root;
    try {
        root = LWJson::Parse(units);
    } catch (const LightWeightJsonParser::LWJPException& e) {
        throw LightWeightJsonParser::LWJPException(u"Languages: " + e.Message(), std::current_exception());
    } catch (const Platform::OutOfRangeError& e) {
        // An empty or cut-short text can run the reader past its end.
        throw Platform::OutOfRangeError(std::string("Languages: ") + e.what());
    }
    std::shared_ptr<LWJson> chosen;
    try {
        chosen = (*root)[Platform::Utf::ToUtf16(Platform::DeviceLanguage::Name())];
    } catch (const std::exception&) {
        chosen = (*root)[u"English"];
    }
    if (!chosen) throw Platform::MissingReferenceError("The chosen language of \"Languages\" is null.");

    LightWeightJsonParser::LWJsonObject& language = chosen->AsObject();
    for (const auto& [key, node] : language.ObjectData()) {
        if (!node)
            throw Platform::MissingReferenceError("The sentence \"" + Platform::Utf::ToUtf8(key) +
                                                  "\" of \"Languages\" is null.");
        MySentences.Add(Platform::Utf::ToUtf8(key), Platform::Utf::ToUtf8(node->AsString()));
    }
    language.Clear();
}

} // namespace Quorvane
