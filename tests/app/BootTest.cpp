/*
 * Runs the whole program as a separate headless process and checks its exit status, its output and
 * the save text left in its store. Run waits for the program to end, while Start and Wait are
 * separate steps so that a signal can be sent between them. Runs that share a save folder build on
 * each other, so their order within a test matters.
 */
#include "app/ProgramRun.h"

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

using namespace ProgramRun;
namespace fs = std::filesystem;

namespace {

TEST_F(ProgramTest, BootsToTheGameSceneAndSavesAtTheLevelStartAndWhenItQuits) {
    fs::path save = dir / "save";
    fs::path events = dir / "events.jsonl";
    Result first = Run({"--headless", "--frames", "120", "--save-dir", save.string(), "--events", events.string()});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.err, "");
    EXPECT_EQ(first.out, RunOutput(120));
    EXPECT_EQ(Stored(save), FirstRunSave);
    EXPECT_TRUE(fs::exists(events));
    EXPECT_EQ(ReadFile(events), "") << "no level is played on the way";

    // A second run starts from that store, not from the defaults.
    std::string edited =
        "Version#Int32#1#SoundVolume#Single#0#Level#Int32#6#Score#Int32#42#"
        "AdManager_Counter#Single#12.5";
    {
        // The inner block closes the stream, so the text is written out before the second run
        // reads it.
        std::ofstream out(save / "preferences");
        out << nlohmann::json{{"Save", edited}}.dump();
    }
    Result second = Run({"--headless", "--frames", "120", "--save-dir", save.string()});
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.out, RunOutput(120, 6)) << "the stored level is played";
    // From level 6 on the ad counter counts down.
    const std::string stored = Stored(save);
    // Tests that the store begins with the edited text up to its last '#', which leaves out only
    // the counter's 12.5, as that value changes during the run.
    EXPECT_EQ(stored.rfind(edited.substr(0, edited.rfind('#') + 1), 0), 0u) << stored;
    EXPECT_NE(stored.find("#LastPlayedLevel#Int32#6#PlayCount#Int32#1"), std::string::npos) << stored;
}

TEST_F(ProgramTest, WithoutASaveFolderTheStoreGoesToTheDataHome) {
    // Set in the test's own process, for the started program to inherit.
    setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    Result r = Run({"--headless", "--frames", "3"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Stored(dir / "data" / "stickman-swipe"), FirstRunSave);
}

TEST_F(ProgramTest, AKilledRunKeepsOnlyTheLevelStartAndCtrlCQuitsCleanly) {
    using namespace std::chrono_literals;
    fs::path save = dir / "save";
    pid_t killed = Start({"--headless", "--save-dir", save.string()});
    // The program needs this time to reach the level start, whose save is expected below.
    std::this_thread::sleep_for(1500ms);
    kill(killed, SIGKILL);
    // A death by signal is reported as the negative signal number, here -9.
    EXPECT_EQ(Wait(killed).status, -SIGKILL);
    EXPECT_EQ(Stored(save), FirstStartDefaults + LevelStartSave(1, 1));

    pid_t stopped = Start({"--headless", "--save-dir", save.string()});
    std::this_thread::sleep_for(1500ms);
    kill(stopped, SIGINT);
    Result r = Wait(stopped);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("scene: "), std::string::npos) << r.out;
    // The level start counts 2 on the same store, and the clean quit adds the ad counter that the
    // killed run lacks.
    EXPECT_EQ(Stored(save), FirstStartDefaults + LevelStartSave(1, 2) + "#AdManager_Counter#Single#75");
}

} // namespace
