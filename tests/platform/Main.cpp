// The engine's suites boot it headless on the source tree's Assets folder
// unless a test names its own, with the shared test components.

#include <gtest/gtest.h>

#include "Platform/Headless/Headless.h"
#include "platform/Scene/Everything.h"
#include "platform/Scene/Probe.h"
#include "platform/TestScene.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The shared test components: the probes and the scene-file kinds.
    Platform::Headless::SetProcessDefaults(
        {std::string(STICKMAN_SOURCE_DIR) + "/Assets",
         {TestScene::ComponentsOf<Probe, EarlyProbe, LateProbe, LateChildProbe, Fixtures::Everything,
                                  Fixtures::AdditiveLoader, Fixtures::PanelTransform, Fixtures::AbstractThing>(
             "test components")}});
    return RUN_ALL_TESTS();
}
