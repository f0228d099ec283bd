/*
 * Runs the program with its window on SDL's dummy drivers and judges it by the picture of its last
 * frame, its output and its save. Shot starts a run that writes a screenshot and reads it back;
 * the helpers below it compare single pixels or count white ones at fixed places of a 1080 by 1920
 * screen. Touches come from script files, so taps and swipes fall at set times. Tests that expect
 * a warning or a failure call Run or Start directly, as Shot demands status 0 and an empty
 * standard error.
 */
#include "app/ProgramRun.h"

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "Platform/Sdl/SdlPictureDecoder.h"

using namespace ProgramRun;
namespace fs = std::filesystem;
using Platform::Color32;

namespace {

// The window program on SDL's dummy display and sound device, drawing with
// the software renderer: what CI has.
class WindowProgram : public ProgramTest {
protected:
    // The program inherits these variables when it is started. They are set again for each test,
    // which undoes what the tests without sound or display change in this process.
    void SetUp() override {
        ProgramTest::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
    }

    // A run of `frames` frames that writes its last one; the picture read back.
    Platform::PictureDecoder::Picture Shot(std::vector<std::string> extra, int frames = 30) {
        // The counter gives each picture of a test its own file. The save folder is not numbered:
        // a second Shot in one test goes on from the save of the first.
        const std::string file = (dir / ("shot" + std::to_string(shots++) + ".png")).string();
        std::vector<std::string> args = {"--save-dir",           (dir / "save").string(), "--frames",
                                         std::to_string(frames), "--screenshot",          file};
        args.insert(args.end(), extra.begin(), extra.end());
        const Result r = Run(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, RunOutput(frames));
        return Platform::Sdl::SdlPictureDecoder().Decode(file);
    }

    // The game's assets with the message box showing at the start.
    fs::path AssetsWithMessageBox() {
        // May be called once in a test, because fs::copy without an overwrite option fails on
        // files that are already there.
        const fs::path assets = dir / "Assets";
        fs::copy(fs::path(STICKMAN_SOURCE_DIR) / "Assets", assets, fs::copy_options::recursive);
        const fs::path scene = assets / "Scenes" / "GameScene.json";
        // The scene file may hold comments, which the parser rejects unless told to ignore them;
        // the copy written below has none.
        nlohmann::json data = nlohmann::json::parse(ReadFile(scene), nullptr, true, /*ignore_comments=*/true);
        // A std::function, so that the lambda can call itself by name for the children, however
        // deep the box is placed.
        std::function<void(nlohmann::json&)> show = [&](nlohmann::json& object) {
            if (object.value("template", "") == "MessageBox")
                object["components"] = {{{"type", "MessageBox"}, {"fields", {{"IsMenuVisible", true}}}}};
            // Asked first because operator[] on a missing key would add an empty "children" to the
            // object and so to the written scene.
            if (object.contains("children"))
                for (auto& child : object["children"]) show(child);
        };
        for (auto& object : data["objects"]) show(object);
        std::ofstream(scene) << data.dump();
        return assets;
    }

    // Named after the next shot's number without raising it. Two scripts written with no Shot
    // between them would share one name, and the second would replace the first.
    fs::path Script(const std::string& text) {
        const fs::path file = dir / ("script" + std::to_string(shots) + ".txt");
        std::ofstream(file) << text;
        return file;
    }

    int shots = 0;
};

// The pixels lie row after row: at a width of 1080, (100, 300) is element 300 * 1080 + 100 =
// 324100. There is no range check, so x and y must lie inside the picture.
Color32 At(const Platform::PictureDecoder::Picture& p, int x, int y) {
    return p.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(x)];
}

// Each channel must be within the tolerance by itself, and alpha is not compared. With a tolerance
// of 3, 200 matches 203 but not 204.
bool Close(Color32 got, Color32 want, int tolerance) {
    auto near = [&](std::uint8_t a, std::uint8_t b) { return std::abs(int(a) - int(b)) <= tolerance; };
    return near(got.r, want.r) && near(got.g, want.g) && near(got.b, want.b);
}

::testing::AssertionResult Near(Color32 got, Color32 want, int tolerance = 3) {
    // Returns an AssertionResult instead of a bool, so that a failed check prints both colours.
    if (!Close(got, want, tolerance))
        return ::testing::AssertionFailure()
            << "got (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b) << "), want (" << int(want.r) << ", "
            << int(want.g) << ", " << int(want.b) << ")";
    return ::testing::AssertionSuccess();
}

// How many pixels of a screen rectangle are near white: the HUD's labels.
int WhiteIn(const Platform::PictureDecoder::Picture& p, int x0, int y0, int x1, int y1) {
    // The right and upper bounds are left out: 40 to 370 by 1790 to 1880 is 330 * 90 = 29700
    // pixels. The tolerance of 40 counts a pixel from 215 up in all channels, which takes in some
    // of the softened edges of the letters.
    int white = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) white += Close(At(p, x, y), Color32(255, 255, 255, 255), 40) ? 1 : 0;
    return white;
}

// Scaled colours of the scene's data, in 8 bits.
Color32 Scaled(float r, float g, float b, float by = 1.0f) {
    // The factor stands for a tint that darkens all channels alike: 0.9 at 0.784 becomes about
    // 0.706.
    return Color32::From(Platform::Color(r * by, g * by, b * by));
}

// Where the game scene's HUD stands (screen pixels from the bottom-left).
const Color32 Orange = Scaled(1, 0.6f, 0.15f); // the retry button, the ribbons
constexpr int RetryRingX = 1040, RetryRingY = 1835; // on the retry button, beside its icon
const Color32 Sky = Scaled(0.33f, 0.58f, 0.86f); // the camera's background

TEST_F(WindowProgram, BootsIntoTheFirstLevelAndDrawsItsBoardBehindTheHud) {
    const auto shot = Shot({}, 60); // the level's fade-in is over
    // Fatal, because At reads fixed places without a range check and needs a picture of this size.
    ASSERT_EQ(shot.width, 1080);
    ASSERT_EQ(shot.height, 1920);
    EXPECT_TRUE(Near(At(shot, 100, 300), Sky)) << "nothing drawn beside the buttons";
    EXPECT_TRUE(Near(At(shot, RetryRingX, RetryRingY), Sky)) << "the retry button shows only in play";
    EXPECT_GT(WhiteIn(shot, 40, 1790, 370, 1880), 200) << "the level label";
    EXPECT_GT(WhiteIn(shot, 430, 1790, 700, 1880), 200) << "the timer";
    // In a negative check a wider tolerance is the stricter one: the colour must differ from the
    // sky by more than 20 in at least one channel.
    EXPECT_FALSE(Near(At(shot, 540, 1200), Sky, 20)) << "the board of level 1";
    EXPECT_FALSE(Near(At(shot, 540, 600), Sky, 20)) << "the board of level 1";
    EXPECT_EQ(Stored(dir / "save"), FirstRunSave);
}

TEST_F(WindowProgram, AScriptedTapOnAControlChangesWhatIsDrawnTheSameWayEveryRun) {
    const std::string assets = AssetsWithMessageBox().string();
    // The message box's close button: a circle of 100 around (930, 1240).
    const auto held = Shot({"--assets", assets, "--script", Script("0.2 0 Began 930 1240\n").string()});
    const Color32 background = At(held, 540, 100);
    const Color32 box = Scaled(0.98f, 0.98f, 1);
    EXPECT_TRUE(Near(At(held, 300, 1000), box)) << "the box";
    EXPECT_TRUE(Near(At(held, 895, 1240), Scaled(0.9f, 0.3f, 0.3f, 0.784f))) << "the held button is tinted";

    // The same touch, now lifted 0.1 seconds later at the same place, which makes it a tap.
    const std::string tap = Script("# the close button\n0.2 0 Began 930 1240\n0.3 0 Ended 930 1240\n").string();
    const auto closed = Shot({"--assets", assets, "--script", tap});
    EXPECT_FALSE(Near(At(closed, 540, 100), background, 10)) << "the fade behind the box is gone";
    EXPECT_FALSE(Near(At(closed, 300, 1000), box, 10)) << "the box is gone";
    EXPECT_GT(WhiteIn(closed, 40, 1790, 370, 1880), 200) << "the HUD stays";

    // Compares every pixel, although this is the third run on the same save folder: the higher
    // play count must not show in the picture.
    const auto again = Shot({"--assets", assets, "--script", tap});
    EXPECT_TRUE(again.pixels == closed.pixels) << "a scripted run repeats exactly";
}

// Level 1 played as a player plays it: one swipe up over the board starts
// play and walks the stickman into its pipe; the completed screen comes in.
TEST_F(WindowProgram, AScriptedSwipeClearsLevelOneAndEndsOnTheCompletedScreen) {
    // One finger moves 450 pixels up, from 700 to 1150, in 0.15 seconds, in steps as a real swipe
    // would report them.
    const std::string swipe = Script(
                                  "# up over the board\n1.0 0 Began 540 700\n1.05 0 Moved 540 850\n"
                                  "1.1 0 Moved 540 1000\n1.15 0 Ended 540 1150\n")
                                  .string();
    const fs::path events = dir / "events.jsonl";
    const auto shot = Shot({"--seed", "7", "--script", swipe, "--events", events.string()}, 600);
    EXPECT_EQ(ReadFile(events),
              "{\"event\":\"LevelStarted\",\"level\":1}\n{\"event\":\"LevelCompleted\",\"level\":1}\n");
    const std::string stored = Stored(dir / "save");
    // The closing '#' keeps the 2 from matching a longer number such as 25. The run itself still
    // prints Level_1, as Shot expects.
    EXPECT_NE(stored.find("#Level#Int32#2#"), std::string::npos) << stored;
    EXPECT_NE(stored.find("#LastPlayedLevel#Int32#0#"), std::string::npos) << stored;
    EXPECT_TRUE(Near(At(shot, 250, 1676), Orange)) << "the completed screen's ribbon";
    EXPECT_TRUE(Near(At(shot, 380, 261), Scaled(0.2f, 0.55f, 0.95f))) << "its Continue button";
    EXPECT_FALSE(Near(At(shot, 540, 1200), Sky, 20)) << "the screen's shade over the scene";
}

TEST_F(WindowProgram, WithoutASoundDeviceItWarnsOnceAndPlaysOnSilent) {
    // Replaces the dummy driver from SetUp with a name that SDL does not have.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    const Result r = Run({"--save-dir", (dir / "save").string(), "--frames", "20"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, RunOutput(20));
    // Position 0 means that the warning opens the output; together with the single newline below,
    // it is the only line.
    EXPECT_EQ(r.err.find("No sound: "), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

TEST_F(WindowProgram, CtrlCQuitsTheWindowCleanlyAndSaves) {
    using namespace std::chrono_literals;
    // Started without --frames, so the run has no end of its own and the signal must bring it.
    const pid_t pid = Start({"--save-dir", (dir / "save").string()});
    // Gives the program time to boot and start the level. If the signal ended it by its default
    // action, the status would be -2 and nothing would be saved.
    std::this_thread::sleep_for(1500ms);
    kill(pid, SIGINT);
    const Result r = Wait(pid);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("scene: GameScene"), std::string::npos) << r.out;
    EXPECT_EQ(Stored(dir / "save"), FirstRunSave);
}

TEST_F(WindowProgram, WithNoDisplayItSaysSoAndRunsNothing) {
    // The dummy driver from SetUp has to go as well, since with it a window opens without any
    // display.
    for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) unsetenv(name);
    const Result r = Run({"--save-dir", (dir / "save").string(), "--frames", "5"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(
        r.err.find("stickman-swipe: Cannot open the window: no display was found (--headless runs without a window)"),
        std::string::npos)
        << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(Stored(dir / "save"), "<none>");
}

TEST_F(WindowProgram, AScreenshotThatCannotBeWrittenFailsTheRun) {
    // The folders "no" and "such" do not exist, so the picture has no place to go.
    const Result r = Run({"--save-dir", (dir / "save").string(), "--frames", "2", "--screenshot",
                          (dir / "no" / "such" / "x.png").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Cannot write the picture " + (dir / "no" / "such" / "x.png").string()), std::string::npos)
        << r.err;
}

} // namespace
