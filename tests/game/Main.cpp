// The game's suites boot the engine headless with the game as its module, on
// the source tree's Assets folder unless a test names its own.

#include <gtest/gtest.h>

#include "Platform/Headless/Headless.h"
#include "Scripts/Common/GameModule.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    Platform::Headless::SetProcessDefaults({std::string(STICKMAN_SOURCE_DIR) + "/Assets", {GameModule::Module()}});
    return RUN_ALL_TESTS();
}
