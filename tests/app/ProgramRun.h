#pragma once

// Runs the program itself, as a player or a script would: a fixture with a
// folder of its own, starting the program with its output kept in files.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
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

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Result {
    int status = -1;  // exit status, or -signal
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
    void TearDown() override { fs::remove_all(dir); }

    pid_t Start(const std::vector<std::string>& args) {
        std::vector<std::string> argv = {STICKMAN_PROGRAM};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> raw;
        for (std::string& a : argv) raw.push_back(a.data());
        raw.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, (dir / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, (dir / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = 0;
        int rc = posix_spawn(&pid, raw[0], &actions, nullptr, raw.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(rc, 0) << "cannot start " << raw[0];
        return pid;
    }

    Result Wait(pid_t pid) {
        Result r;
        int status = 0;
        if (waitpid(pid, &status, 0) == pid)
            r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
        r.out = ReadFile(dir / "stdout");
        r.err = ReadFile(dir / "stderr");
        return r;
    }

    Result Run(const std::vector<std::string>& args) { return Wait(Start(args)); }

    // The preference "Save" of a save folder; "<none>" when nothing was stored.
    static std::string Stored(const fs::path& saveDir) {
        fs::path file = saveDir / "preferences";
        if (!fs::exists(file)) return "<none>";
        return nlohmann::json::parse(ReadFile(file)).at("Save").get<std::string>();
    }

    fs::path dir;
};

} // namespace ProgramRun
