#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Core/WholeFile.h"
#include "Platform/Sdl/SdlAudio.h"

using namespace Platform;

namespace {

// A mono 16-bit clip of one level, 0.2 s at 22050 a second: it has to be
// converted for the device.
std::shared_ptr<AudioClip> Tone(std::int16_t level) {
    const std::uint32_t frames = 4410;
    std::string b = "RIFF";
    auto put = [&b](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    put(36 + frames * 2, 4);
    b += "WAVEfmt ";
    put(16, 4), put(1, 2), put(1, 2), put(22050, 4), put(44100, 4), put(2, 2), put(16, 2);
    b += "data";
    put(frames * 2, 4);
    for (std::uint32_t i = 0; i < frames; ++i) put(static_cast<std::uint16_t>(i % 2 ? level : -level), 2);
    return AudioClip::FromWav("tone", std::span(reinterpret_cast<const std::uint8_t*>(b.data()), b.size()), "tone");
}

// SDL's "disk" driver writes what the device plays to a file, in the
// format the backend opened it with: floats.
class SdlAudioOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        file = std::filesystem::temp_directory_path() / ("stickman-audio-" + std::to_string(getpid()) + ".raw");
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("SDL_DISKAUDIOFILE");
        std::filesystem::remove(file);
    }
    float Loudest() const {
        const std::string bytes = WholeFile::Read(file).value_or("");
        std::vector<float> samples(bytes.size() / sizeof(float));
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
        float loudest = 0;
        for (float s : samples) loudest = std::max(loudest, std::fabs(s));
        return loudest;
    }
    std::filesystem::path file;
};

TEST_F(SdlAudioOnDisk, AClipSoundsAtItsVolumeTimesTheMaster) {
    {
        Sdl::SdlAudio audio;
        ASSERT_TRUE(audio.HasDevice());
        audio.SetMasterVolume(0.5f);
        audio.Play(1, Tone(16384), false, 1.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
    }
    EXPECT_NEAR(Loudest(), 0.25f, 0.02f);
}

TEST_F(SdlAudioOnDisk, WithoutADeviceEveryCallIsSilent) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Sdl::SdlAudio audio;
    EXPECT_FALSE(audio.HasDevice());
    audio.Play(1, Tone(1000), true, 1.0f);
    audio.PlayOneShot(1, Tone(1000), 1.0f);
    audio.SetVolume(1, nullptr, 0.5f);
    audio.SetLoop(1, nullptr, false);
    audio.SetMasterVolume(0.1f);
    audio.Stop(1, nullptr);
    EXPECT_FALSE(std::filesystem::exists(file));
}

} // namespace
