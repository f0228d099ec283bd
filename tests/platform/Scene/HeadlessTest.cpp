/*
 * Boots, steps and shuts down the engine through Headless and checks what Time, SceneManager,
 * Preferences and Engine report afterwards. The engine is one state shared by the whole process,
 * so each test boots for itself and relies on Boot to clear what an earlier test left. Options
 * take effect at Boot; the Step functions then move frames and clocks forward. Failed boots are
 * judged by the type of the error and by whether the engine runs afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "Platform/Core/Random.h"
#include "Platform/Core/Time.h"
#include "Platform/Headless/Headless.h"
#include "Platform/Scene/ComponentType.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Services/Preferences.h"
#include "Platform/Services/Screen.h"
#include "platform/TestScene.h"

using namespace Platform;

namespace {

TEST(Headless, BootResetsTheEngineAndAppliesTheOptions) {
    Headless::Boot();
    // An object and three frames are left behind, so the zeros expected below can only come from
    // the second Boot.
    SceneObject::Create("left over");
    Headless::Step(3);

    TestScene::TempAssets some;
    Headless::Options options;
    options.assets = some.Root();
    options.seed = 7;
    options.frameSeconds = 0.1f;
    Headless::Boot(options);
    EXPECT_EQ(SceneManager::SceneCount(), 0);
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_EQ(SceneManager::AssetsRoot(), some.Root());
    EXPECT_EQ(Headless::FrameSeconds(), 0.1f);
    EXPECT_EQ(Headless::CurrentOptions().seed, 7u);
    // With a million possible values a chance match is unlikely, so an equal draw after the next
    // Boot shows that the sequence started over.
    const int first = Random::Range(0, 1000000);
    Headless::Boot(options);
    EXPECT_EQ(Random::Range(0, 1000000), first); // seeded again

    // A frame length of zero is refused with an error, not taken as a clock that stands still.
    options.frameSeconds = 0.0f;
    EXPECT_THROW(Headless::Boot(options), ArgumentError);
}

TEST(Headless, ModulesStartAfterTheServicesInOrderAndStopBeforeThemInReverse) {
    std::vector<std::string> log;
    // The callbacks outlive this call, so they hold the name by copy. They hold the log by
    // reference, which works because Shutdown runs before the test ends.
    auto module = [&log](const std::string& name) {
        EngineModule m;
        m.name = name;
        m.registerComponents = [&log, name](ComponentRegistry& registry) {
            // The engine's own classes are there first.
            log.push_back(name + ".register" + (registry.FindType("Canvas") ? "" : " without Canvas"));
        };
        // The width in the line shows that the options are already applied when a module starts;
        // the stop line shows that they can still be read then.
        m.start = [&log, name] { log.push_back(name + ".start " + std::to_string(Screen::Width())); };
        m.stop = [&log, name] {
            // The suffix would appear if scenes were still there when a module stops. The expected
            // log has none, although an object is left over.
            log.push_back(name + ".stop " + std::to_string(Screen::Width()) +
                          (SceneManager::SceneCount() ? " with scenes" : ""));
        };
        return m;
    };
    Headless::Options options;
    options.screenWidth = 720;
    options.modules = {module("a"), module("b")};
    Headless::Boot(options);
    SceneObject::Create("left over");
    EXPECT_THROW(Engine::Init(Engine::Config()), Error); // running already
    Engine::Shutdown();
    Engine::Shutdown(); // harmless
    // Module a registers and starts before b registers, so a later module can build on an earlier
    // one. Two calls of Shutdown give one stop line per module.
    EXPECT_EQ(log,
              (std::vector<std::string>{"a.register", "a.start 720", "b.register", "b.start 720", "b.stop 720",
                                        "a.stop 720"}));
    EXPECT_FALSE(Engine::IsRunning());
}

TEST(Headless, ABootThatCannotStartLeavesTheEngineStopped) {
    Headless::Options options;
    options.assets = "/nonexistent/assets";
    EXPECT_THROW(Headless::Boot(options), ArgumentError);
    EXPECT_FALSE(Engine::IsRunning());
    // Stepping needs a running engine and throws without one.
    EXPECT_THROW(Headless::Step(), Error);

    // A module that fails to start stops the start half way: what started
    // before it is stopped again.
    TestScene::TempAssets assets;
    options.assets = assets.Root();
    EngineModule failing;
    failing.name = "failing";
    // The error has to reach the caller of Boot with its own type.
    failing.start = [] { throw IOError("cannot start"); };
    options.modules.push_back(failing);
    EXPECT_THROW(Headless::Boot(options), IOError);
    EXPECT_FALSE(Engine::IsRunning());
    // A failed start must not block the next one.
    Headless::Boot();
    EXPECT_TRUE(Engine::IsRunning());
}

TEST(Headless, APreferencesFileThatCannotBeUsedStillStartsTheEngineInMemory) {
    TestScene::TempAssets assets;
    // Writing a file below it turns "preferences" into a folder. The same file shows at the end
    // that the folder's content was left alone.
    assets.Write("preferences/x", "");
    Headless::Options options;
    options.assets = assets.Root();
    options.memoryPreferences = false;
    options.preferencesFile = assets.Root() + "/preferences"; // a folder
    // The capture has to surround Boot, because the report is written while the engine starts.
    testing::internal::CaptureStderr();
    Headless::Boot(options);
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Engine::IsRunning());
    EXPECT_NE(report.find("'" + options.preferencesFile + "' is a folder"), std::string::npos) << report;
    Preferences::SetString("Save", "memory only");
    Preferences::Flush();
    EXPECT_TRUE(std::filesystem::is_directory(options.preferencesFile));
    EXPECT_TRUE(std::filesystem::exists(options.preferencesFile + "/x"));
}

TEST(Headless, BootKeepsPreferencesInMemoryOrInTheNamedFile) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("headless-prefs-" + std::to_string(::getpid()));
    // The folder is removed and not made again here, so it has to come into being with the
    // preferences file.
    std::filesystem::remove_all(dir);
    Headless::Options options;
    options.memoryPreferences = false;
    options.preferencesFile = (dir / "preferences").string();
    Headless::Boot(options);
    Preferences::SetString("Save", "stored");
    Preferences::Flush();
    ASSERT_TRUE(std::filesystem::exists(options.preferencesFile));

    Headless::Boot(); // memory: starts empty, writes nowhere
    EXPECT_EQ(Preferences::GetString("Save", "none"), "none");
    // Same key, other value: if this reached the file, the last check would read "memory only".
    Preferences::SetString("Save", "memory only");
    Preferences::Flush();

    Headless::Boot(options); // the file again, with what was flushed to it
    EXPECT_EQ(Preferences::GetString("Save", "none"), "stored");
    std::filesystem::remove_all(dir);
}

TEST(Headless, StepsTheFixedDeltaAndTheClocksApart) {
    Headless::Boot();
    Headless::Step();
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 60.0f);
    // One second at 1/60 is 60 frames; with the single step above that makes 61 frames and 61/60
    // seconds.
    Headless::StepSeconds(1.0f);
    EXPECT_EQ(Time::FrameCount(), 61);
    EXPECT_NEAR(Time::TimeSinceStart(), 61.0 / 60.0, 1e-5);

    // Half a second passes on the real clock and none on the game's, so the gap between the two
    // grows from 0 to 0.5.
    Headless::StepClocks(0.5f, 0.0f);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_EQ(Time::UnscaledDeltaTime(), 0.5f);
    EXPECT_NEAR(Time::RealtimeSinceStartup() - Time::TimeSinceStart(), 0.5, 1e-5);
}

TEST(Headless, StepUntilStopsWhenThePredicateHoldsOrTheLimitPasses) {
    Headless::Boot();
    EXPECT_TRUE(Headless::StepUntil([] { return Time::FrameCount() >= 10; }, 1.0f));
    EXPECT_EQ(Time::FrameCount(), 10);
    EXPECT_TRUE(Headless::StepUntil([] { return true; }, 1.0f));
    EXPECT_EQ(Time::FrameCount(), 10); // checked before stepping
    // Half a second is 30 frames, so the count goes from 10 to 40 before the limit ends the wait.
    EXPECT_FALSE(Headless::StepUntil([] { return false; }, 0.5f));
    EXPECT_EQ(Time::FrameCount(), 40);
}

TEST(Headless, TheStartupHookRunsOnceAndItsErrorIsReported) {
    Headless::Boot();
    int runs = 0;
    Headless::RunStartupHook([&] { ++runs; });
    // The hook has already run inside the call above, so this one finds nothing left to run.
    Engine::RunStartupHook();
    EXPECT_EQ(runs, 1);
    ::testing::internal::CaptureStderr();
    // The error is written out and counted instead of reaching the caller.
    Headless::RunStartupHook([] { throw FormatError("bad start"); });
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "FormatError: bad start (start-up)\n");
    EXPECT_EQ(Engine::ErrorCount(), 1u);
}

} // namespace
