/*
 * Plays clips through SdlAudio without a sound card and measures the result. SDL's disk driver
 * writes the output to a file, whose loudest sample is compared with the expected volume. A second
 * test chooses a driver that does not exist and makes the calls without a device.
 */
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
#include "platform/Audio/TestAudio.h"

using namespace Platform;

namespace {

// A mono 16-bit clip of one level, 0.2 s at 22050 a second: it has to be
// converted for the device.
std::shared_ptr<AudioClip> Tone(std::int16_t level) {
    std::vector<std::int64_t> values;
    // 4410 samples at 22050 a second last 0.2 s; the alternating sign keeps the magnitude the same
    // throughout.
    for (int i = 0; i < 4410; ++i) values.push_back(i % 2 ? level : -level);
    return TestAudio::PcmClip(16, 1, 22050, values);
}

// SDL's "disk" driver writes what the device plays to a file, in the
// format the backend opened it with: floats.
class SdlAudioOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs at the same time from sharing a file.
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
        // The division drops an incomplete sample at the end.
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
        // The inner scope destroys the audio object before the file is read.
        Sdl::SdlAudio audio;
        ASSERT_TRUE(audio.HasDevice());
        audio.SetMasterVolume(0.5f);
        audio.Play(1, Tone(16384), false, 1.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
    }
    // 16384 of 32768 is 0.5, times the master's 0.5 gives 0.25.
    EXPECT_NEAR(Loudest(), 0.25f, 0.02f);
}

TEST_F(SdlAudioOnDisk, WithoutADeviceEveryCallIsSilent) {
    // Replaces the driver chosen in SetUp, and must come before SdlAudio is constructed.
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
