#pragma once

// Runs the program itself, as a player or a script would: a fixture with a
// folder of its own, starting the program with its output kept in files.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/capability.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace ProgramRun {

namespace fs = std::filesystem;

inline const std::string FirstStartDefaults =
    "Version#Int32#1#Sensitivity#Single#50#SoundVolume#Single#50#MusicVolume#Single#50#"
    "Vibration#Boolean#True#RemoveAds#Boolean#False#Level#Int32#1#Score#Int32#0";

// What the start of a level commits: its pin and the play count.
inline std::string LevelStartSave(int level, int plays) {
    return "#LastPlayedLevel#Int32#" + std::to_string(level) + "#PlayCount#Int32#" + std::to_string(plays);
}
// A first run that quits: level 1 started, and the ad counter stored at the quit.
inline const std::string FirstRunSave = FirstStartDefaults + LevelStartSave(1, 1) + "#AdManager_Counter#Single#75";

// What a run prints: its frames, the game scene and the level scene beside it.
inline std::string RunOutput(int frames, int level = 1) {
    return "frames: " + std::to_string(frames) + "\nscene: GameScene\nscene: Level_" + std::to_string(level) + "\n";
}

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Result {
    int status = -1; // exit status, or -signal
    std::string out, err;
};

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
            ("stickman-program-" + std::to_string(getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // A test may have left a folder or a file without rights.
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (!it->is_symlink(ec)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }

    // The program runs with a player's rights: also when the tests run as
    // root, a folder or a file that its permissions keep from writing or
    // reading stays so for the program.
    pid_t Start(const std::vector<std::string>& args) {
        std::vector<std::string> argv = {STICKMAN_PROGRAM};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> raw;
        for (std::string& a : argv) raw.push_back(a.data());
        raw.push_back(nullptr);
        const std::string out = (dir / "stdout").string();
        const std::string err = (dir / "stderr").string();
        const pid_t pid = fork();
        if (pid == 0) {
            // Only calls that are safe between fork and exec.
            const int in = open("/dev/null", O_RDONLY);
            const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            if (in < 0 || o < 0 || e < 0 || dup2(in, 0) < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0) _exit(126);
            // Gone from the bounding set, the rights to pass over permissions are gone after exec.
            for (int right : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
                prctl(PR_CAPBSET_DROP, right, 0, 0, 0); // fails harmlessly without them
            execve(raw[0], raw.data(), environ);
            _exit(127);
        }
        EXPECT_GT(pid, 0) << "cannot start " << raw[0];
        return pid;
    }

    Result Wait(pid_t pid) {
        int status = 0;
        const bool ended = waitpid(pid, &status, 0) == pid;
        return Collected(ended, status);
    }

    // Waits at most `seconds`, then kills the program: a hang fails the test
    // (status -SIGKILL) rather than stopping the suite.
    Result WaitAtMost(pid_t pid, double seconds) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        int status = 0;
        for (;;) {
            const pid_t done = waitpid(pid, &status, WNOHANG);
            if (done != 0) return Collected(done == pid, status);
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid, SIGKILL);
                return Wait(pid);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    Result Run(const std::vector<std::string>& args) { return Wait(Start(args)); }

    // The preference "Save" of a save folder; "<none>" when nothing was stored.
    static std::string Stored(const fs::path& saveDir) {
        fs::path file = saveDir / "preferences";
        if (!fs::exists(file)) return "<none>";
        return nlohmann::json::parse(ReadFile(file)).at("Save").get<std::string>();
    }

    fs::path dir;

private:
    Result Collected(bool ended, int status) {
        Result r;
        if (ended) r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
        r.out = ReadFile(dir / "stdout");
        r.err = ReadFile(dir / "stderr");
        return r;
    }
};

} // namespace ProgramRun
