/*
 * Runs the game's start-up hook on a headless platform and checks what it leaves in the settings,
 * the preferences store, the audio listener and the ad counter. Those are process-wide, so the
 * fixture boots and resets them before a test stores its text under "Save" and runs the hook. The
 * tests go from a first start and a usable text to unusable texts and an empty asset folder.
 * Start-up itself leaves the store as it was; the saves checked here come from losing focus or
 * quitting.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "Platform/Audio/AudioListener.h"
#include "Platform/Headless/Headless.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Services/Application.h"
#include "Platform/Services/Preferences.h"
#include "Scripts/Common/AppInit.h"
#include "Scripts/Common/General.h"
#include "Scripts/Common/LanguageManager.h"
#include "Scripts/Common/Mobile/AdManager.h"
#include "Scripts/Common/Settings.h"
#include "platform/TestScene.h"

using Platform::AudioListener;
using Platform::Engine;
using Platform::Preferences;
using Quorvane::AdManager;
using Quorvane::Settings;
using Quorvane::SettingValue;
namespace Headless = Platform::Headless;

namespace {

// Passed as the fallback of GetString, so an absent key can be told apart from a stored empty
// text.
constexpr const char* kNothing = "<nothing stored>";
// Key, kind and value triples joined by '#', in the same order as FirstStartDefaults. There is no
// closing '#', because the tests append "#AdManager_Counter#Single#75" to get the full saved text.
const std::string kDefaultsText =
    "Version#Int32#1#Sensitivity#Single#50#SoundVolume#Single#50#MusicVolume#Single#50#"
    "Vibration#Boolean#True#RemoveAds#Boolean#False#Level#Int32#1#Score#Int32#0";

using Entries = std::vector<std::pair<std::string, SettingValue>>;

// Copies the settings in their own order, so comparing with a list checks the order of the keys as
// well as their kinds and values.
Entries Items() { return {Settings::Items().begin(), Settings::Items().end()}; }

// Binary mode keeps the bytes as they are on disk for exact comparison. A file that cannot be
// opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The in-memory form of kDefaultsText. The kinds count too: Version is an int but Sensitivity a
// float. The ad counter is not among them, as it only joins the text at a save.
const Entries FirstStartDefaults = {
    {"Version", SettingValue(1)},         {"Sensitivity", SettingValue(50.0f)}, {"SoundVolume", SettingValue(50.0f)},
    {"MusicVolume", SettingValue(50.0f)}, {"Vibration", SettingValue(true)},    {"RemoveAds", SettingValue(false)},
    {"Level", SettingValue(1)},           {"Score", SettingValue(0)},
};

class AppInitTest : public ::testing::Test {
protected:
    // Settings and the listener's volume would otherwise carry over from the test before, since
    // they are not tied to the fixture object.
    void SetUp() override {
        Headless::Boot();
        Preferences::ResetForTests();
        Settings::ResetForTests();
        AudioListener::ResetForTests();
    }
    // Boots with the default options again, so a test's own asset root or preferences file does
    // not stay in use for the next test.
    void TearDown() override { Headless::Boot(); }

    // Start-up as the program runs it, on a store that holds `stored` (none: first start).
    void StartUp(const char* stored) {
        // A null pointer leaves the key absent, which is a first start; an empty string would be
        // stored and is a different case.
        if (stored) Preferences::SetString("Save", stored);
        Headless::RunStartupHook(&AppInit::InitializeGame);
    }
};

TEST_F(AppInitTest, FirstStartPutsTheDefaultsInMemoryOnly) {
    testing::internal::CaptureStderr();
    StartUp(nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a first start is nothing to report";
    EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
    EXPECT_EQ(Items(), FirstStartDefaults);
    // SoundVolume runs to 100 and the listener's volume to 1, so the default 50 becomes 0.5.
    EXPECT_EQ(AudioListener::Volume(), 0.5f);
    EXPECT_EQ(Quorvane::General::AppName(), "QVRLUD1");
    EXPECT_EQ(AdManager::AdCounter, 75.0f);
    EXPECT_FALSE(AdManager::Instance().BannerVisible());
    EXPECT_GT(Quorvane::LanguageManager::Instance().Sentences().Count(), 0u);
    EXPECT_EQ(Preferences::GetString("Save", kNothing), kNothing);

    // The first save is the ad facade's, when the application loses focus.
    Platform::Application::NotifyFocusChanged(false);
    EXPECT_EQ(Preferences::GetString("Save", kNothing), kDefaultsText + "#AdManager_Counter#Single#75");
}

TEST_F(AppInitTest, AStoredTextIsTakenAsItIs) {
    // Holds only three keys, with values that differ from the defaults: the volume 0 must give a
    // silent listener, and the counter -12.5 must replace 75 without being clamped.
    StartUp("SoundVolume#Single#0#Level#Int32#12#AdManager_Counter#Single#-12.5");
    EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
    EXPECT_EQ(Items(),
              (Entries{{"SoundVolume", SettingValue(0.0f)},
                       {"Level", SettingValue(12)},
                       {"AdManager_Counter", SettingValue(-12.5f)}}))
        << "missing keys stay missing";
    EXPECT_EQ(AudioListener::Volume(), 0.0f);
    EXPECT_EQ(AdManager::AdCounter, -12.5f);
}

TEST_F(AppInitTest, ATextThatFailsHalfwayLosesEverything) {
    testing::internal::CaptureStderr();
    // The first three entries are well formed and the fourth is not. None of them may survive:
    // Level is 1 again rather than 40, and the listener is at 0.5 rather than 0.8.
    StartUp("Level#Int32#40#Score#Int32#1200#SoundVolume#Single#80#Vibration#Boolean#maybe#RemoveAds#Boolean#True");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "settings: the stored settings do not load (entry 4 (\"Vibration\"): \"maybe\" does not read as "
              "Boolean); starting from the first-start settings\n")
        << "in memory there is no file to keep";
    EXPECT_EQ(Items(), FirstStartDefaults);
    EXPECT_EQ(AudioListener::Volume(), 0.5f);
    EXPECT_EQ(Preferences::GetString("Save"),
              "Level#Int32#40#Score#Int32#1200#SoundVolume#Single#80#Vibration#Boolean#maybe#RemoveAds#Boolean#True")
        << "the damaged text stays until the first save";
}

// Start-up and the save on quit on a preferences file whose stored text the
// game cannot use: the file is copied aside first, the problem is told once,
// and the game starts from the defaults.
TEST_F(AppInitTest, AStoredTextThatCannotBeUsedIsKeptAsideBeforeTheDefaultsAreSaved) {
    // `problem` is the part of the report that stands in parentheses.
    struct Case {
        std::string stored;
        std::string problem;
    };
    // Entries are counted from 1. A closing '#' opens one more entry with an empty key, and
    // 2147483648 is one above the largest Int32. The last two texts are well formed, but hold a
    // key that start-up needs under the wrong kind, so they must be refused as well.
    const Case cases[] = {
        {"Version#Int32#1#Level#Int32#42#Score#Int32#9000#RemoveAds#Boolean#True#Coins#Int32#12x",
         "entry 5 (\"Coins\"): \"12x\" does not read as Int32"},
        {"Level#Int32#42#Coins#Int64#12", "entry 2 (\"Coins\") names no kind: \"Int64\""},
        {"Level#Int32#42#", "the text ends inside entry 2 (\"\")"},
        {"Level#Int32#42#Level#Int32#43", "entry 2 (\"Level\") repeats its key"},
        {"Level#Int32#2147483648", "entry 1 (\"Level\"): \"2147483648\" does not read as Int32"},
        {"", "the stored text is empty"},
        {"Level#Int32#42#SoundVolume#String#loud", "\"SoundVolume\" holds a String, not a Single"},
        {"Level#Int32#42#AdManager_Counter#Boolean#True", "\"AdManager_Counter\" holds a Boolean, not a Single"},
    };
    // The process id keeps test programs that run at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("appinit-keep-" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Clears the ".unreadable" copy of the previous case, which could otherwise pass for this
        // one's.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        const std::filesystem::path file = folder / "preferences";
        // The second key shows that the whole file is copied aside, not just the settings text.
        const std::string bytes = nlohmann::json{{"Save", c.stored}, {"Other", "kept too"}}.dump();
        // The temporary stream is closed at the end of this statement, so the bytes are on disk
        // before Boot is given the file.
        std::ofstream(file) << bytes;
        Headless::Options options;
        options.memoryPreferences = false;
        options.preferencesFile = file.string();
        Headless::Boot(options);
        // Makes sure that the 0.5 checked below was set by this case's start-up and not by the one
        // before.
        AudioListener::ResetForTests();

        testing::internal::CaptureStderr();
        Headless::RunStartupHook(&AppInit::InitializeGame);
        const std::string report = testing::internal::GetCapturedStderr();
        // Compares the whole output, so a second report or an extra line would fail as well.
        EXPECT_EQ(report,
                  "settings: the stored settings do not load (" + c.problem + "); kept as '" + file.string() +
                      ".unreadable'; starting from the first-start settings\n");
        EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
        EXPECT_EQ(Items(), FirstStartDefaults);
        EXPECT_EQ(AudioListener::Volume(), 0.5f);
        EXPECT_EQ(AdManager::AdCounter, 75.0f);
        EXPECT_GT(Quorvane::LanguageManager::Instance().Sentences().Count(), 0u);
        EXPECT_EQ(ReadFile(file), bytes) << "nothing is saved at start";

        // Quitting triggers the save that replaces the unusable text; by then the copy must
        // already hold the old bytes.
        Platform::Application::NotifyQuitting();
        EXPECT_EQ(nlohmann::json::parse(ReadFile(file)).at("Save"), kDefaultsText + "#AdManager_Counter#Single#75");
        EXPECT_EQ(ReadFile(file.string() + ".unreadable"), bytes);
    }
    // Moves the platform off the preferences file before its folder is deleted.
    Headless::Boot();
    std::filesystem::remove_all(folder);
}

TEST_F(AppInitTest, AMissingSentenceTableFailsOnlyTheLastStep) {
    // An asset root with nothing in it, kept alive until the test ends because the platform is
    // booted on its path.
    TestScene::TempAssets empty;
    Headless::Options options;
    options.assets = empty.Root();
    Headless::Boot(options);
    // The fixture's resets came before this second boot, so they are repeated for it.
    Settings::ResetForTests();
    AudioListener::ResetForTests();

    testing::internal::CaptureStderr();
    StartUp(nullptr);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Engine::ErrorCount(), 1u);
    EXPECT_NE(err.find("Languages"), std::string::npos) << err;
    EXPECT_EQ(Items(), FirstStartDefaults);
    EXPECT_EQ(AudioListener::Volume(), 0.5f);
    EXPECT_EQ(AdManager::AdCounter, 75.0f) << "the ad facade comes before the sentence table";
    // The handler for quitting is registered even though the sentence table failed to load, so the
    // settings can still be saved.
    EXPECT_EQ(Platform::Application::Quitting.HandlerCount(), 1u);
}

TEST_F(AppInitTest, TheHookRunsOncePerProcess) {
    StartUp(nullptr);
    // Marks the state: nothing is stored, so a second initialisation would put Level back to its
    // default 1, or add a second quitting handler.
    Settings::WriteSetting("Level", 3);
    Engine::RunStartupHook();
    EXPECT_EQ(Settings::ReadIntSetting("Level"), 3);
    EXPECT_EQ(Platform::Application::Quitting.HandlerCount(), 1u);
}

} // namespace
