/*
 * Fills the sentence table from the JSON text resource "Languages", an object of languages that
 * each hold an object of sentences. Init loads the text, converts it to UTF-16, parses it, picks
 * the device language or English, and copies the sentences as UTF-8. Each step that fails throws
 * an error naming the file and, once known, the language and sentence. The table counts as filled
 * only when the last step is done.
 */
#include "Scripts/Common/LanguageManager.h"

#include <exception>
#include <memory>
#include <optional>

#include "Platform/Core/Errors.h"
#include "Platform/Core/Utf.h"
#include "Platform/Services/DeviceLanguage.h"
#include "Platform/Services/Resources.h"
#include "Scripts/Other/LightWeightJsonParser/JsonDataType.h"
#include "Scripts/Other/LightWeightJsonParser/LWJPException.h"
#include "Scripts/Other/LightWeightJsonParser/LWJson.h"
#include "Scripts/Other/LightWeightJsonParser/LWJsonObject.h"

namespace Quorvane {

namespace {

// "an Array", "a String".
std::string KindOf(const LightWeightJsonParser::LWJson& node) {
    const std::string name =
        Platform::Utf::ToUtf8(std::u16string(LightWeightJsonParser::JsonDataTypeName(node.DataType())));
    // Tests only the first letter, so "Object" gives "an Object" and "String" gives "a String".
    return (name.find_first_of("AEIOU") == 0 ? "an " : "a ") + name;
}

} // namespace

LanguageManager& LanguageManager::Instance() {
    // Created on the first call and shared by all later ones.
    static LanguageManager instance;
    return instance;
}

void LanguageManager::Init() {
    using LightWeightJsonParser::LWJPException;
    using LightWeightJsonParser::LWJson;
    using Platform::Utf::ToUtf16;
    using Platform::Utf::ToUtf8;
    MySentences.Clear();
    // Until the table is whole, the error that ends Init is its one report;
    // the lookups of the screens do not add their own.
    MySentences.MarkFailed();

    const std::optional<Platform::Resources::TextFile> resource = Platform::Resources::LoadTextFile("Languages");
    if (!resource)
        throw Platform::MissingReferenceError("The text resource \"Languages\" does not exist in '" +
                                              Platform::Resources::Root().string() + "'.");
    const std::string file = "'" + resource->file.string() + "'";
    std::u16string units;
    try {
        units = ToUtf16(resource->text);
    } catch (const Platform::FormatError& e) {
        throw Platform::FormatError("Languages: " + file + " is not UTF-8: " + e.what());
    }

    std::shared_ptr<LWJson> root;
    try {
        root = LWJson::Parse(units);
    } catch (const LWJPException& e) {
        // The parser's own exception travels along as the cause, so its details are not lost
        // behind the new message.
        throw LWJPException(u"Languages: " + ToUtf16(file) + u" does not read: " + e.Message(),
                            std::current_exception());
    } catch (const Platform::OutOfRangeError& e) {
        // An empty or cut-short text can run the reader past its end.
        throw Platform::OutOfRangeError("Languages: " + file + " does not read: " + e.what());
    }
    // The pointer has to be checked before IsObject() is called through it.
    if (!root) throw Platform::MissingReferenceError("Languages: " + file + " holds null, not an object of languages");
    if (!root->IsObject())
        throw LWJPException(ToUtf16("Languages: " + file + " holds " + KindOf(*root) + ", not an object of languages"));

    const std::string device = Platform::DeviceLanguage::Name();
    std::string language = device;
    std::shared_ptr<LWJson> chosen;
    try {
        // Any failure of this lookup leads to English. A device language that is present but null
        // does not: it is reported as null further down.
        chosen = (*root)[ToUtf16(device)];
    } catch (const std::exception&) {
        language = "English";
        try {
            // Only a missing key is reworded here; other errors pass through unchanged. With
            // English as the device language this repeats the failed lookup, and the message then
            // names one language instead of two.
            chosen = (*root)[u"English"];
        } catch (const Platform::KeyNotFoundError&) {
            throw Platform::KeyNotFoundError(
                "Languages: " + file + " holds " +
                (device == "English" ? "no \"English\""
                                     : "neither \"" + device + "\", the device language, nor \"English\""));
        }
    }
    const std::string where = "Languages: \"" + language + "\" in " + file;
    if (!chosen) throw Platform::MissingReferenceError(where + " is null");

    LightWeightJsonParser::LWJsonObject* sentences = nullptr;
    try {
        sentences = &chosen->AsObject();
    } catch (const Platform::InvalidCastError& e) {
        throw Platform::InvalidCastError(where + " is not an object of sentences: " + e.what());
    }
    for (const auto& [key, node] : sentences->ObjectData()) {
        const std::string name = ToUtf8(key);
        // Built before the checks so that each of them can name the exact sentence at fault.
        const std::string sentence = "Languages: the sentence \"" + name + "\" of \"" + language + "\" in " + file;
        if (!node) throw Platform::MissingReferenceError(sentence + " is null");
        // Nested objects and arrays are refused here; every other kind goes on to AsString().
        if (node->IsObject() || node->IsArray())
            throw Platform::InvalidCastError(sentence + " is " + KindOf(*node) + ", not a text");
        MySentences.Add(name, ToUtf8(node->AsString()));
    }
    // The table got its own converted UTF-8 strings, so emptying the parsed object does not touch
    // them.
    sentences->Clear();
    // Must stay last: an Init that throws earlier never gets here, and the failed mark set at its
    // beginning is not replaced.
    MySentences.MarkFilled(resource->file.string(), language);
}

} // namespace Quorvane
