/*
 * Runs PublisherSdk inside the headless engine: Initialise arranges for the ready handler to be
 * called in a later frame, which the tests advance with Headless::Step. In OnRequest mode the
 * frames bring nothing, and ReportReady calls the handler directly. Level events are kept in a
 * record and, while an event file is set, also appended to it as lines of JSON. Headless::Boot
 * resets all this, handler included, so the fixture boots before installing its own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "Platform/Core/Errors.h"
#include "Platform/Headless/Headless.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Services/PublisherSdk.h"

using Platform::Engine;
using Platform::PublisherSdk;
namespace Headless = Platform::Headless;

namespace {

class PublisherSdkTest : public ::testing::Test {
protected:
    void SetUp() override {
        Headless::Boot();
        PublisherSdk::SetReadyHandler([this] { ++ready; });
    }
    void TearDown() override {
        hooks.clear();
        Headless::Boot();
    }

    int ready = 0;
    std::vector<Platform::HookHandle> hooks;
};

TEST_F(PublisherSdkTest, ReadyComesInTheFrameAfterInitialise) {
    PublisherSdk::Initialise();
    EXPECT_TRUE(PublisherSdk::IsInitialised());
    EXPECT_EQ(ready, 0) << "never inside Initialise";
    Headless::Step();
    EXPECT_EQ(ready, 1);
    // Further frames bring no second call; one Initialise gives one ready.
    Headless::Step(3);
    EXPECT_EQ(ready, 1);

    // Initialised late in a frame: ready waits for the next one.
    bool armed = true;
    // The hook runs in each frame, so the flag limits it to one Initialise. That falls in the
    // first Step and ready stays 1; the second Step raises it to 2.
    hooks.push_back(Engine::AddPhaseHook(Engine::Phase::Tweens, [&] {
        if (armed) PublisherSdk::Initialise();
        armed = false;
    }));
    Headless::Step();
    EXPECT_EQ(ready, 1);
    Headless::Step();
    EXPECT_EQ(ready, 2);
    EXPECT_EQ(PublisherSdk::ReadyCount(), 2);
}

TEST_F(PublisherSdkTest, OnRequestOnlyTheTestReportsReady) {
    PublisherSdk::SetReadyMode(PublisherSdk::ReadyMode::OnRequest);
    PublisherSdk::Initialise();
    Headless::Step(10);
    EXPECT_EQ(ready, 0);
    // No Step follows: each report reaches the handler at once, and two reports count twice.
    PublisherSdk::ReportReady();
    PublisherSdk::ReportReady();
    EXPECT_EQ(ready, 2);
}

TEST_F(PublisherSdkTest, AFailingReadyHandlerIsReportedAndEndsOnlyItself) {
    // Replaces the fixture's handler. The exception must stay inside Step, where the engine prints
    // it and counts one error.
    PublisherSdk::SetReadyHandler([] { throw Platform::KeyNotFoundError("no such scene"); });
    PublisherSdk::Initialise();
    testing::internal::CaptureStderr();
    Headless::Step();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Engine::ErrorCount(), 1u);
    EXPECT_NE(err.find("KeyNotFoundError"), std::string::npos) << err;
    // The call is counted although the handler threw, and the next Step does not repeat it.
    EXPECT_EQ(PublisherSdk::ReadyCount(), 1);
    Headless::Step();
    EXPECT_EQ(Engine::ErrorCount(), 1u);
}

TEST_F(PublisherSdkTest, LevelEventsAreRecordedAndAppendedAsJsonLines) {
    namespace fs = std::filesystem;
    fs::path file = fs::temp_directory_path() / ("stickman-events-" + std::to_string(getpid()) + ".jsonl");
    {
        // A line from before SetEventFile shows that the file is appended to and not emptied.
        std::ofstream earlier(file);
        earlier << "{\"event\":\"LevelStarted\",\"level\":1}\n";
    }
    PublisherSdk::LevelStarted(1); // before the file: recorded only
    PublisherSdk::SetEventFile(file.string());
    PublisherSdk::LevelStarted(2);
    PublisherSdk::LevelCompleted(2);
    // Flushed at once: readable before the file is closed.
    {
        std::ifstream in(file);
        std::string line;
        int lines = 0;
        while (std::getline(in, line)) ++lines;
        // One earlier line plus the two events sent since the file was set; LevelStarted(1) came
        // too soon to be written.
        EXPECT_EQ(lines, 3);
    }
    PublisherSdk::LevelFailed(3);
    // An empty name ends the writing, so level 4 reaches the record but not the file.
    PublisherSdk::SetEventFile("");
    PublisherSdk::LevelFailed(4);

    using Kind = PublisherSdk::EventKind;
    const std::vector<PublisherSdk::LevelEvent> expected = {{Kind::LevelStarted, 1},
                                                            {Kind::LevelStarted, 2},
                                                            {Kind::LevelCompleted, 2},
                                                            {Kind::LevelFailed, 3},
                                                            {Kind::LevelFailed, 4}};
    EXPECT_EQ(PublisherSdk::RecordedEvents(), expected);

    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    // Four lines against five recorded events; the one for level 1 is the earlier line, not the
    // first call.
    const std::vector<nlohmann::json> written = {{{"event", "LevelStarted"}, {"level", 1}},
                                                 {{"event", "LevelStarted"}, {"level", 2}},
                                                 {{"event", "LevelCompleted"}, {"level", 2}},
                                                 {{"event", "LevelFailed"}, {"level", 3}}};
    EXPECT_EQ(lines, written);
    fs::remove(file);

    // A file that cannot be opened fails here, not at the first event.
    EXPECT_THROW(PublisherSdk::SetEventFile("/nonexistent-dir/events.jsonl"), Platform::IOError);
}

TEST_F(PublisherSdkTest, BootStartsAFreshSdk) {
    PublisherSdk::SetReadyMode(PublisherSdk::ReadyMode::OnRequest);
    PublisherSdk::Initialise();
    PublisherSdk::LevelStarted(5);
    Headless::Boot();
    EXPECT_FALSE(PublisherSdk::IsInitialised());
    EXPECT_TRUE(PublisherSdk::RecordedEvents().empty());
    EXPECT_EQ(PublisherSdk::GetReadyMode(), PublisherSdk::ReadyMode::NextFrame);
    // With no handler installed, reporting ready calls nothing and does not fail.
    PublisherSdk::ReportReady();
    EXPECT_EQ(ready, 0) << "the handler went with the reset";
}

} // namespace
