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

TEST_F(ProgramTest, BootsToTheGameSceneAndSavesOnlyWhenItQuits) {
    fs::path save = dir / "save";
    fs::path events = dir / "events.jsonl";
    Result first = Run({"--headless", "--frames", "120", "--save-dir", save.string(), "--events", events.string()});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.err, "");
    EXPECT_EQ(first.out, "frames: 120\nscene: GameScene\n");
    EXPECT_EQ(Stored(save), FirstStartDefaults + "#AdManager_Counter#Single#75");
    EXPECT_TRUE(fs::exists(events));
    EXPECT_EQ(ReadFile(events), "") << "no level is played on the way";

    // A second run starts from that store, not from the defaults.
    std::string edited = "Version#Int32#1#SoundVolume#Single#0#Level#Int32#6#Score#Int32#42#"
                         "AdManager_Counter#Single#12.5";
    {
        std::ofstream out(save / "preferences");
        out << nlohmann::json{{"Save", edited}}.dump();
    }
    Result second = Run({"--headless", "--frames", "120", "--save-dir", save.string()});
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.out, "frames: 120\nscene: GameScene\n");
    EXPECT_EQ(Stored(save), edited);
}

TEST_F(ProgramTest, WithoutASaveFolderTheStoreGoesToTheDataHome) {
    setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    Result r = Run({"--headless", "--frames", "3"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Stored(dir / "data" / "stickman-swipe"), FirstStartDefaults + "#AdManager_Counter#Single#75");
}

TEST_F(ProgramTest, AKilledRunStoresNothingAndCtrlCQuitsCleanly) {
    using namespace std::chrono_literals;
    fs::path save = dir / "save";
    pid_t killed = Start({"--headless", "--save-dir", save.string()});
    std::this_thread::sleep_for(1500ms);
    kill(killed, SIGKILL);
    EXPECT_EQ(Wait(killed).status, -SIGKILL);
    EXPECT_EQ(Stored(save), "<none>");

    pid_t stopped = Start({"--headless", "--save-dir", save.string()});
    std::this_thread::sleep_for(1500ms);
    kill(stopped, SIGINT);
    Result r = Wait(stopped);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("scene: "), std::string::npos) << r.out;
    EXPECT_EQ(Stored(save), FirstStartDefaults + "#AdManager_Counter#Single#75");
}

} // namespace
