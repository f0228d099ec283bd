#include "app/ProgramRun.h"

#include <string>
#include <vector>

using namespace ProgramRun;
namespace fs = std::filesystem;

namespace {

TEST_F(ProgramTest, OptionsAreCheckedBeforeAnythingRuns) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* out;  // expected in standard output
        const char* err;  // expected in standard error
    };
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
    };
    for (const Case& c : cases) {
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        std::vector<std::string> args = {"--save-dir", (dir / "save").string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        Result r = Run(args);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.out.find(c.out), std::string::npos) << r.out;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        if (c.status == 2) {
            EXPECT_NE(r.err.find("Usage:"), std::string::npos);
        }
        EXPECT_FALSE(fs::exists(dir / "save" / "preferences"));
    }
}

} // namespace
