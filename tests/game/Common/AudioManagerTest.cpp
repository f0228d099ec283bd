/*
 * Drives AudioManager on a headless audio device that records the play and stop calls it receives.
 * Most tests write wave files to a temporary Sounds folder, create a manager on a scene object,
 * and then check both the state of its sources and the recorded calls. Sounds are counted per
 * name, so a stop silences a source only when the count comes to 0, while music is a single
 * current track reached through the shared Instance. Playback time passes only through
 * Headless::Step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Errors.h"
#include "Platform/Headless/Headless.h"
#include "Platform/Headless/HeadlessAudio.h"
#include "Platform/Scene/SceneObject.h"
#include "Scripts/Common/AudioManager.h"
#include "Scripts/Common/Settings.h"
#include "platform/Audio/TestAudio.h"

using namespace Platform;
using Headless::HeadlessAudio;
using Kind = HeadlessAudio::CallKind;

namespace {

class AudioManagerTest : public TestAudio::AudioSceneTest {
protected:
    // The base set-up comes first. Settings and Instance are static, so a volume or a manager from
    // an earlier test would otherwise still be seen here.
    void SetUp() override {
        AudioSceneTest::SetUp();
        Quorvane::Settings::ResetForTests();
        AudioManager::Instance.Reset();
    }

    // The argument sets the length: 500 gives the 0.5 s Pop and 3000 the 3 s music track.
    void WriteSounds() {
        assets.Write("Resources/Sounds/Walk.wav", TestAudio::Wav(1000));
        assets.Write("Resources/Sounds/Pop.wav", TestAudio::Wav(500));
        assets.Write("Resources/Sounds/InGame_Music.wav", TestAudio::Wav(3000));
    }

    // The items are set before the component is added, because adding it is what builds the
    // sources. An empty list makes the manager read the Sounds folder. The scene object owns the
    // manager, so the reference is good only as long as that object lives.
    AudioManager& MakeManager(std::vector<AudioItem> items = {}) {
        auto manager = std::make_unique<AudioManager>();
        manager->AudioItems = std::move(items);
        return static_cast<AudioManager&>(SceneObject::Create("Audio").AddComponent(std::move(manager)));
    }

    // The name must have a source, as the result of the lookup is dereferenced unchecked.
    bool Playing(AudioManager& m, const std::string& name) { return m[name]->IsPlaying(); }
};

} // namespace

TEST_F(AudioManagerTest, LoadsTheSoundsFolderSkippingWhatIsNotPcm) {
    WriteSounds();
    assets.Write("Resources/Sounds/Broken.wav", "RIFF....WAVEjunk");
    assets.Write("Resources/Sounds/readme.txt", "not a sound");

    // Loading happens while the manager is created, so the capture has to surround that step.
    testing::internal::CaptureStderr();
    AudioManager& m = MakeManager();
    const std::string report = testing::internal::GetCapturedStderr();

    EXPECT_NE(report.find("Broken.wav"), std::string::npos) << report;
    // One line in all: the broken wave file is reported, and the text file is passed over
    // silently.
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
    EXPECT_EQ(AudioManager::Instance.Get(), &m);
    // One source per clip on the manager's own object, in file-name order.
    EXPECT_EQ(m.GetSceneObject().GetComponents<AudioSource>().size(), 3u);
    EXPECT_EQ(m[0]->Clip()->Name(), "InGame_Music");
    EXPECT_EQ(m[1]->Clip()->Name(), "Pop");
    EXPECT_EQ(m[2]->Clip()->Name(), "Walk");
    // An index past the end throws, whereas an unknown name gives an empty reference that the
    // caller can test.
    EXPECT_THROW(m[3], OutOfRangeError);
    EXPECT_EQ(m["Walk"].Get(), m[2].Get());
    EXPECT_FALSE(m["walk"]); // names are case-sensitive
    EXPECT_EQ(m.MusicName(), "");
}

TEST_F(AudioManagerTest, ASharedSoundStopsWithItsLastRequester) {
    WriteSounds();
    AudioManager& m = MakeManager();
    m.PlaySound("Walk");
    m.PlaySound("Walk");
    // The count goes 1, 2, then 1 here, so the source plays on; the next stop brings it to 0 and
    // is the one that reaches the device.
    m.StopSound("Walk");
    EXPECT_TRUE(Playing(m, "Walk"));
    m.StopSound("Walk");
    EXPECT_FALSE(Playing(m, "Walk"));
    EXPECT_EQ(audio->Count(Kind::Play, "Walk"), 2u); // a second play restarts the source
    EXPECT_EQ(audio->Count(Kind::Stop, "Walk"), 1u);
}

TEST_F(AudioManagerTest, AStopForASoundThatEndedByItselfOnlyClearsItsCount) {
    WriteSounds();
    AudioManager& m = MakeManager();
    m.PlaySound("Pop");
    // A step is 0.1 s, so six of them pass the end of the clip.
    Headless::Step(6); // 0.5 s clip
    EXPECT_FALSE(Playing(m, "Pop"));
    m.StopSound("Pop");
    EXPECT_EQ(audio->Count(Kind::Stop), 0u);
    // The count is back at 0: one play and one stop silence it again.
    m.PlaySound("Pop");
    m.StopSound("Pop");
    EXPECT_FALSE(Playing(m, "Pop"));
}

TEST_F(AudioManagerTest, AStopForASoundStartedUncountedLeavesItPlaying) {
    WriteSounds();
    AudioManager& m = MakeManager();
    // Playing the source directly bypasses the manager, so its count stays at 0.
    m["Walk"]->Play();
    m.StopSound("Walk"); // count -1
    EXPECT_TRUE(Playing(m, "Walk"));
    m.PlaySound("Walk"); // count 0
    m.StopSound("Walk"); // count -1 again, not 0
    EXPECT_TRUE(Playing(m, "Walk"));
    // Two plays take the count from -1 to 1, so that the next stop lands exactly on 0 and silences
    // the source.
    m.PlaySound("Walk");
    m.PlaySound("Walk");
    m.StopSound("Walk"); // 1 -> 0
    EXPECT_FALSE(Playing(m, "Walk"));
}

TEST_F(AudioManagerTest, StopAllSoundsStopsEverySourceAndClearsTheCounts) {
    WriteSounds();
    AudioManager& m = MakeManager();
    m.PlaySound("Walk");
    m.PlaySound("Walk");
    m.PlaySound("Pop");
    m.StopAllSounds();
    EXPECT_FALSE(Playing(m, "Walk"));
    EXPECT_FALSE(Playing(m, "Pop"));
    // One stop for each of the three sources, including the music track that was not playing.
    EXPECT_EQ(audio->Count(Kind::Stop), 3u);
    // Had the count stayed at 2, this play and stop would leave it at 2 and Walk would go on
    // sounding.
    m.PlaySound("Walk");
    m.StopSound("Walk");
    EXPECT_FALSE(Playing(m, "Walk"));
}

TEST_F(AudioManagerTest, PlayMusicRestartsTheTrackWithTheCurrentMusicVolume) {
    WriteSounds();
    AudioManager& m = MakeManager();
    Quorvane::Settings::WriteSetting("MusicVolume", 40.0f);
    m.PlayMusic("InGame_Music");
    EXPECT_EQ(m.MusicName(), "InGame_Music");
    // A track that did not loop would have ended after 3 s.
    Headless::Step(50); // 5 s of a 3 s looping track
    EXPECT_TRUE(Playing(m, "InGame_Music"));

    // Drops the calls made so far, so the first and last recorded ones belong to the second
    // PlayMusic.
    audio->Clear();
    Quorvane::Settings::WriteSetting("MusicVolume", 70.0f);
    m.PlayMusic("InGame_Music");
    // The restart must begin with a stop and end with a play; other calls may come between them.
    // The setting 70 reaches the source as 0.7, since the volume is read anew at each PlayMusic.
    ASSERT_GE(audio->Calls().size(), 2u);
    EXPECT_EQ(audio->Calls().front().kind, Kind::Stop);
    const auto play = audio->Calls().back();
    EXPECT_EQ(play.kind, Kind::Play);
    EXPECT_EQ(play.clip, "InGame_Music");
    EXPECT_TRUE(play.loop);
    EXPECT_FLOAT_EQ(play.volume, 0.7f);
    EXPECT_FLOAT_EQ(m["InGame_Music"]->Volume(), 0.7f);

    // An unknown track changes nothing; the counts are not touched.
    m.PlayMusic("NoSuchTrack");
    EXPECT_EQ(m.MusicName(), "InGame_Music");
    EXPECT_TRUE(Playing(m, "InGame_Music"));
    m.StopSound("InGame_Music"); // its count goes from 0 to -1
    EXPECT_TRUE(Playing(m, "InGame_Music"));
}

TEST_F(AudioManagerTest, MusicWithoutLoopAndStopMusic) {
    WriteSounds();
    AudioManager& m = MakeManager();
    // Without looping, the 0.5 s clip is over after the six steps.
    m.PlayMusic("Pop", false);
    Headless::Step(6);
    EXPECT_FALSE(Playing(m, "Pop"));
    m.PlayMusic("InGame_Music");
    m.StopMusic();
    EXPECT_FALSE(Playing(m, "InGame_Music"));
    EXPECT_EQ(m.MusicName(), "");
    m.StopMusic(); // nothing current: nothing happens
    // A hand-set name without a source is no current music to stop.
    m.SetMusicName("Gone");
    // PlayMusic first looks for the current track to stop it. "Gone" has no source, and that must
    // not keep the new track from starting.
    m.PlayMusic("Pop");
    EXPECT_EQ(m.MusicName(), "Pop");
}

TEST_F(AudioManagerTest, MusicActsOnTheLatestManager) {
    WriteSounds();
    AudioManager& first = MakeManager();
    AudioManager& second = MakeManager();
    EXPECT_EQ(AudioManager::Instance.Get(), &second);
    // Called on the first manager, but carried out by the one in Instance, which is the last
    // created.
    first.PlayMusic("InGame_Music");
    EXPECT_EQ(second.MusicName(), "InGame_Music");
    EXPECT_EQ(first.MusicName(), "");
    EXPECT_TRUE(second["InGame_Music"]->IsPlaying());
    EXPECT_FALSE(first["InGame_Music"]->IsPlaying());

    Destroy(second.GetSceneObject());
    // The destruction takes effect with the step; after it Instance is empty, and a music call on
    // the surviving manager throws.
    Headless::Step();
    EXPECT_FALSE(AudioManager::Instance);
    EXPECT_THROW(first.PlayMusic("InGame_Music"), MissingReferenceError);
}

TEST_F(AudioManagerTest, NoSoundsAtAll) {
    // The first pass has no Sounds folder, the second has one without any sound in it. Both must
    // give a manager whose calls by name do nothing, while access by index still throws.
    for (bool folder : {false, true}) {
        if (folder) assets.Write("Resources/Sounds/readme.txt", "");
        AudioManager& m = MakeManager();
        EXPECT_TRUE(m.GetSceneObject().GetComponents<AudioSource>().empty());
        EXPECT_FALSE(m["ButtonTap"]);
        m.PlaySound("Walk");
        m.StopSound("Walk");
        m.StopAllSounds();
        m.PlayMusic("InGame_Music");
        m.StopMusic();
        EXPECT_EQ(m.MusicName(), "");
        EXPECT_THROW(m[0], OutOfRangeError);
    }
    // Checked after both passes: not one request got as far as the device.
    EXPECT_TRUE(audio->Calls().empty());
}

TEST_F(AudioManagerTest, TheScenesListComesBeforeTheFolder) {
    WriteSounds();
    auto tap = AudioClip::Create("ButtonTap", 100, 1, 1000);
    auto woosh = AudioClip::Create("Woosh", 100, 1, 1000);
    // The last row shares its clip with the one before it. Lookup goes by the clip's name, so
    // "ButtonTap" finds the first match, at index 1, and "Renamed" finds nothing.
    AudioManager& m = MakeManager({{"Woosh", woosh}, {"ButtonTap", tap}, {"Renamed", tap}});
    ASSERT_EQ(m.GetSceneObject().GetComponents<AudioSource>().size(), 3u);
    EXPECT_EQ(m[0]->Clip(), woosh);
    EXPECT_FALSE(m["Walk"]); // the folder is not read
    EXPECT_EQ(m["ButtonTap"].Get(), m[1].Get());
    // A row counted under another name than its clip's: counted, but nothing found to play.
    m.PlaySound("Renamed");
    EXPECT_EQ(audio->Count(Kind::Play), 0u);
    // Two rows of one name are a data error, reported as the creation step's error.
    testing::internal::CaptureStderr();
    // The error does not leave MakeManager as an exception; it is written to stderr, which is why
    // the test reads the report instead of expecting a throw.
    MakeManager({{"Woosh", woosh}, {"Woosh", woosh}});
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("DuplicateKeyError"), std::string::npos) << report;
    EXPECT_NE(report.find("\"Woosh\""), std::string::npos) << report;
}

TEST_F(AudioManagerTest, ACopiedManagerBuildsItsOwnSourcesAndCounts) {
    WriteSounds();
    AudioManager& original = MakeManager();
    original.PlaySound("Walk");
    original.PlayMusic("InGame_Music");

    testing::internal::CaptureStderr();
    // Copied while the original has a counted sound and a current track, so anything wrongly
    // carried over would show in the checks below.
    SceneObject& copyObject = Instantiate(original.GetSceneObject());
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_EQ(report, "");
    AudioManager& copy = *copyObject.GetComponent<AudioManager>();
    EXPECT_EQ(AudioManager::Instance.Get(), &copy);
    EXPECT_EQ(copy.MusicName(), "");
    // Stops the test here if the lookup is empty, since the next lines dereference it.
    ASSERT_TRUE(copy["Walk"]);
    // The copy must play through sources on its own object; sharing the original's would let one
    // manager silence the other.
    EXPECT_EQ(&copy["Walk"]->GetSceneObject(), &copyObject);
    EXPECT_FALSE(copy["Walk"]->IsPlaying());
    // The copy's count starts at 0, so one request and one stop silence it.
    copy.PlaySound("Walk");
    copy.StopSound("Walk");
    EXPECT_FALSE(copy["Walk"]->IsPlaying());
    // The original still has its own count of 1, untouched by the copy's stop.
    EXPECT_TRUE(original["Walk"]->IsPlaying());
}
