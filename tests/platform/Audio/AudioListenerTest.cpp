/*
 * Sets a run of master volumes and checks that the listener and the headless device both report
 * them clamped to 0 to 1, with not-a-number read as 0.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Platform/Audio/AudioListener.h"
#include "Platform/Headless/HeadlessAudio.h"

using Platform::AudioListener;
using Platform::Headless::HeadlessAudio;

TEST(AudioListener, MasterVolumeIsClampedAndReachesTheBackend) {
    AudioListener::ResetForTests();
    HeadlessAudio& audio = HeadlessAudio::Install();
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 1.0f);
    struct Case {
        float set, read;
    };
    for (Case c : {Case{0.5f, 0.5f}, Case{0.0f, 0.0f}, Case{1.7f, 1.0f}, Case{-0.2f, 0.0f},
                   Case{std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
        AudioListener::SetVolume(c.set);
        EXPECT_FLOAT_EQ(AudioListener::Volume(), c.read);
        EXPECT_FLOAT_EQ(audio.MasterVolume(), c.read);
    }
    // One call for each set: clamped values are passed on too.
    EXPECT_EQ(audio.Count(HeadlessAudio::CallKind::SetMasterVolume), 5u);
}
