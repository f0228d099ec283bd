/*
 * Exercises the static Application services: the region read from the locale, the gate in front of
 * opened addresses, the notifications and the mobile flag. OpenURL checks an address first; a
 * refused one is reported on stderr and returns false, an accepted one is recorded, and in Spawn
 * mode it is also handed to the opener, whose answer becomes the result. This state and the
 * environment belong to the whole process, so the fixture resets Application around each test and
 * clears the locale variables beforehand.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "Platform/Sdl/Browser.h"
#include "Platform/Services/Application.h"
#include "Platform/Services/Screen.h"

using Platform::Application;

namespace {

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::ResetForTests();
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(name);
    }
    void TearDown() override { Application::ResetForTests(); }
};

// A null variable is removed from the environment, while "" is set as an empty one; the two must
// give the same result.
struct RegionCase {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* region;
};

TEST_F(ApplicationTest, RegionComesFromTheFirstLocaleVariableThatIsSet) {
    // The codeset and modifier are dropped and the letters raised, so "pt_br.UTF-8@latin" gives
    // "BR". "en" has no region part and gives "".
    const RegionCase cases[] = {
        {nullptr, nullptr, "de_DE.UTF-8", "DE"},
        {"fr_CA.UTF-8", "en_GB", "de_DE", "CA"},
        {nullptr, "pt_br.UTF-8@latin", "de_DE", "BR"},
        {"", nullptr, "it_IT", "IT"}, // empty counts as unset
        {nullptr, nullptr, "C", ""},
        {nullptr, nullptr, "POSIX", ""},
        {nullptr, nullptr, "en", ""},
        {nullptr, nullptr, "es_419.UTF-8", ""}, // not a two-letter region
        {"C.UTF-8", nullptr, "de_DE", ""}, // the first set one decides
        {nullptr, nullptr, nullptr, ""},
    };
    for (const RegionCase& c : cases) {
        SCOPED_TRACE(std::string("LC_ALL=") + (c.lcAll ? c.lcAll : "-") +
                     " LC_MESSAGES=" + (c.lcMessages ? c.lcMessages : "-") + " LANG=" + (c.lang ? c.lang : "-"));
        // The first pair is spelled out because the bare braces after it have no type of their own
        // and take it from the first.
        for (auto [name, value] : {std::pair{"LC_ALL", c.lcAll}, {"LC_MESSAGES", c.lcMessages}, {"LANG", c.lang}}) {
            // Values outlive a round: without the unset, LC_ALL=fr_CA.UTF-8 from the second case
            // would also decide the third.
            if (value)
                setenv(name, value, 1);
            else
                unsetenv(name);
        }
        EXPECT_EQ(Application::RegionCode(), c.region);
    }
}

TEST_F(ApplicationTest, OnlyWebAddressesAreOpenedAndOthersAreReported) {
    const std::pair<const char*, bool> cases[] = {
        {"https://example.com/game?id=1", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/", true},
        {"https://", false},
        {"https:///path", false},
        {"ftp://example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"example.com", false},
        {"", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--help", false},
        {"-https://example.com", false},
    };
    std::vector<std::string> accepted;
    for (auto [url, ok] : cases) {
        SCOPED_TRACE(url);
        // Captured per address, so that a message belongs to one case; each capture must end
        // before the next one starts.
        testing::internal::CaptureStderr();
        EXPECT_EQ(Application::OpenURL(url), ok);
        std::string err = testing::internal::GetCapturedStderr();
        if (ok) {
            accepted.push_back(url);
            EXPECT_EQ(err, "");
        } else {
            EXPECT_NE(err.find("refused"), std::string::npos) << err;
            // The first newline must be the last character; a raw echo of the "\n--help" address
            // would put one earlier. With empty output both sides wrap to npos and agree, so the
            // check for "refused" above is what catches silence.
            EXPECT_EQ(err.find('\n'), err.size() - 1) << "control characters must be masked: " << err;
        }
    }
    EXPECT_EQ(Application::OpenedUrls(), accepted);
}

// A stand-in "xdg-open" on PATH writes the arguments it was given, one per
// line; the address reaches it as one argument, untouched by any shell, from
// the headless program's launcher and from the window's.
TEST_F(ApplicationTest, SpawnedOpenerGetsTheAddressAsOneArgument) {
    namespace fs = std::filesystem;
    // A null opener selects the built-in launcher.
    const struct {
        const char* name;
        Application::UrlOpener opener;
    } openers[] = {{"xdg-open itself", nullptr}, {"the window's browser", &Platform::Sdl::Browser::Open}};
    for (const auto& o : openers) {
        SCOPED_TRACE(o.name);
        // The process id keeps test runs at the same time apart, and the folder is removed after
        // each round, so the second opener cannot pass on the first one's output.
        fs::path dir = fs::temp_directory_path() / ("stickman-open-" + std::to_string(getpid()));
        fs::create_directories(dir);
        fs::path out = dir / "args";
        fs::path marker = dir / "marker";
        {
            // The inner scope closes the script before it is run: its text must be on disk, and
            // Linux refuses to execute a file still open for writing.
            std::ofstream script(dir / "xdg-open");
            // The arguments go to a ".tmp" file that is then renamed, so the loop polling for the
            // final name cannot read half of them.
            script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << out.string() << ".tmp\"\n"
                   << "mv \"" << out.string() << ".tmp\" \"" << out.string() << "\"\n";
        }
        fs::permissions(dir / "xdg-open", fs::perms::owner_all);
        std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        // Put in front, the folder wins over an installed xdg-open, while the script still finds
        // mv further along.
        setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);

        Application::SetUrlOpening(Application::UrlOpening::Spawn);
        Application::SetUrlOpener(o.opener);
        // A blank would be refused, so ${IFS} takes its place: a shell expanding this text would
        // run touch and create the marker.
        std::string url = "https://example.com/?q=$(touch${IFS}" + marker.string() + ");x=`id`&y='z'|&&";
        EXPECT_TRUE(Application::OpenURL(url));

        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The script runs in a process of its own and may finish after OpenURL has returned.
        while (!fs::exists(out) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        setenv("PATH", oldPath.c_str(), 1);

        EXPECT_TRUE(fs::exists(out)) << "the opener did not run";
        std::ifstream in(out);
        std::stringstream got;
        got << in.rdbuf();
        EXPECT_EQ(got.str(), url + "\n");
        EXPECT_FALSE(fs::exists(marker));
        fs::remove_all(dir);
    }
}

TEST_F(ApplicationTest, OnlyAcceptedAddressesReachTheOpenerAndRecordingOpensNothing) {
    std::vector<std::string> opened;
    Application::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    EXPECT_TRUE(Application::OpenURL("https://example.com/a"));
    EXPECT_TRUE(opened.empty()) << "recording is the default";
    Application::SetUrlOpening(Application::UrlOpening::Spawn);
    EXPECT_TRUE(Application::OpenURL("http://example.com/b"));
    EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));
    EXPECT_EQ(opened, (std::vector<std::string>{"http://example.com/b"}));
    // The record holds accepted addresses from both modes, while the opener saw just the one sent
    // after the switch to Spawn.
    EXPECT_EQ(Application::OpenedUrls(), (std::vector<std::string>{"https://example.com/a", "http://example.com/b"}));

    Application::SetUrlOpener([](const std::string&) { return false; });
    EXPECT_FALSE(Application::OpenURL("https://example.com/c")) << "a browser that did not start";
}

TEST_F(ApplicationTest, NotificationsReachTheirHandlers) {
    std::vector<std::string> seen;
    Application::FocusChanged.AddCallback([&](Platform::Object* sender, const Platform::FocusChangedEventArgs& a) {
        EXPECT_EQ(sender, nullptr);
        seen.push_back(a.Focus() ? "focus" : "blur");
    });
    Application::Quitting.AddCallback([&](Platform::Object*, const Platform::EventArgs&) { seen.push_back("quit"); });
    Application::NotifyFocusChanged(false);
    Application::NotifyFocusChanged(true);
    Application::NotifyQuitting();
    EXPECT_EQ(seen, (std::vector<std::string>{"blur", "focus", "quit"}));
}

TEST_F(ApplicationTest, IsMobileFollowsTheScreensPlatformFlag) {
    Platform::Screen::SetMobilePlatform(false); // as the desktop program sets it
    EXPECT_FALSE(Application::IsMobile());
    Platform::Screen::SetMobilePlatform(true);
    EXPECT_TRUE(Application::IsMobile());
    // The flag lives in Screen, which the fixture does not reset.
    Platform::Screen::ResetForTests();
}

} // namespace
