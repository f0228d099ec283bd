/*
 * Exercises the Preferences store, which keeps strings in memory and, once given a file, writes
 * them there as one JSON object on Flush. A flush goes through a ".tmp" file and a rename, so a
 * failure leaves the old file whole; a file that cannot be understood is moved to an ".unreadable"
 * name instead of being overwritten. The store is static: the fixture resets it around each test
 * and gives each one a new folder. Tests prove what reached the disk by resetting the store and
 * loading the file again.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Platform/Core/Errors.h"
#include "Platform/Services/Preferences.h"

using Platform::Preferences;
namespace fs = std::filesystem;

namespace {

// Reads byte for byte. A missing file gives an empty string just as an empty file does, so tests
// that care check for existence separately.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole content. The parent folder must already exist, and the stream closes on
// return, so the bytes are there for the next reader.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Preferences::ResetForTests();
        char pattern[] = "/tmp/preferences-test-XXXXXX";
        // mkdtemp replaces the X's in place, which is why the pattern is a writable array and not
        // a pointer to a literal.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        myFolder = pattern;
        // The "data" folder is deliberately not created here; the first flush has to do it.
        myPath = myFolder / "data" / "preferences";
    }
    void TearDown() override {
        Preferences::ResetForTests();
        // With an error code remove_all does not throw, so a failed cleanup cannot fail the test.
        std::error_code ignored;
        fs::remove_all(myFolder, ignored);
    }
    // What a later run of the game would find in the file.
    std::string ReadBackInFreshStore(const std::string& key) {
        // The reset drops the values in memory, so the answer can come from nowhere but the file.
        // Afterwards the store stays attached to myPath, and callers go on using it.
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
    // Holds the characters JSON must escape (quote, backslash, newline) together with two-byte and
    // four-byte UTF-8, so a mistake in either shows in the parsed text.
    const std::string tricky = "Version#Int32#1#Name#String#\"quoted\" \\ K\xC3\xB6ln\n\xF0\x9F\x98\x80";
    Preferences::SetString("Save", tricky);
    Preferences::SetString("", "empty key");
    Preferences::Flush();

    const auto document = nlohmann::json::parse(ReadFile(myPath));
    EXPECT_EQ(document, (nlohmann::json{{"Save", tricky}, {"", "empty key"}}));
    EXPECT_FALSE(fs::exists(myPath.string() + ".tmp"));

    EXPECT_EQ(ReadBackInFreshStore("Save"), tricky);
    // Still the store loaded by the line above, so the empty key too comes from the file.
    EXPECT_EQ(Preferences::GetString(""), "empty key");
}

TEST_F(PreferencesTest, UseMemoryStopsWritingButKeepsValues) {
    Preferences::UseFile(myPath);
    Preferences::SetString("Save", "first");
    Preferences::Flush();
    // Detaches the file but keeps the values: the next flush has nowhere to write, so the file
    // still says "first" while memory says "second".
    Preferences::UseMemory();
    Preferences::SetString("Save", "second");
    Preferences::Flush();
    EXPECT_EQ(Preferences::GetString("Save"), "second");
    EXPECT_EQ(ReadBackInFreshStore("Save"), "first");
}

TEST_F(PreferencesTest, UnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    // Covers text that is no JSON, JSON that is not an object, and objects whose values are not
    // strings. All are treated alike: the whole file is put aside and no part of it is loaded.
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
        // Frees the plain name; otherwise the second case would be kept as ".unreadable-2" and the
        // checks on aside would read the first case's bytes.
        fs::remove(aside);
        WriteFile(myPath, bytes);

        testing::internal::CaptureStderr();
        Preferences::UseFile(myPath);
        const std::string report = testing::internal::GetCapturedStderr();
        EXPECT_NE(report.find(aside.string()), std::string::npos) << "the report names where the file went";
        EXPECT_EQ(Preferences::GetString("Save", "<absent>"), "<absent>");
        EXPECT_FALSE(fs::exists(myPath));
        // Moved and not rewritten: the bytes under the new name must match exactly, invalid UTF-8
        // included.
        EXPECT_EQ(ReadFile(aside), bytes);

        Preferences::SetString("Save", "fresh");
        Preferences::Flush();
        EXPECT_EQ(ReadFile(aside), bytes) << "the next flush leaves the old file alone";
        EXPECT_EQ(ReadBackInFreshStore("Save"), "fresh");
    }
}

TEST_F(PreferencesTest, ASecondDamagedFileNeverReplacesTheFirstKeptOne) {
    fs::create_directories(myPath.parent_path());
    const std::string damaged[] = {"first damage", "second damage", "third damage"};
    // Each round finds the earlier names taken and moves to the next free one: the plain suffix,
    // then "-2", then "-3".
    for (const std::string& bytes : damaged) {
        WriteFile(myPath, bytes);
        Preferences::ResetForTests();
        testing::internal::CaptureStderr();
        Preferences::UseFile(myPath);
        // Ends the capture, which must happen before the next round starts one; the text itself is
        // not checked here.
        testing::internal::GetCapturedStderr();
    }
    EXPECT_EQ(ReadFile(myPath.string() + ".unreadable"), "first damage");
    EXPECT_EQ(ReadFile(myPath.string() + ".unreadable-2"), "second damage");
    EXPECT_EQ(ReadFile(myPath.string() + ".unreadable-3"), "third damage");
    EXPECT_FALSE(fs::exists(myPath));
}

TEST_F(PreferencesTest, AnythingButARegularFileIsRefusedAtOnceAndLeftAlone) {
    fs::create_directories(myPath.parent_path());
    // The kind doubles as the wording expected in the error, as in "is a FIFO, not a regular
    // file". For the link to /dev/null it names the target, so the check has to look through
    // links.
    struct Case {
        const char* kind;
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"a folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }},
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
        {"a socket",
         [](const fs::path& p) {
             // bind creates the socket's entry in the folder, and the entry stays after the
             // descriptor is closed.
             const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             // Copies at most one byte less than the array holds, so the zeroed last byte still
             // ends the path.
             std::strncpy(address.sun_path, p.c_str(), sizeof address.sun_path - 1);
             ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
             close(fd);
         }},
        {"a character device", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Preferences::ResetForTests();
        // Set before UseFile, so that the check at the end of the round shows a refusal leaves the
        // values in memory untouched.
        Preferences::SetString("Save", "kept in memory");
        // Clears the previous round's object; a link is removed itself, not what it points to.
        fs::remove_all(myPath);
        c.make(myPath);
        // Does not follow links, so for the device case the type is "symlink", and the later
        // comparison proves that the link itself is still there.
        const auto type = fs::symlink_status(myPath).type();

        // Run apart, so that a read that waits shows as a failure, not a hang.
        auto use = std::async(std::launch::async, [&] { Preferences::UseFile(myPath); });
        if (use.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            // Opening a FIFO for reading waits for a writer, so this open releases a stuck
            // UseFile. O_NONBLOCK keeps the test from waiting in its turn. Without the release the
            // future's destructor would block, since it waits for the task.
            const int writer = open(myPath.c_str(), O_WRONLY | O_NONBLOCK); // lets it go on
            use.wait();
            close(writer);
            ADD_FAILURE() << "UseFile waited";
            continue;
        }
        try {
            // Rethrows here what UseFile threw on the other thread.
            use.get();
            ADD_FAILURE() << "expected IOError";
        } catch (const Platform::IOError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("'" + myPath.string() + "'"), std::string::npos) << message;
            EXPECT_NE(message.find(std::string("is ") + c.kind + ", not a regular file"), std::string::npos) << message;
        }
        EXPECT_EQ(fs::symlink_status(myPath).type(), type) << "left as it was";
        EXPECT_EQ(Preferences::GetString("Save"), "kept in memory");
        EXPECT_FALSE(fs::exists(myPath.string() + ".unreadable"));
    }
}

TEST_F(PreferencesTest, ALinkedFileIsReadKeptAndReplacedAtItsTarget) {
    // Lies in a different folder than the link, so resolving the link's relative text against
    // anything but the link's own folder would miss it.
    const fs::path target = myFolder / "elsewhere" / "real.json";
    fs::create_directories(target.parent_path());
    fs::create_directories(myPath.parent_path());
    fs::create_symlink("../elsewhere/real.json", myPath); // relative to the link's folder
    // A rename onto myPath itself would replace the link with a regular file; this shows that the
    // flush renamed onto the target instead.
    const auto expectLink = [&] {
        EXPECT_TRUE(fs::is_symlink(myPath));
        EXPECT_EQ(fs::read_symlink(myPath), "../elsewhere/real.json");
    };

    // A link to nothing yet: the first flush creates the target.
    Preferences::UseFile(myPath);
    Preferences::SetString("Save", "first");
    Preferences::Flush();
    expectLink();
    EXPECT_EQ(nlohmann::json::parse(ReadFile(target)).at("Save"), "first");

    EXPECT_EQ(ReadBackInFreshStore("Save"), "first");
    Preferences::SetString("Save", "second");
    Preferences::Flush();
    expectLink();
    EXPECT_EQ(nlohmann::json::parse(ReadFile(target)).at("Save"), "second");
    EXPECT_FALSE(fs::exists(target.string() + ".tmp"));
    EXPECT_FALSE(fs::exists(myPath.string() + ".tmp"));

    // A damaged target is moved aside where it lies, and the link stays.
    WriteFile(target, "damaged");
    // The store loaded the file before it was damaged, so a reset is needed for UseFile to meet
    // the new bytes.
    Preferences::ResetForTests();
    testing::internal::CaptureStderr();
    Preferences::UseFile(myPath);
    const std::string report = testing::internal::GetCapturedStderr();
    expectLink();
    EXPECT_EQ(ReadFile(target.string() + ".unreadable"), "damaged");
    EXPECT_NE(report.find("'" + target.string() + ".unreadable'"), std::string::npos) << report;
    Preferences::SetString("Save", "third");
    Preferences::Flush();
    expectLink();
    EXPECT_EQ(ReadBackInFreshStore("Save"), "third");
}

TEST_F(PreferencesTest, KeepCopyCopiesTheFileAsItIsAndNeverOverACopy) {
    EXPECT_EQ(Preferences::KeepCopy(), std::nullopt) << "memory mode";
    Preferences::UseFile(myPath);
    EXPECT_EQ(Preferences::KeepCopy(), std::nullopt) << "no file yet";

    Preferences::SetString("Save", "stored");
    Preferences::Flush();
    const std::string stored = ReadFile(myPath);
    // Left unflushed on purpose: the copies must equal the bytes on disk, not the values in
    // memory.
    Preferences::SetString("Save", "changed in memory only");
    EXPECT_EQ(Preferences::KeepCopy(), fs::path(myPath.string() + ".unreadable"));
    EXPECT_EQ(Preferences::KeepCopy(), fs::path(myPath.string() + ".unreadable-2"));
    EXPECT_EQ(ReadFile(myPath.string() + ".unreadable"), stored);
    EXPECT_EQ(ReadFile(myPath.string() + ".unreadable-2"), stored);
    EXPECT_EQ(ReadFile(myPath), stored) << "the file itself stays";

    // Through a link, the copy lies beside the target.
    const fs::path link = myFolder / "link";
    fs::create_symlink(myPath, link);
    Preferences::ResetForTests();
    Preferences::UseFile(link);
    // Numbering goes on from the copies already beside the target, where the plain name and "-2"
    // are taken.
    EXPECT_EQ(Preferences::KeepCopy(), fs::path(myPath.string() + ".unreadable-3"));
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

TEST_F(PreferencesTest, AStartOnAFileThatCannotBeUsedKeepsToMemoryAndSaysSoOnce) {
    fs::create_directories(myPath / "inside");
    testing::internal::CaptureStderr();
    // Start meets the same refusal that makes UseFile throw, but turns it into one line on stderr
    // and goes on in memory.
    Preferences::Start(myPath);
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_EQ(report,
              "preferences: The preferences file '" + myPath.string() +
                  "' is a folder, not a regular file. It is left as it is; this run keeps its settings in "
                  "memory and saves nothing.\n");
    Preferences::SetString("Save", "x");
    // Must neither throw nor write, and prints nothing to the captured report, which was closed
    // before.
    Preferences::Flush();
    EXPECT_EQ(Preferences::GetString("Save"), "x");
    EXPECT_TRUE(fs::is_directory(myPath / "inside"));
    // The refused folder is the sole entry in its parent: no temporary file and no moved copy lie
    // beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(myPath.parent_path()), fs::directory_iterator()), 1);
}

TEST_F(PreferencesTest, InterruptedFlushLeavesTheOldFileWholeAndTheValuesInMemory) {
    struct Case {
        Preferences::FlushFault fault;
        std::size_t bytes;
        const char* reason;
    };
    // The faults strike before the first byte, after nine bytes, and once the text is written but
    // not yet renamed. The reason is the system's error text that the exception must carry.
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
        // Armed after a good flush, so there is an old file that the failed one could have harmed.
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
        // No value has changed since the failure, so a failed flush must not count the values as
        // saved, or this one would have nothing to write.
        Preferences::Flush();
        EXPECT_EQ(ReadBackInFreshStore("Save"), "new progress");
    }
}

TEST_F(PreferencesTest, TemporaryFileLeftByACrashChangesNothing) {
    Preferences::UseFile(myPath);
    Preferences::SetString("Save", "kept");
    Preferences::Flush();
    // Half-written JSON under the temporary name: loading must not look at it, and the next flush
    // must write over it and rename it away.
    WriteFile(myPath.string() + ".tmp", "{\"Save\": \"half writ");

    EXPECT_EQ(ReadBackInFreshStore("Save"), "kept");
    Preferences::SetString("Save", "next");
    Preferences::Flush();
    EXPECT_FALSE(fs::exists(myPath.string() + ".tmp"));
    EXPECT_EQ(ReadBackInFreshStore("Save"), "next");
}

TEST_F(PreferencesTest, FlushIntoAnImpossibleFolderRaisesIOError) {
    WriteFile(myFolder / "blocker", "a file, not a folder");
    // The parent is a regular file, so no folder can be made there. UseFile still accepts the path
    // because nothing exists at it; the error comes from Flush. TearDown is unaffected, as it
    // removes myFolder.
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
    // The byte FF occurs nowhere in UTF-8, and C0 80 is an overlong form of the zero character.
    // Both are refused when set, value or key, and not later during a flush.
    EXPECT_THROW(Preferences::SetString("Save", "\xFF"), Platform::ArgumentError);
    EXPECT_THROW(Preferences::SetString("\xC0\x80", "x"), Platform::ArgumentError);
    EXPECT_EQ(Preferences::GetString("Save", "<absent>"), "<absent>");
}

TEST(PreferencesDefaultPath, FollowsXdgDataHomeThenHome) {
    setenv("HOME", "/home/player", 1);
    setenv("XDG_DATA_HOME", "/data/xdg", 1);
    EXPECT_EQ(Preferences::DefaultPath(), fs::path("/data/xdg/stickman-swipe/preferences"));
    // A relative XDG_DATA_HOME counts as unset, so the path falls back to the one under HOME.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(Preferences::DefaultPath(), fs::path("/home/player/.local/share/stickman-swipe/preferences"));
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Preferences::DefaultPath(), fs::path("/home/player/.local/share/stickman-swipe/preferences"));
    unsetenv("HOME");
    // With neither variable there is no folder to build on, and an error is raised instead of a
    // guess.
    EXPECT_THROW(Preferences::DefaultPath(), Platform::IOError);
}

} // namespace
