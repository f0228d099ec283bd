#pragma once

#include <string>
#include <vector>

#include "platform/Scene/Probe.h"
#include "platform/TestScene.h"

// SceneTest with the probe log emptied before each test.
class ProbeSceneTest : public TestScene::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        ProbeLog::Lines().clear();
    }
    // The lines so far, leaving the log empty.
    static std::vector<std::string> TakeLog() {
        std::vector<std::string> lines;
        lines.swap(ProbeLog::Lines());
        return lines;
    }
};
