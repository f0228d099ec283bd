/*
 * Plays clips through an AudioSource in a headless scene and checks two things: what the source
 * says about itself, and the calls the recording audio device received. Time moves in frames of
 * 0.1 s, set by the base fixture, so a clip of one second lasts ten steps. SetUp leaves a speaker
 * with such a clip and an empty record, which lets the tests count calls from zero.
 */
#include <gtest/gtest.h>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioListener.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Errors.h"
#include "Platform/Headless/Headless.h"
#include "Platform/Headless/HeadlessAudio.h"
#include "Platform/Scene/SceneObject.h"
#include "platform/Audio/TestAudio.h"

using namespace Platform;
using Headless::HeadlessAudio;
using Kind = HeadlessAudio::CallKind;

namespace {

class AudioSourceTest : public TestAudio::AudioSceneTest {
protected:
    void SetUp() override {
        AudioSceneTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone. Without this check
        // the code would go on with a null `audio`.
        if (HasFatalFailure()) return;
        source = &SceneObject::Create("Speaker").AddComponent<AudioSource>();
        // 22050 frames, one channel, 22050 frames a second.
        source->SetClip(AudioClip::Create("Pop", 22050, 1, 22050)); // 1 s
        audio->Clear();
    }

    AudioSource* source = nullptr;
};

} // namespace

TEST_F(AudioSourceTest, PlaysForTheClipsLengthThenStopsByItself) {
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // 0.9 s of the clip's 1 s; the tenth step reaches its end.
    Headless::Step(9);
    EXPECT_TRUE(source->IsPlaying());
    Headless::Step(1);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(audio->Count(Kind::Stop), 0u); // ended on its own, nobody stopped it

    const auto plays = audio->CallsOf(Kind::Play, "Pop");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].source, source->Id());
    EXPECT_FALSE(plays[0].loop);
    EXPECT_FLOAT_EQ(plays[0].volume, 1.0f);
}

TEST_F(AudioSourceTest, PlayRestartsAndStopEndsAtOnce) {
    source->Play();
    Headless::Step(6);
    source->Play(); // from the beginning again
    Headless::Step(6);
    // 1.2 s after the first Play the clip would be over, so it sounds just because the second Play
    // began it again 0.6 s ago.
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(audio->Count(Kind::Play, "Pop"), 2u);
    // The one Stop is the explicit call: restarting records none.
    EXPECT_EQ(audio->Count(Kind::Stop, "Pop"), 1u);
    EXPECT_NEAR(audio->CallsOf(Kind::Play)[1].realTime - audio->CallsOf(Kind::Play)[0].realTime, 0.6, 1e-6);
}

TEST_F(AudioSourceTest, ALoopPlaysOnUntilItIsTurnedOffThenFinishesItsPass) {
    source->SetLoop(true);
    source->Play();
    Headless::Step(35);
    EXPECT_TRUE(source->IsPlaying());
    source->SetLoop(false); // 3.5 s in: the fourth pass ends at 4 s
    Headless::Step(4);
    // At 3.9 s the fourth pass is still running, and the next frame completes it.
    EXPECT_TRUE(source->IsPlaying());
    Headless::Step(1);
    EXPECT_FALSE(source->IsPlaying());
    // Looping a sound that has already ended does not bring it back.
    source->SetLoop(true);
    EXPECT_FALSE(source->IsPlaying());
    // The record keeps the loop flag as it was when Play was called, whatever SetLoop did later.
    EXPECT_TRUE(audio->CallsOf(Kind::Play)[0].loop);
}

TEST_F(AudioSourceTest, ScaledTimeDoesNotStretchASound) {
    source->Play();
    // The real clock moves 1 s and the scaled one 0.1 s. A source that followed scaled time would
    // still be playing.
    Headless::StepClocks(1.0f, 0.1f); // one real second
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, OneShotsSoundOverTheClipAndStopWithIt) {
    auto longClip = AudioClip::Create("Tada", 44100, 1, 22050); // 2 s
    source->PlayOneShot(longClip, 0.5f);
    // Play was never called, so a one-shot alone is enough to make the source count as playing.
    EXPECT_TRUE(source->IsPlaying());
    Headless::Step(15);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    const auto shots = audio->CallsOf(Kind::PlayOneShot, "Tada");
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_FLOAT_EQ(shots[0].volume, 0.5f);
    EXPECT_THROW(source->PlayOneShot(nullptr), ArgumentError);

    source->PlayOneShot(longClip);
    Headless::Step(20);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, VolumeAndClipChanges) {
    source->SetVolume(0.25f);
    source->SetVolume(3.0f);
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
    source->SetVolume(0.4f);
    source->Play();
    EXPECT_FLOAT_EQ(audio->CallsOf(Kind::Play)[0].volume, 0.4f);
    // Setting a volume reaches the device even before anything plays, and the value that had to be
    // clamped counts too.
    EXPECT_EQ(audio->Count(Kind::SetVolume, "Pop"), 3u);

    source->SetClip(AudioClip::Create("Woosh", 100, 1, 22050)); // a new clip silences the old one
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(audio->Count(Kind::Stop, "Pop"), 1u);
    source->SetClip(nullptr);
    source->Play(); // nothing to play
    EXPECT_FALSE(source->IsPlaying());
    // Still the one Play from above: without a clip nothing is sent to the device.
    EXPECT_EQ(audio->Count(Kind::Play), 1u);
}

TEST_F(AudioSourceTest, RemovalSilencesTheSourceAndCopiesStartSilent) {
    source->SetLoop(true);
    source->Play();
    // The copy takes over the settings, loop and clip, but not the running sound, and gets an id
    // of its own.
    SceneObject& copy = Instantiate(source->GetSceneObject());
    AudioSource* twin = copy.GetComponent<AudioSource>();
    ASSERT_NE(twin, nullptr);
    EXPECT_FALSE(twin->IsPlaying());
    EXPECT_TRUE(twin->Loop());
    EXPECT_EQ(twin->Clip(), source->Clip());
    EXPECT_NE(twin->Id(), source->Id());

    // Kept beforehand, because the source is gone once the frame after Destroy has run.
    const AudioBackend::SourceId id = source->Id();
    Destroy(source->GetSceneObject());
    Headless::Step();
    const auto stops = audio->CallsOf(Kind::Stop, "Pop");
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].source, id);
}

TEST_F(AudioSourceTest, BootResetsListenerAndRecord) {
    AudioListener::SetVolume(0.3f);
    source->Play();
    Headless::Boot();
    // Fetched again, since Boot installs a new device; the fixture's `audio` belongs to the one
    // before.
    HeadlessAudio* fresh = HeadlessAudio::Installed();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->Calls().empty());
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 1.0f);
}
