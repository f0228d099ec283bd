#pragma once

// Shared by the suites that play sounds: a WAV writer and a fixture with the
// recording audio device.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Headless/HeadlessAudio.h"
#include "platform/TestScene.h"

namespace TestAudio {

// A PCM WAV file of the given stored sample values, interleaved, each kept
// in its low `bits` bits.
inline std::string PcmWav(int bits, int channels, int rate, const std::vector<std::int64_t>& values) {
    std::string b = "RIFF";
    auto put = [&b](std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    const auto block = static_cast<std::uint32_t>(channels * bits / 8);
    const auto size = static_cast<std::uint32_t>(values.size() * static_cast<std::size_t>(bits / 8));
    put(36 + size, 4);
    b += "WAVEfmt ";
    put(16, 4), put(1, 2), put(static_cast<std::uint32_t>(channels), 2), put(static_cast<std::uint32_t>(rate), 4),
        put(static_cast<std::uint32_t>(rate) * block, 4), put(block, 2), put(static_cast<std::uint32_t>(bits), 2);
    b += "data";
    put(size, 4);
    for (std::int64_t v : values) put(static_cast<std::uint64_t>(v), bits / 8);
    return b;
}

// The clip of such a file.
inline std::shared_ptr<Platform::AudioClip> PcmClip(int bits, int channels, int rate,
                                                    const std::vector<std::int64_t>& values) {
    const std::string bytes = PcmWav(bits, channels, rate, values);
    return Platform::AudioClip::FromWav(
        "clip", std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), "test clip");
}

// A silent 8-bit mono PCM WAV of `frames` frames at 1000 a second.
inline std::string Wav(std::uint32_t frames) { return PcmWav(8, 1, 1000, std::vector<std::int64_t>(frames, 0x80)); }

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
