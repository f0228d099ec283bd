/*
 * Starts each shipped level, draws it on an offscreen screen and reads the picture back, failing
 * if the engine has counted an error by then. The pixels are not compared with anything; they are
 * saved only on request, for a person to look at.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Platform/Headless/Headless.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Sdl/OffscreenScreen.h"
#include "Platform/Sdl/Snapshot.h"
#include "Platform/Sdl/TtfTextMeasurer.h"
#include "Platform/UI/TextMeasurer.h"
#include "game/Levels/LevelPlay.h"

namespace {

class LevelPicture : public LevelPlay::Fixture {};

// STICKMAN_LEVEL_PICTURES names a folder to write each board's picture to.
TEST_F(LevelPicture, EveryBoardDraws) {
    const char* folder = std::getenv("STICKMAN_LEVEL_PICTURES");
    for (int level = 1; level <= LevelPlay::LevelCount(); ++level) {
        SCOPED_TRACE("Level_" + std::to_string(level));
        StartLevel(level);
        Platform::Headless::StepSeconds(0.6f); // the fade-in
        // The cast is by reference, so it throws if the current measurer is not the TTF one.
        Platform::Sdl::OffscreenScreen screen(
            dynamic_cast<Platform::Sdl::TtfTextMeasurer&>(Platform::TextMeasurer::Current()));
        screen.Draw();
        const Platform::PictureDecoder::Picture picture = screen.Read();
        if (folder)
            Platform::Sdl::Snapshot::SavePng(picture, std::string(folder) + "/Level_" + std::to_string(level) + ".png");
        EXPECT_EQ(Platform::Engine::ErrorCount(), 0u) << Platform::Engine::LastError();
    }
}

} // namespace
