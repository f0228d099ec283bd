/*
 * Checks the settings store: an ordered list of typed entries, kept in the preferences as one text
 * under "Save". Save joins key, kind and value with '#', and Load splits the text again and
 * rebuilds the entries in the same order. Store and preferences are both shared by the whole
 * process, so the fixture resets them before each of its tests. The tests cover the round trip,
 * what a failing load leaves behind, and the checks that keep unreadable entries out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Core/Errors.h"
#include "Platform/Services/Preferences.h"
#include "Scripts/Common/AppInit.h"
#include "Scripts/Common/Settings.h"

using Platform::Preferences;
using Quorvane::SettingKind;
using Quorvane::Settings;
using Quorvane::SettingValue;

namespace {

using Entries = std::vector<std::pair<std::string, SettingValue>>;

// Copies the store into a plain list, so a comparison covers the order of entries too, and a copy
// taken earlier is not changed by later writes.
Entries Items() { return {Settings::Items().begin(), Settings::Items().end()}; }

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Preferences::ResetForTests();
        // Leaves a single entry, Version with 0, not an empty store. Tests that save without
        // clearing find it at the front of the text.
        Settings::ResetForTests();
    }
    void TearDown() override {
        Preferences::ResetForTests();
        // Set only by TemporaryFile. The error code overload is used so that a failed removal does
        // not throw out of the teardown.
        if (!myFolder.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(myFolder, ignored);
        }
    }
    std::filesystem::path TemporaryFile() {
        // Has to be a writable array: mkdtemp replaces the six X characters in place with a unique
        // name and creates the folder. The file inside it is not created here.
        char pattern[] = "/tmp/settings-test-XXXXXX";
        if (mkdtemp(pattern) == nullptr) throw std::runtime_error("no temporary folder");
        myFolder = pattern;
        return myFolder / "preferences";
    }
    std::filesystem::path myFolder;
};

// The store is static, and other tests in this process may have changed it already, so the
// starting state can only be seen in a new process. Its exit code carries the result back. The
// lines after it check that ResetForTests restores that same state.
TEST(SettingsStart, FreshProcessHoldsOnlyVersionZero) {
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // the check runs in a new copy of this program
    EXPECT_EXIT(
        {
            const bool fresh = Settings::Items().Count() == 1 && Settings::Items().begin()->first == "Version" &&
                Settings::Items().begin()->second == SettingValue(0);
            std::exit(fresh ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    Settings::ResetForTests();
    EXPECT_EQ(Items(), (Entries{{"Version", 0}}));
}

// Eight groups of key, kind and value, with no separator after the last. Whole floats are written
// without a decimal point.
TEST_F(SettingsTest, FirstStartDefaultsSaveAsTheKnownLine) {
    AppInit::PutFirstStartDefaults();
    Settings::Save();
    EXPECT_EQ(Preferences::GetString("Save"),
              "Version#Int32#1#Sensitivity#Single#50#SoundVolume#Single#50#MusicVolume#Single#50#"
              "Vibration#Boolean#True#RemoveAds#Boolean#False#Level#Int32#1#Score#Int32#0");
}

TEST_F(SettingsTest, SaveThenLoadThroughTheFileRestoresEveryEntry) {
    const auto file = TemporaryFile();
    Preferences::UseFile(file);
    Settings::Items().Clear();
    Settings::WriteSetting("Version", 1);
    // An empty key leaves two separators side by side in the text, so the loader must keep empty
    // fields instead of skipping them.
    Settings::WriteSetting("", "value of the empty key");
    Settings::WriteSetting("Empty", "");
    Settings::WriteSetting("Negative", -42);
    Settings::WriteSetting("Smallest", std::numeric_limits<std::int32_t>::min());
    // Floats are written with at most seven significant digits, so some come back changed. 100 / 3
    // is stored as 33.33333, which reads as the next float below; 12345678 becomes 1.234568E+07
    // and reads as 12345680.
    Settings::WriteSetting("Third", 100.0f / 3.0f);
    Settings::WriteSetting("Volume", 73.4f);
    Settings::WriteSetting("Tiny", 1e-5f);
    Settings::WriteSetting("Large", 12345678.0f);
    Settings::WriteSetting("Minus", -std::numeric_limits<float>::infinity());
    Settings::WriteSetting("Purchases", "a*b*c");
    Settings::WriteSetting("Spaced", "  two  words ");
    Settings::WriteSetting("Unicode", "K\xC3\xB6ln \xF0\x9F\x98\x80");
    Settings::WriteSetting("On", true);
    Settings::WriteSetting("Off", false);
    // Placed last on purpose: the text then ends in '#', and the empty field behind it must still
    // count as a value.
    Settings::WriteSetting("Last", "");
    Settings::Save();

    const std::string saved = Preferences::GetString("Save");
    EXPECT_EQ(saved,
              "Version#Int32#1##String#value of the empty key#Empty#String##Negative#Int32#-42#"
              "Smallest#Int32#-2147483648#Third#Single#33.33333#Volume#Single#73.4#Tiny#Single#1E-05#"
              "Large#Single#1.234568E+07#Minus#Single#-Infinity#Purchases#String#a*b*c#"
              "Spaced#String#  two  words #Unicode#String#K\xC3\xB6ln \xF0\x9F\x98\x80#"
              "On#Boolean#True#Off#Boolean#False#Last#String#");

    // what the next run of the game finds
    Preferences::ResetForTests();
    Settings::ResetForTests();
    Preferences::UseFile(file);
    ASSERT_TRUE(Settings::Load());
    const float third = 100.0f / 3.0f;
    EXPECT_EQ(Items(),
              (Entries{{"Version", 1},
                       {"", "value of the empty key"},
                       {"Empty", ""},
                       {"Negative", -42},
                       {"Smallest", std::numeric_limits<std::int32_t>::min()},
                       {"Third", std::nextafter(third, 0.0f)},
                       {"Volume", 73.4f},
                       {"Tiny", 1e-5f},
                       {"Large", 12345680.0f},
                       {"Minus", -std::numeric_limits<float>::infinity()},
                       {"Purchases", "a*b*c"},
                       {"Spaced", "  two  words "},
                       {"Unicode", "K\xC3\xB6ln \xF0\x9F\x98\x80"},
                       {"On", true},
                       {"Off", false},
                       {"Last", ""}}));
    // The rounding happens only on the first save: the values read back give the same digits
    // again.
    Settings::Save();
    EXPECT_EQ(Preferences::GetString("Save"), saved) << "a loaded store saves the same text";
}

// Booleans ignore case and outer spaces, integers accept spaces and a sign, and floats accept a
// thousands comma. 1e39 is too large for a float and becomes infinity rather than an error.
// Strings keep their spaces. There is no reset between cases, since a load replaces the whole
// store.
TEST_F(SettingsTest, LoadAcceptsTheLenientValueForms) {
    struct Case {
        const char* stored;
        SettingValue value;
    };
    const Case cases[] = {
        {"A#Boolean#true", true},
        {"A#Boolean#TRUE", true},
        {"A#Boolean# True ", true},
        {"A#Boolean#fAlSe", false},
        {"A#Int32# +7 ", 7},
        {"A#Int32#-0", 0},
        {"A#Single#1,000.5", 1000.5f},
        {"A#Single#2.5e1", 25.0f},
        {"A#Single#1e39", std::numeric_limits<float>::infinity()},
        {"A#String# x ", " x "},
        {"A#String#", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Preferences::SetString("Save", c.stored);
        ASSERT_TRUE(Settings::Load());
        EXPECT_EQ(Items(), (Entries{{"A", c.value}}));
    }
    // Tested apart from the table because NaN is not equal to itself, so comparing entries would
    // fail.
    Preferences::SetString("Save", "A#Single#NaN");
    ASSERT_TRUE(Settings::Load());
    EXPECT_TRUE(std::isnan(Settings::ReadFloatSetting("A")));
}

// Load clears the store first and adds entries as it reads, so a failure keeps those before the
// broken one and drops the rest. In the last case A stays 1, B is kept, and C behind the repeated
// key is not read. Entries are counted from 1.
TEST_F(SettingsTest, FailingLoadKeepsTheGroupsBeforeTheBrokenOneAndSaysWhichItIs) {
    struct Case {
        std::optional<std::string> stored; // none: no stored text at all
        Entries kept;
        std::string failure;
    };
    // Without any stored text Load also returns false and leaves the store empty, even without
    // Version, but gives no failure text; that tells a first start from a damaged save. Kind names
    // are matched by exact case, so "int32" fails. A trailing '#' after a number opens a second
    // entry with an empty key. 2147483648 is one more than Int32 can hold.
    const Case cases[] = {
        {std::nullopt, {}, ""},
        {"", {}, "the stored text is empty"},
        {"Version", {}, "the text ends inside entry 1 (\"Version\")"},
        {"Version#Int32", {}, "the text ends inside entry 1 (\"Version\")"},
        {"Version#Int32#1#", {{"Version", 1}}, "the text ends inside entry 2 (\"\")"},
        {"Version#Int32#1#Level", {{"Version", 1}}, "the text ends inside entry 2 (\"Level\")"},
        {"Version#Int32#1#Level#Int32", {{"Version", 1}}, "the text ends inside entry 2 (\"Level\")"},
        {"Version#int32#1", {}, "entry 1 (\"Version\") names no kind: \"int32\""},
        {"A#Int32#1#B#Double#2#C#Int32#3", {{"A", 1}}, "entry 2 (\"B\") names no kind: \"Double\""},
        {"A#Int64#1", {}, "entry 1 (\"A\") names no kind: \"Int64\""},
        {"A#Int32#1.5", {}, "entry 1 (\"A\"): \"1.5\" does not read as Int32"},
        {"A#Int32#2147483648", {}, "entry 1 (\"A\"): \"2147483648\" does not read as Int32"},
        {"A#Int32#12x", {}, "entry 1 (\"A\"): \"12x\" does not read as Int32"},
        {"A#Int32#", {}, "entry 1 (\"A\"): \"\" does not read as Int32"},
        {"A#Single#abc", {}, "entry 1 (\"A\"): \"abc\" does not read as Single"},
        {"A#Single#73,4.5.", {}, "entry 1 (\"A\"): \"73,4.5.\" does not read as Single"},
        {"A#Boolean#yes", {}, "entry 1 (\"A\"): \"yes\" does not read as Boolean"},
        {"A#Boolean#1", {}, "entry 1 (\"A\"): \"1\" does not read as Boolean"},
        {"A#Int32#1#B#Int32#2#A#Int32#3#C#Int32#4", {{"A", 1}, {"B", 2}}, "entry 3 (\"A\") repeats its key"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.value_or("<none>"));
        Preferences::ResetForTests();
        Settings::ResetForTests();
        if (c.stored) Preferences::SetString("Save", *c.stored);
        EXPECT_FALSE(Settings::Load());
        EXPECT_EQ(Items(), c.kept);
        EXPECT_EQ(Settings::LoadFailure(), c.failure);
    }
    Preferences::SetString("Save", "A#Int32#1");
    ASSERT_TRUE(Settings::Load());
    EXPECT_EQ(Settings::LoadFailure(), "") << "a load that works forgets the last failure";
}

TEST_F(SettingsTest, TypedReadsDemandTheExactKind) {
    Settings::WriteSetting("Level", 3);
    Settings::WriteSetting("Sensitivity", 0.5f);
    Settings::WriteSetting("Vibration", true);
    Settings::WriteSetting("Name", "x");
    const Entries before = Items();

    EXPECT_EQ(Settings::ReadIntSetting("Level"), 3);
    EXPECT_EQ(Settings::ReadFloatSetting("Sensitivity"), 0.5f);
    EXPECT_TRUE(Settings::ReadBoolSetting("Vibration"));
    EXPECT_EQ(Settings::ReadStringSetting("Name"), "x");

    // The fallback is for absent keys only. A key of another kind throws even when a fallback is
    // given, and an Int32 is not converted for a float read.
    EXPECT_THROW(Settings::ReadIntSetting("Sensitivity", 7), Platform::InvalidCastError);
    EXPECT_THROW(Settings::ReadFloatSetting("Level", 7), Platform::InvalidCastError);
    EXPECT_THROW(Settings::ReadBoolSetting("Name", true), Platform::InvalidCastError);
    try {
        Settings::ReadStringSetting("Vibration");
        FAIL() << "expected InvalidCastError";
    } catch (const Platform::InvalidCastError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("Specified cast is not valid"), std::string::npos) << message;
        EXPECT_NE(message.find("\"Vibration\""), std::string::npos) << message;
    }
    EXPECT_EQ(Items(), before);

    EXPECT_TRUE(Settings::ReadBoolSetting("Absent", true));
    EXPECT_EQ(Settings::ReadIntSetting("Absent"), 0);
    EXPECT_EQ(Settings::ReadFloatSetting("Absent", 75), 75.0f);
    EXPECT_EQ(Settings::ReadStringSetting("Absent", "dflt"), "dflt");
    // The untyped read can report that a key is absent, whereas the typed reads return the
    // fallback or zero. A stored value wins over the fallback, as with Level: 3, not 9.
    EXPECT_EQ(Settings::ReadSetting("Absent"), std::nullopt);
    EXPECT_EQ(Settings::ReadSetting("Absent", SettingValue("d")), SettingValue("d"));
    EXPECT_EQ(Settings::ReadSetting("Level", SettingValue(9)), SettingValue(3));
    EXPECT_EQ(Items(), before) << "reads never add keys";
}

// A string literal is the risky argument: the language prefers converting a pointer to bool over
// building a std::string, so without its own overload "words" could be stored as true. A double is
// stored as Single.
TEST_F(SettingsTest, EachArgumentKeepsItsOwnKind) {
    const std::string text = "words";
    Settings::WriteSetting("Int", 5);
    Settings::WriteSetting("Float", 2.5f);
    Settings::WriteSetting("Double", 2.5);
    Settings::WriteSetting("Bool", true);
    Settings::WriteSetting("Literal", "words");
    Settings::WriteSetting("Text", text);
    const std::pair<const char*, SettingKind> expected[] = {
        {"Int", SettingKind::Int32},    {"Float", SettingKind::Single},   {"Double", SettingKind::Single},
        {"Bool", SettingKind::Boolean}, {"Literal", SettingKind::String}, {"Text", SettingKind::String},
    };
    for (const auto& [key, kind] : expected) EXPECT_EQ(Settings::Items().At(key).Kind(), kind) << key;
    EXPECT_EQ(Settings::ReadStringSetting("Literal"), "words");
}

// The entry for A changes value and kind where it stands instead of moving behind B, so the saved
// order follows the first write of each key.
TEST_F(SettingsTest, RewritingWithAnotherKindKeepsThePlace) {
    Settings::WriteSetting("A", 1);
    Settings::WriteSetting("B", 2);
    Settings::WriteSetting("A", "now text");
    Settings::Save();
    EXPECT_EQ(Preferences::GetString("Save"), "Version#Int32#0#A#String#now text#B#Int32#2");
}

// A '#' in a key or string would split into extra fields on loading. The byte 0xFF cannot occur in
// UTF-8, and a null pointer has no text. A refused write leaves the old entry in place, so Level
// keeps its value.
TEST_F(SettingsTest, RejectsWhatTheStoredTextCouldNotHold) {
    AppInit::PutFirstStartDefaults();
    Settings::Save();
    const std::string saved = Preferences::GetString("Save");
    const Entries before = Items();

    EXPECT_THROW(Settings::WriteSetting("a#b", 1), Platform::ArgumentError);
    EXPECT_THROW(Settings::WriteSetting("Level", "x#y"), Platform::ArgumentError);
    EXPECT_THROW(Settings::WriteSetting("Name", "\xFF"), Platform::ArgumentError);
    EXPECT_THROW(Settings::WriteSetting("Name", static_cast<const char*>(nullptr)), Platform::ArgumentError);
    EXPECT_EQ(Items(), before);

    // an entry put in behind WriteSetting's back stops the save before it writes
    Settings::Items().Set("Shop#1", SettingValue(1));
    // Save has to check the entries itself, because Items gives direct access to the store. It
    // throws before replacing anything, so the previous text survives.
    EXPECT_THROW(Settings::Save(), Platform::ArgumentError);
    EXPECT_EQ(Preferences::GetString("Save"), saved);
}

} // namespace
