#pragma once

// Shared by the suites that play sounds: a WAV writer and a fixture with the
// recording audio device.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "Platform/Headless/HeadlessAudio.h"
#include "platform/TestScene.h"

namespace TestAudio {

// A silent 8-bit mono PCM WAV of `frames` frames at 1000 a second.
inline std::string Wav(std::uint32_t frames) {
    std::string b = "RIFF";
    auto put = [&b](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    put(36 + frames, 4);
    b += "WAVEfmt ";
    put(16, 4), put(1, 2), put(1, 2), put(1000, 4), put(1000, 4), put(1, 2), put(8, 2);
    b += "data";
    put(frames, 4);
    b.append(frames, '\x80');
    return b;
}

// SceneTest in frames of 0.1 s, which keep clip lengths readable, with the
// headless audio device at hand.
class AudioSceneTest : public TestScene::SceneTest {
protected:
    AudioSceneTest() { frameSeconds = 0.1f; }
    void SetUp() override {
        SceneTest::SetUp();
        audio = Platform::Headless::HeadlessAudio::Installed();
        ASSERT_NE(audio, nullptr);
    }

    Platform::Headless::HeadlessAudio* audio = nullptr;
};

} // namespace TestAudio
