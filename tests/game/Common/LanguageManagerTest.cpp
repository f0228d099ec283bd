/*
 * Checks that the language table is filled from the "Languages" resource according to the device
 * language, with English as the fallback. The first tests read the shipped resource, both directly
 * through the JSON parser and through Init, and compare the two; the later ones write small
 * resources into a temporary folder to reach duplicates, odd values and errors. The order of calls
 * is boot, set the device language, Init, then look up. The table belongs to a singleton that
 * outlives a test, so the fixture empties it during set-up.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Platform/Core/Errors.h"
#include "Platform/Core/Utf.h"
#include "Platform/Headless/Headless.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Services/DeviceLanguage.h"
#include "Scripts/Common/LanguageManager.h"
#include "Scripts/Other/LightWeightJsonParser/LWJson.h"
#include "Scripts/Other/LightWeightJsonParser/LWJsonObject.h"
#include "platform/TestScene.h"

using Quorvane::LanguageManager;
namespace LW = LightWeightJsonParser;

namespace {

// Reads in binary mode so that the bytes reach the parser unchanged. A file that does not open
// gives an empty text and no error here, so the failure shows up in the caller.
std::string ShippedLanguagesText() {
    std::ifstream in(std::string(STICKMAN_SOURCE_DIR) + "/Assets/Resources/Languages.json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The keys come in the object's own order, so comparing two such lists also compares the order of
// the sentences, not just which ones exist.
std::vector<std::string> Keys(const LW::LWJsonObject& object) {
    std::vector<std::string> keys;
    for (const auto& [key, node] : object.ObjectData()) keys.push_back(Platform::Utf::ToUtf8(key));
    return keys;
}

// The same for the filled table, so that a table can be compared directly with the JSON object it
// came from.
std::vector<std::string> Keys(const LanguageManager::SentenceMap& map) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : map) keys.push_back(key);
    return keys;
}

class LanguageManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Headless::Boot();
        // Sentences left by an earlier test would otherwise still answer lookups in the next one.
        LanguageManager::Instance().Sentences().Clear();
    }
    void TearDown() override { Platform::Engine::Shutdown(); }
};

} // namespace

TEST_F(LanguageManagerTest, EveryLanguageHoldsExactlyTheEnglishKeys) {
    const auto root = LW::LWJson::Parse(Platform::Utf::ToUtf16(ShippedLanguagesText()));
    const LW::LWJsonObject& languages = root->AsObject();
    // English is the yardstick: a sentence added to it must be added to the other languages too,
    // at the same place, or the comparison below fails.
    const std::vector<std::string> english = Keys((*root)[u"English"]->AsObject());
    std::vector<std::string> names;
    for (const auto& [name, node] : languages.ObjectData()) {
        names.push_back(Platform::Utf::ToUtf8(name));
        // This is an ASSERT because the lines below use the node as an object and cannot go on
        // without one.
        ASSERT_TRUE(node && node->IsObject()) << names.back();
        EXPECT_EQ(Keys(node->AsObject()), english) << names.back();
        for (const auto& [key, sentence] : node->AsObject().ObjectData())
            EXPECT_TRUE(sentence && sentence->IsString() && !sentence->AsString().empty())
                << names.back() << " / " << Platform::Utf::ToUtf8(key);
    }
    // The languages are compared in file order, so a language added to the resource has to be
    // added here as well.
    EXPECT_EQ(names,
              (std::vector<std::string>{"English", "German", "French", "Spanish", "Italian", "Portuguese", "Turkish",
                                        "Russian", "Japanese"}));
}

TEST_F(LanguageManagerTest, TheSentenceKeysTheGameNamesAreThere) {
    // Setting the language keeps the result independent of the machine that runs the test.
    Platform::DeviceLanguage::SetForTests("English");
    LanguageManager::Instance().Init();
    for (const char* key : {"NetworkError_Title",
                            "NetworkError_Description",
                            "Ok",
                            "Completed",
                            "Continue",
                            "Bonus",
                            "Failed",
                            "Retry",
                            "Level",
                            "Free",
                            "NotAvailable",
                            "Opportunity_Title",
                            "Opportunity_Description",
                            "NoThanks",
                            "PowerMeter",
                            "Get",
                            "Processing",
                            "Settings",
                            "Restore",
                            "Shop",
                            "Unlocked_Title",
                            "Moves",
                            "PowerUp_Jump_Used",
                            "PowerUp_Time_Used",
                            "PowerUp_Time_Description",
                            "PowerUp_Jump_Description",
                            "Level_Announcement",
                            "GoodJob",
                            "KeepItUp",
                            "Restart_Title",
                            "Restart_Description",
                            "Yes",
                            "No"})
        EXPECT_NO_THROW(LanguageManager::Instance().Sentences().At(key)) << key;
    // The banner keeps its line-break escape as the two characters and the count mark.
    const std::string banner = LanguageManager::Instance().Sentences().At("Level_Announcement");
    // The C++ literal "\\n" is a backslash followed by the letter n, so a real line break in the
    // sentence would not match.
    EXPECT_NE(banner.find("\\n"), std::string::npos);
    EXPECT_NE(banner.find("#$"), std::string::npos);
    // The exception depends on the successful Init above. After a failed Init the table answers an
    // unknown key with the key itself, as the tests of bad resources show.
    EXPECT_THROW(LanguageManager::Instance().Sentences().At("NoSuchSentence"), Platform::KeyNotFoundError);
}

TEST_F(LanguageManagerTest, TheDeviceLanguageIsChosenElseEnglish) {
    const auto root = LW::LWJson::Parse(Platform::Utf::ToUtf16(ShippedLanguagesText()));
    struct Case {
        const char* device;
        const char16_t* expected;
    };
    // German and Japanese are in the shipped resource; the other three names are not among its
    // languages and must lead to English.
    for (Case c : {Case{"German", u"German"}, Case{"Japanese", u"Japanese"}, Case{"Unknown", u"English"},
                   Case{"ChineseSimplified", u"English"}, Case{"", u"English"}}) {
        Platform::DeviceLanguage::SetForTests(c.device);
        // Init runs again on the same singleton without a Clear in between, so it must replace the
        // previous language's sentences. Leftovers would show up in the comparison of keys.
        LanguageManager::Instance().Init();
        const LW::LWJsonObject& expected = (*root)[c.expected]->AsObject();
        const auto& sentences = LanguageManager::Instance().Sentences();
        EXPECT_EQ(Keys(sentences), Keys(expected)) << c.device; // in the resource's order
        for (const auto& [key, node] : expected.ObjectData())
            EXPECT_EQ(sentences.At(Platform::Utf::ToUtf8(key)), Platform::Utf::ToUtf8(node->AsString())) << c.device;
    }
    Platform::DeviceLanguage::SetForTests("German");
    LanguageManager::Instance().Init();
    // A literal sentence is checked too, since the loop above compares the resource only with
    // itself.
    EXPECT_EQ(LanguageManager::Instance().Sentences().At("Yes"), "Ja");
}

namespace {

// Each case writes its own "Languages" resource.
class LanguagesResource : public LanguageManagerTest {
protected:
    // The base class boots with default options and empties the table; the second boot then points
    // the platform at the temporary folder. German is the device language for the tests below, so
    // a resource without it exercises the fallback.
    void SetUp() override {
        LanguageManagerTest::SetUp();
        Platform::Headless::Options options;
        options.assets = assets.Root();
        Platform::Headless::Boot(options);
        Platform::DeviceLanguage::SetForTests("German");
    }
    void TearDown() override { LanguageManagerTest::TearDown(); }
    void Write(const std::string& json) { assets.Write("Resources/Languages.json", json); }
    LanguageManager::SentenceMap& Table() { return LanguageManager::Instance().Sentences(); }

    // As a member it exists before SetUp asks for its root and lives until after TearDown, so the
    // folder object outlasts the engine's shutdown.
    TestScene::TempAssets assets;
};

} // namespace

TEST_F(LanguagesResource, SentencesAreKeptAsWritten) {
    // The text starts with a UTF-8 byte order mark, which must not disturb the parser. The number
    // and the flag become texts, and escapes are not resolved: the JSON characters \n and \" stay
    // two characters each in the table.
    Write(
        "\xEF\xBB\xBF{ \"English\": {\"A\": \"x\"}, \"German\": { \"Count\": 12, \"Flag\": true, "
        "\"Banner\": \"Zwei\\nZeilen #$\", \"Quote\": \"sag \\\"hallo\\\"\", \"Count\": 13, \"Umlaut\": \"Grüße\" } }");
    LanguageManager::Instance().Init();
    // "Count" occurs twice in the resource but once here, at its first position.
    EXPECT_EQ(Keys(Table()), (std::vector<std::string>{"Count", "Flag", "Banner", "Quote", "Umlaut"}));
    EXPECT_EQ(Table().At("Count"), "12"); // the first of two equal keys wins
    EXPECT_EQ(Table().At("Flag"), "true");
    EXPECT_EQ(Table().At("Banner"), "Zwei\\nZeilen #$");
    EXPECT_EQ(Table().At("Quote"), "sag \\\"hallo\\\"");
    EXPECT_EQ(Table().At("Umlaut"), "Grüße");
}

TEST_F(LanguagesResource, BadResourcesFailInitNamingTheFileTheLanguageAndTheSentence) {
    struct Case {
        const char* what;
        const char* json; // nullptr: no resource at all
        const char* kind;
        // The keys expected in the table after the failure. Sentences are added in file order
        // until one fails: with "A" good and "B" an array, "A" stays and "C" is not reached.
        std::vector<std::string> kept;
        std::string message; // a part of the error's message; {file} is the resource file, quoted
    };
    // The rows follow Init's path: finding the resource, parsing it, choosing the language, then
    // reading its sentences. The last row has no German, so Init falls back and the message must
    // name English as the language at fault.
    const Case cases[] = {
        {"missing", nullptr, "MissingReferenceError", {}, "The text resource \"Languages\" does not exist in '"},
        {"not JSON", "English: {}", "LWJPException", {}, "Languages: {file} does not read: Invalid initial character"},
        {"empty", "", "OutOfRangeError", {}, "Languages: {file} does not read: "},
        {"cut short", "{\"German\": {\"A\": \"a", "LWJPException", {}, "Languages: {file} does not read: "},
        {"neither language",
         "{\"French\": {\"A\": \"a\"}}",
         "KeyNotFoundError",
         {},
         "Languages: {file} holds neither \"German\", the device language, nor \"English\""},
        {"a root without keys",
         "[{\"A\": \"a\"}]",
         "LWJPException",
         {},
         "Languages: {file} holds an Array, not an object of languages"},
        {"a language that is a text",
         "{\"German\": \"Hallo\"}",
         "InvalidCastError",
         {},
         "Languages: \"German\" in {file} is not an object of sentences: Cannot cast object of type String to Object"},
        {"a language that is null",
         "{\"German\": null}",
         "MissingReferenceError",
         {},
         "Languages: \"German\" in {file} is null"},
        {"an array member",
         "{\"German\": {\"A\": \"a\", \"B\": [1, 2], \"C\": \"c\"}}",
         "InvalidCastError",
         {"A"},
         "Languages: the sentence \"B\" of \"German\" in {file} is an Array, not a text"},
        {"an object member",
         "{\"German\": {\"A\": \"a\", \"B\": {}, \"C\": \"c\"}}",
         "InvalidCastError",
         {"A"},
         "Languages: the sentence \"B\" of \"German\" in {file} is an Object, not a text"},
        {"a null member",
         "{\"German\": {\"A\": \"a\", \"B\": null}}",
         "MissingReferenceError",
         {"A"},
         "Languages: the sentence \"B\" of \"German\" in {file} is null"},
        {"English lacking, the fallback",
         "{\"French\": {}, \"English\": {\"A\": {}}}",
         "InvalidCastError",
         {},
         "Languages: the sentence \"A\" of \"English\" in {file} is an Object, not a text"},
    };
    const std::string file = "'" + (std::filesystem::path(assets.Root()) / "Resources/Languages.json").string() + "'";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the previous row's resource, so that a row without JSON really runs with none.
        std::filesystem::remove(std::filesystem::path(assets.Root()) / "Resources/Languages.json");
        if (c.json) Write(c.json);
        Table().Clear();
        // The expected keys do not include "Stale" in any row, so Init must drop the old sentences
        // even when it fails, also when there is no resource at all.
        Table().Add("Stale", "from before");
        // Both stay empty if Init does not throw, and the comparison of the kind then fails.
        std::string kind, message;
        try {
            LanguageManager::Instance().Init();
        } catch (const Platform::Error& e) {
            kind = e.Kind();
            message = e.what();
        }
        EXPECT_EQ(kind, c.kind) << message;
        std::string expected = c.message;
        // The mark "{file}" is six characters long. The row for the missing resource does not
        // contain it and is used unchanged.
        if (const auto at = expected.find("{file}"); at != std::string::npos) expected.replace(at, 6, file);
        EXPECT_NE(message.find(expected), std::string::npos) << message << "\nlacks: " << expected;
        EXPECT_EQ(Keys(Table()), c.kept);

        // The error above is the table's one report: its lookups do not add more.
        EXPECT_EQ(Table().At("Level"), "Level");
        // A sentence read before the failure still answers with its own text, while the unknown
        // key above is answered with the key.
        if (!c.kept.empty()) {
            EXPECT_EQ(Table().At("A"), "a");
        }
    }
}

TEST_F(LanguagesResource, ASentenceTheTableLacksIsAnErrorNamingTheFileTheLanguageAndTheKey) {
    // "Level" is in neither language, and the message must name German, the language chosen,
    // rather than the fallback.
    Write("{\"English\": {\"A\": \"a\"}, \"German\": {\"A\": \"ein\"}}");
    LanguageManager::Instance().Init();
    EXPECT_EQ(Table().At("A"), "ein");
    const std::string file = (std::filesystem::path(assets.Root()) / "Resources/Languages.json").string();
    try {
        Table().At("Level");
        FAIL() << "expected KeyNotFoundError";
    } catch (const Platform::KeyNotFoundError& e) {
        // The whole message is compared here, not just a part as in the table of bad resources.
        EXPECT_EQ(std::string(e.what()), "Languages: the sentence \"Level\" is not in \"German\" of '" + file + "'");
    }
    // Clearing leaves the table strict: even "A", found a moment ago, now throws instead of being
    // echoed as it would be after a failed Init.
    Table().Clear();
    EXPECT_THROW(Table().At("A"), Platform::KeyNotFoundError) << "a table never filled answers nothing";
}

TEST_F(LanguagesResource, TwoFilesAnsweringLanguagesAreAnErrorNamingBoth) {
    Write("{\"German\": {\"A\": \"aus json\"}}");
    // The two files share the resource name "Languages" and differ only in their extension, so
    // neither may win silently.
    assets.Write("Resources/Languages.txt", "{\"German\": {\"A\": \"aus txt\"}}");
    const std::filesystem::path resources = std::filesystem::path(assets.Root()) / "Resources";
    try {
        LanguageManager::Instance().Init();
        FAIL() << "expected IOError";
    } catch (const Platform::IOError& e) {
        const std::string message = e.what();
        // The paths are searched for separately, so the order in which the message names them does
        // not matter.
        EXPECT_NE(message.find("'" + (resources / "Languages.txt").string() + "'"), std::string::npos) << message;
        EXPECT_NE(message.find("'" + (resources / "Languages.json").string() + "'"), std::string::npos) << message;
    }
    EXPECT_EQ(Table().Count(), 0u);
    // The key itself comes back, not the sentence of either file, as after the other failures of
    // Init.
    EXPECT_EQ(Table().At("A"), "A");
}
