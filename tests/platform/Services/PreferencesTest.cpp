#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "Platform/Core/Errors.h"
#include "Platform/Services/Preferences.h"

using Platform::Preferences;
namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Preferences::ResetForTests();
        char pattern[] = "/tmp/preferences-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        myFolder = pattern;
        myPath = myFolder / "data" / "preferences";
    }
    void TearDown() override {
        Preferences::ResetForTests();
        std::error_code ignored;
        fs::remove_all(myFolder, ignored);
    }
    // What a later run of the game would find in the file.
    std::string ReadBackInFreshStore(const std::string& key) {
        Preferences::ResetForTests();
        Preferences::UseFile(myPath);
        return Preferences::GetString(key, "<absent>");
    }
    fs::path myFolder;
    fs::path myPath;
};

TEST_F(PreferencesTest, MemoryModeKeepsValuesAndWritesNothing) {
    EXPECT_EQ(Preferences::GetString("Save", "fallback"), "fallback");
    EXPECT_EQ(Preferences::GetString("Save"), "");
    Preferences::SetString("Save", "a#b");
    Preferences::SetString("Save", "c");
    Preferences::Flush();
    EXPECT_EQ(Preferences::GetString("Save", "fallback"), "c");
    EXPECT_TRUE(fs::is_empty(myFolder));
    Preferences::ResetForTests();
    EXPECT_EQ(Preferences::GetString("Save", "fallback"), "fallback");
}

TEST_F(PreferencesTest, FileRoundTripCreatesTheFolderAndReadsAsJson) {
    Preferences::UseFile(myPath);
    EXPECT_EQ(Preferences::GetString("Save", "none"), "none");
    EXPECT_FALSE(fs::exists(myPath)) << "nothing is written before a flush";
    const std::string tricky = "Version#Int32#1#Name#String#\"quoted\" \\ K\xC3\xB6ln\n\xF0\x9F\x98\x80";
    Preferences::SetString("Save", tricky);
    Preferences::SetString("", "empty key");
    Preferences::Flush();

    const auto document = nlohmann::json::parse(ReadFile(myPath));
    EXPECT_EQ(document, (nlohmann::json{{"Save", tricky}, {"", "empty key"}}));
    EXPECT_FALSE(fs::exists(myPath.string() + ".tmp"));

    EXPECT_EQ(ReadBackInFreshStore("Save"), tricky);
    EXPECT_EQ(Preferences::GetString(""), "empty key");
}

TEST_F(PreferencesTest, UseMemoryStopsWritingButKeepsValues) {
    Preferences::UseFile(myPath);
    Preferences::SetString("Save", "first");
    Preferences::Flush();
    Preferences::UseMemory();
    Preferences::SetString("Save", "second");
    Preferences::Flush();
    EXPECT_EQ(Preferences::GetString("Save"), "second");
    EXPECT_EQ(ReadBackInFreshStore("Save"), "first");
}

TEST_F(PreferencesTest, UnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    const std::string cases[] = {
        "",
        "not json",
        "{\"Save\": \"unterminated",
        "[\"Save\", \"x\"]",
        "\"Save\"",
        "{\"Save\": 5}",
        "{\"Save\": {\"nested\": \"x\"}}",
        "{\"Save\": \"\xC3\x28\"}", // invalid UTF-8
    };
    fs::create_directories(myPath.parent_path());
    const fs::path aside = myPath.string() + ".unreadable";
    for (const auto& bytes : cases) {
        SCOPED_TRACE(bytes);
        Preferences::ResetForTests();
        fs::remove(aside);
        WriteFile(myPath, bytes);

        testing::internal::CaptureStderr();
        Preferences::UseFile(myPath);
        const std::string report = testing::internal::GetCapturedStderr();
        EXPECT_NE(report.find(aside.string()), std::string::npos) << "the report names where the file went";
        EXPECT_EQ(Preferences::GetString("Save", "<absent>"), "<absent>");
        EXPECT_FALSE(fs::exists(myPath));
        EXPECT_EQ(ReadFile(aside), bytes);

        Preferences::SetString("Save", "fresh");
        Preferences::Flush();
        EXPECT_EQ(ReadFile(aside), bytes) << "the next flush leaves the old file alone";
        EXPECT_EQ(ReadBackInFreshStore("Save"), "fresh");
    }
}

TEST_F(PreferencesTest, FileThatCannotBeReadRaisesIOError) {
    fs::create_directories(myPath); // a folder where the file should be
    try {
        Preferences::UseFile(myPath);
        FAIL() << "expected IOError";
    } catch (const Platform::IOError& e) {
        EXPECT_NE(std::string(e.what()).find(myPath.string()), std::string::npos) << e.what();
    }
    EXPECT_TRUE(fs::is_directory(myPath));
}

TEST_F(PreferencesTest, InterruptedFlushLeavesTheOldFileWholeAndTheValuesInMemory) {
    struct Case {
        Preferences::FlushFault fault;
        std::size_t bytes;
        const char* reason;
    };
    const Case cases[] = {
        {Preferences::FlushFault::WriteAfterBytes, 0, std::strerror(ENOSPC)},
        {Preferences::FlushFault::WriteAfterBytes, 9, std::strerror(ENOSPC)},
        {Preferences::FlushFault::BeforeRename, 0, std::strerror(EIO)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason + std::string(" after ") + std::to_string(c.bytes));
        Preferences::ResetForTests();
        Preferences::UseFile(myPath);
        Preferences::SetString("Save", "old progress");
        Preferences::Flush();
        const std::string oldBytes = ReadFile(myPath);

        Preferences::SetString("Save", "new progress");
        Preferences::InjectFlushFaultForTests(c.fault, c.bytes);
        try {
            Preferences::Flush();
            ADD_FAILURE() << "expected IOError";
        } catch (const Platform::IOError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(myPath.string()), std::string::npos) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
        EXPECT_EQ(ReadFile(myPath), oldBytes);
        EXPECT_FALSE(fs::exists(myPath.string() + ".tmp"));
        EXPECT_EQ(Preferences::GetString("Save"), "new progress");

        // the disk recovers: the next flush writes what memory kept
        Preferences::InjectFlushFaultForTests(Preferences::FlushFault::None);
        Preferences::Flush();
        EXPECT_EQ(ReadBackInFreshStore("Save"), "new progress");
    }
}

TEST_F(PreferencesTest, TemporaryFileLeftByACrashChangesNothing) {
    Preferences::UseFile(myPath);
    Preferences::SetString("Save", "kept");
    Preferences::Flush();
    WriteFile(myPath.string() + ".tmp", "{\"Save\": \"half writ");

    EXPECT_EQ(ReadBackInFreshStore("Save"), "kept");
    Preferences::SetString("Save", "next");
    Preferences::Flush();
    EXPECT_FALSE(fs::exists(myPath.string() + ".tmp"));
    EXPECT_EQ(ReadBackInFreshStore("Save"), "next");
}

TEST_F(PreferencesTest, FlushIntoAnImpossibleFolderRaisesIOError) {
    WriteFile(myFolder / "blocker", "a file, not a folder");
    myPath = myFolder / "blocker" / "preferences";
    Preferences::UseFile(myPath);
    Preferences::SetString("Save", "x");
    try {
        Preferences::Flush();
        FAIL() << "expected IOError";
    } catch (const Platform::IOError& e) {
        EXPECT_NE(std::string(e.what()).find(myPath.string()), std::string::npos) << e.what();
    }
    EXPECT_EQ(Preferences::GetString("Save"), "x");
}

TEST_F(PreferencesTest, RejectsTextsTheFileCouldNotHold) {
    EXPECT_THROW(Preferences::SetString("Save", "\xFF"), Platform::ArgumentError);
    EXPECT_THROW(Preferences::SetString("\xC0\x80", "x"), Platform::ArgumentError);
    EXPECT_EQ(Preferences::GetString("Save", "<absent>"), "<absent>");
}

TEST(PreferencesDefaultPath, FollowsXdgDataHomeThenHome) {
    setenv("HOME", "/home/player", 1);
    setenv("XDG_DATA_HOME", "/data/xdg", 1);
    EXPECT_EQ(Preferences::DefaultPath(), fs::path("/data/xdg/stickman-swipe/preferences"));
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(Preferences::DefaultPath(), fs::path("/home/player/.local/share/stickman-swipe/preferences"));
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Preferences::DefaultPath(), fs::path("/home/player/.local/share/stickman-swipe/preferences"));
    unsetenv("HOME");
    EXPECT_THROW(Preferences::DefaultPath(), Platform::IOError);
}

} // namespace
