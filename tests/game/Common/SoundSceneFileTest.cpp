/*
 * Loads small JSON scenes through SceneManager and checks what the components read from them:
 * named sound items, a clip path, a loop flag, a volume and a nested range. SetUp writes the WAV
 * files under Resources first; each test then writes its own scene, loads it by name and inspects
 * the first root object. The last test takes the failing path, where the load must throw an Error
 * that tells which object and field were at fault.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Errors.h"
#include "Platform/Headless/Headless.h"
#include "Platform/Scene/SceneManager.h"
#include "Scripts/Common/AudioManager.h"
#include "Scripts/Common/MinMax.h"
#include "platform/Audio/TestAudio.h"

using namespace Platform;

namespace {

// A stand-in for the components that keep an editor range.
class RangeHolder : public Component {
    PLATFORM_COMPONENT(RangeHolder, Component)
public:
    MinMax Range{2.5f, 5.0f};
};
PLATFORM_REGISTER_COMPONENT(RangeHolder) { type.Field("Range", &RangeHolder::Range); }

class SoundSceneFiles : public TestScene::SceneTest {
protected:
    void SetUp() override {
        modules.push_back(TestScene::ComponentsOf<RangeHolder>("range holder"));
        SceneTest::SetUp();
        assets.Write("Resources/Sounds/Walk.wav", TestAudio::Wav(1000));
        assets.Write("Resources/Effects/Boom.wav", TestAudio::Wav(250));
        assets.Write("Resources/Effects/Flat.wav", "RIFF\x04\0\0\0WAVE");
    }
    void Scene(const std::string& json, const std::string& name = "Sound") {
        assets.Write("Scenes/" + name + ".json", json);
    }
    SceneObject& Root() { return *SceneManager::ActiveScene().RootObjects().at(0); }
};

} // namespace

TEST_F(SoundSceneFiles, ASoundListNamesClipsByResourcePath) {
    Scene(R"({"objects": [{"name": "Audio", "components": [{"type": "AudioManager", "fields": {
        "AudioItems": [{"Name": "Boom", "Source": "Effects/Boom"}, {"Name": "Walk", "Source": "Sounds/Walk"}]}}]}]})");
    SceneManager::LoadScene("Sound");
    AudioManager& m = *Root().GetComponent<AudioManager>();
    EXPECT_EQ(AudioManager::Instance.Get(), &m);
    ASSERT_EQ(m.AudioItems.size(), 2u);
    // Boom.wav was made with 250, which reads back as a quarter of a second.
    EXPECT_FLOAT_EQ(m["Boom"]->Clip()->Length(), 0.25f);
    EXPECT_EQ(m[1]->Clip()->Name(), "Walk");
    m.PlaySound("Boom");
    EXPECT_TRUE(m["Boom"]->IsPlaying());
}

TEST_F(SoundSceneFiles, ASourceTakesItsClipLoopAndVolume) {
    Scene(R"({"objects": [{"name": "Speaker", "components": [
        {"type": "AudioSource", "fields": {"Clip": "Sounds/Walk", "Loop": true, "Volume": 0.25}},
        {"type": "RangeHolder", "fields": {"Range": {"Min": 1, "Max": 3}}}]}]})");
    SceneManager::LoadScene("Sound");
    const AudioSource& source = *Root().GetComponent<AudioSource>();
    EXPECT_EQ(source.Clip()->Name(), "Walk");
    EXPECT_TRUE(source.Loop());
    EXPECT_FLOAT_EQ(source.Volume(), 0.25f);
    // (1 + 3) / 2 is 2, while the holder's own 2.5 and 5 would give 3.75, so the value shows that
    // the range came from the scene.
    EXPECT_FLOAT_EQ(Root().GetComponent<RangeHolder>()->Range.Mid(), 2.0f);
}

TEST_F(SoundSceneFiles, AMissingOrBrokenClipFailsTheLoadNamingTheField) {
    struct Case {
        const char* clip;
        const char* message;
    };
    // Numbers the scene files, so the cases load Broken0, Broken1 and Broken2 and none overwrites
    // another.
    int n = 0;
    for (Case c : {Case{"Sounds/Nothing", "no sound clip \"Sounds/Nothing\""},
                   Case{"Effects/Flat", "Flat.wav: not a readable PCM WAV file"}, Case{"../Secrets", "'../Secrets'"}}) {
        const std::string name = "Broken" + std::to_string(n++);
        // The first piece stops just after the opening quote of the Clip value; the case's path
        // goes in there, and the last piece closes the quote and the brackets.
        Scene(std::string(
                  R"({"objects": [{"name": "Speaker", "components": [{"type": "AudioSource", "fields": {"Clip": ")") +
                  c.clip + "\"}}]}]}",
              name);
        try {
            SceneManager::LoadScene(name);
            // Reached only when the load did not throw. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << c.clip << " loaded";
        } catch (const Error& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("Clip"), std::string::npos) << message;
            EXPECT_NE(message.find("Speaker"), std::string::npos) << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
        }
    }
}
