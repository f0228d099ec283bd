/*
 * Starts the program once for each command line in a table and checks the exit status and a part
 * of what it prints. Usage errors end with 2 and show the usage text; a folder or script that
 * cannot be used ends with 1. No run may create a preferences file.
 */
#include "app/ProgramRun.h"

#include <fstream>
#include <string>
#include <vector>

using namespace ProgramRun;
namespace fs = std::filesystem;

namespace {

TEST_F(ProgramTest, OptionsAreCheckedBeforeAnythingRuns) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out; // expected in standard output
        std::string err; // expected in standard error
    };
    const fs::path badScript = dir / "touches.txt";
    std::ofstream(badScript) << "0.5 0 Began 100 100\n0.6 0 Lifted 100 100\n";
    // 4294967296 is 2 to the power of 32, one more than an unsigned 32-bit number can hold.
    const Case cases[] = {
        {{"--help"}, 0, "Usage: stickman-swipe", ""},
        {{"--version"}, 0, "stickman-swipe 0.1.0", ""},
        {{"--bogus"}, 2, "", "unknown option \"--bogus\""},
        {{"--headless", "--frames"}, 2, "", "--frames needs a value"},
        {{"--headless", "--frames", "-1"}, 2, "", "--frames takes"},
        {{"--headless", "--frames", "12x"}, 2, "", "--frames takes"},
        {{"--headless", "--seed", "4294967296"}, 2, "", "--seed takes"},
        {{"--headless=yes"}, 2, "", "--headless takes no value"},
        {{"--assets", ""}, 2, "", "--assets needs a folder"},
        {{"--headless", "--frames", "1", "--assets", "/nonexistent"}, 1, "", "Assets folder"},
        {{"--screenshot", "x.png"}, 2, "", "--screenshot needs --frames N"},
        {{"--screenshot", "x.png", "--frames", "0"}, 2, "", "--screenshot needs --frames N"},
        {{"--headless", "--frames", "3", "--screenshot", "x.png"}, 2, "", "--screenshot needs the window"},
        {{"--headless", "--fullscreen"}, 2, "", "--fullscreen needs the window"},
        {{"--windowed=1"}, 2, "", "--windowed takes no value"},
        {{"--script", badScript.string(), "--frames", "1"}, 1, "", badScript.string() + ":2: the phase is"},
        {{"--script", (dir / "none.txt").string(), "--frames", "1"}, 1, "", "none.txt cannot be read"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        std::vector<std::string> args = {"--save-dir", (dir / "save").string()};
        // The save folder goes in front, so that in "--headless --frames" the option stays last
        // and really lacks its value.
        args.insert(args.end(), c.args.begin(), c.args.end());
        Result r = Run(args);
        EXPECT_EQ(r.status, c.status) << r.err;
        // An empty expected text is found at position 0 of any output, so "" in the table means
        // that the stream is not checked.
        EXPECT_NE(r.out.find(c.out), std::string::npos) << r.out;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        if (c.status == 2) {
            EXPECT_NE(r.err.find("Usage:"), std::string::npos);
        }
        EXPECT_FALSE(fs::exists(dir / "save" / "preferences"));
    }
}

} // namespace
