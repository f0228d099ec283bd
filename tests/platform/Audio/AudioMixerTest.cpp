/*
 * Feeds clips of known sample values to an AudioMixer and checks the floats that come out. Level
 * converts a constant clip to the mixer's format, Play or PlayOneShot gives it a voice under a
 * source number, and Mix pulls frames, which also moves the voices forward. With constant levels,
 * an expected output is just the sum of the sounding voices times their volumes, and no device or
 * clock is involved.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioMixer.h"
#include "Platform/Core/Errors.h"
#include "platform/Audio/TestAudio.h"

using namespace Platform;

namespace {

using TestAudio::PcmClip;

// A mono clip at the mixer's rate whose every sample is `level` (of 16 bits).
std::shared_ptr<const AudioMixer::Samples> Level(const AudioMixer& mixer, std::int16_t level, std::size_t frames) {
    // The clip already has the mixer's rate, so no resampling blurs the level: 8192 comes out as
    // 8192 / 32768 = 0.25.
    return mixer.Convert(*PcmClip(16, 1, mixer.Frequency(), std::vector<std::int64_t>(frames, level)));
}

std::vector<float> Mix(AudioMixer& mixer, std::size_t frames) {
    // Filled with 99, far outside the range of a sample, so that a frame Mix leaves unwritten
    // cannot pass for silence.
    std::vector<float> out(frames * static_cast<std::size_t>(mixer.Channels()), 99.0f);
    mixer.Mix(out.data(), frames);
    return out;
}

constexpr float Half = 16384.0f / 32768.0f;

TEST(AudioMixer, ConvertsEverySampleWidthToFloatsInTheMixersChannels) {
    AudioMixer stereo(1000, 2);
    struct Case {
        int bits;
        std::vector<std::int64_t> values;
        std::vector<float> expected; // one channel's samples
    };
    // 8-bit WAV samples are unsigned with silence at 128, so 255 becomes (255 - 128) / 128. The
    // wider ones are signed and divided by half their range, which is why -1 is reached exactly
    // and +1 is not.
    const Case cases[] = {
        {8, {0, 128, 255}, {-1.0f, 0.0f, 127.0f / 128.0f}},
        {16, {-32768, 0, 16384}, {-1.0f, 0.0f, 0.5f}},
        {24, {-8388608, 0x400000, 0x7FFFFF}, {-1.0f, 0.5f, 8388607.0f / 8388608.0f}},
        {32, {static_cast<std::int64_t>(0x80000000u), 0x40000000, 0}, {-1.0f, 0.5f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        auto samples = stereo.Convert(*PcmClip(c.bits, 1, 1000, c.values));
        ASSERT_EQ(samples->frames, c.values.size());
        for (std::size_t f = 0; f < c.expected.size(); ++f) {
            EXPECT_FLOAT_EQ(samples->data[2 * f], c.expected[f]) << "a mono clip sounds on both channels";
            EXPECT_FLOAT_EQ(samples->data[2 * f + 1], c.expected[f]);
        }
    }

    // Stereo into one channel is the average; into stereo it keeps its sides.
    auto both = PcmClip(16, 2, 1000, {16384, -16384, 16384, 0});
    AudioMixer mono(1000, 1);
    // The frames are (0.5, -0.5) and (0.5, 0), so their averages are 0 and 0.25.
    EXPECT_EQ(mono.Convert(*both)->data, (std::vector<float>{0.0f, 0.25f}));
    EXPECT_EQ(stereo.Convert(*both)->data, (std::vector<float>{0.5f, -0.5f, 0.5f, 0.0f}));
    EXPECT_THROW(AudioMixer(0, 2), ArgumentError);
}

TEST(AudioMixer, ResamplesToTheMixersRateKeepingTheLength) {
    AudioMixer mixer(48000, 1);
    // A ramp of 0.1 s at 22050 a second.
    std::vector<std::int64_t> ramp;
    for (int i = 0; i < 2205; ++i) ramp.push_back(i * 10);
    auto samples = mixer.Convert(*PcmClip(16, 1, 22050, ramp));
    // 2205 / 22050 = 0.1 s, which is 4800 frames at 48000.
    EXPECT_EQ(samples->frames, 4800u);
    // Halfway through, the ramp stands halfway up, between stored samples.
    EXPECT_NEAR(samples->data[2400] * 32768.0f, 1102.5f * 10.0f, 10.0f);
}

TEST(AudioMixer, PlayingASourceReplacesItsClipAndOneShotsMixOver) {
    AudioMixer mixer(1000, 1);
    mixer.Play(1, Level(mixer, 8192, 100), false, 1.0f);
    mixer.Play(1, Level(mixer, 16384, 100), false, 1.0f);
    EXPECT_EQ(mixer.VoiceCount(), 1u) << "the second play replaced the first";
    EXPECT_FLOAT_EQ(Mix(mixer, 1)[0], Half);

    mixer.PlayOneShot(1, Level(mixer, 4096, 100), 1.0f);
    mixer.PlayOneShot(1, Level(mixer, 4096, 100), 1.0f);
    mixer.Play(2, Level(mixer, 2048, 100), false, 1.0f);
    // The clip of source 1, its two one-shots and the clip of source 2.
    EXPECT_EQ(mixer.VoiceCount(), 4u) << "one-shots sound on voices of their own";
    EXPECT_FLOAT_EQ(Mix(mixer, 1)[0], (16384 + 4096 + 4096 + 2048) / 32768.0f);

    mixer.Play(1, Level(mixer, 8192, 100), false, 1.0f);
    EXPECT_EQ(mixer.VoiceCount(), 4u) << "playing again leaves the one-shots";
    mixer.Stop(1);
    EXPECT_FALSE(mixer.IsSounding(1)) << "stop silences the clip and the one-shots";
    EXPECT_TRUE(mixer.IsSounding(2));
    EXPECT_FLOAT_EQ(Mix(mixer, 1)[0], 2048 / 32768.0f);
}

TEST(AudioMixer, VolumesTakeEffectWhileSoundingWithTheMasterOnTop) {
    AudioMixer mixer(1000, 2);
    mixer.Play(1, Level(mixer, 16384, 100), true, 0.5f);
    EXPECT_FLOAT_EQ(Mix(mixer, 1)[0], Half * 0.5f);
    mixer.SetVolume(1, 1.0f);
    EXPECT_FLOAT_EQ(Mix(mixer, 1)[1], Half);
    mixer.SetMasterVolume(0.25f);
    EXPECT_FLOAT_EQ(Mix(mixer, 1)[0], Half * 0.25f);
    mixer.SetMasterVolume(2.0f);
    mixer.SetVolume(1, -1.0f);
    EXPECT_FLOAT_EQ(Mix(mixer, 1)[0], 0.0f) << "volumes are clamped";
    mixer.SetVolume(1, 1.0f);
    // Shows that the master was clamped as well: a master kept at 2 would give 1.0 here.
    EXPECT_FLOAT_EQ(Mix(mixer, 1)[0], Half);

    // Loud voices add up, and the sum is clipped.
    mixer.PlayOneShot(2, Level(mixer, 32767, 100), 1.0f);
    mixer.PlayOneShot(3, Level(mixer, 32767, 100), 1.0f);
    // 0.5 and twice nearly 1 add up to about 2.5, cut to 1.
    EXPECT_FLOAT_EQ(Mix(mixer, 1)[0], 1.0f);
}

TEST(AudioMixer, ALoopPlaysOnUntilItIsTurnedOffThenFinishesItsPass) {
    AudioMixer mixer(1000, 1);
    mixer.Play(1, Level(mixer, 16384, 10), true, 1.0f);
    // 35 frames are three passes of 10 and half of a fourth.
    for (float s : Mix(mixer, 35)) EXPECT_FLOAT_EQ(s, Half) << "a loop leaves no gap";
    EXPECT_TRUE(mixer.IsSounding(1));

    mixer.SetLoop(1, false); // 5 frames into its fourth pass
    std::vector<float> out = Mix(mixer, 10);
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(out[i], Half);
    for (int i = 5; i < 10; ++i) EXPECT_FLOAT_EQ(out[i], 0.0f);
    EXPECT_FALSE(mixer.IsSounding(1));

    mixer.Play(1, Level(mixer, 16384, 10), false, 1.0f);
    Mix(mixer, 4);
    // 6 frames are left at this point, so without the loop the next 30 would outlast the clip.
    mixer.SetLoop(1, true); // looping a clip that still sounds keeps it going
    Mix(mixer, 30);
    EXPECT_TRUE(mixer.IsSounding(1));
}

TEST(AudioMixer, ManyOneShotsPushOutTheOldestOneShotNotTheMusic) {
    AudioMixer mixer(1000, 1);
    mixer.Play(1, Level(mixer, 100, 1000), true, 1.0f);
    // No frames are mixed in between, so no voice ends by itself. With the music, MaxVoices + 6
    // sounds are asked for, and the six oldest one-shots have to give way.
    for (std::size_t i = 0; i < AudioMixer::MaxVoices + 5; ++i) mixer.PlayOneShot(2, Level(mixer, 100, 1000), 1.0f);
    EXPECT_EQ(mixer.VoiceCount(), AudioMixer::MaxVoices);
    // Once the one-shots are stopped, the single voice left must be the music.
    mixer.Stop(2);
    EXPECT_TRUE(mixer.IsSounding(1));
    EXPECT_EQ(mixer.VoiceCount(), 1u);
}

} // namespace
