/*
 * Exercises resource lookup against a small temporary tree, where a path is relative to the
 * Resources folder and may leave out the extension. The fixture boots the engine on an empty
 * folder and then writes the files, so the lookups have to see what is on disk after the boot.
 * What is absent comes back as nullopt, null or an empty list, while an ambiguous name or a path
 * that could leave the root throws. Typed loading adds a registered loader and a cache on top of
 * the same paths.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Platform/Core/Errors.h"
#include "Platform/Services/Resources.h"
#include "platform/TestScene.h"

using namespace Platform;
using ::testing::ElementsAre;

namespace {

class ResourcesTest : public TestScene::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        assets.Write("Resources/Languages.json", "\xEF\xBB\xBF{\"English\": {}}");
        assets.Write("Resources/Shop/Shop.xml", "<Shop/>");
        assets.Write("Resources/Shop/Coin.png", "PNG");
        assets.Write("Resources/Sounds/Tap.wav", "t");
        assets.Write("Resources/Sounds/Coin.wav", "c");
        assets.Write("Resources/Sounds/Alarm.ogg", "a");
        // This file and the next two are decoys: a listing of Sounds has to skip a dot file, a
        // .meta companion and whatever lies in a subfolder.
        assets.Write("Resources/Sounds/.hidden", "h");
        assets.Write("Resources/Sounds/Tap.wav.meta", "m");
        assets.Write("Resources/Sounds/Deeper/Boom.wav", "b");
        // It lies beside Resources, so "../Secret" would name a real file and its refusal cannot
        // be mistaken for a missing one.
        assets.Write("Secret.txt", "outside the root");
    }
};

TEST_F(ResourcesTest, TextsByPathWithoutExtension) {
    EXPECT_EQ(Resources::LoadText("Languages"), "{\"English\": {}}"); // byte-order mark dropped
    EXPECT_EQ(Resources::LoadText("Shop/Shop"), "<Shop/>");
    EXPECT_EQ(Resources::LoadText("Shop/Coin"), std::nullopt); // a picture is no text
    EXPECT_EQ(Resources::LoadText("Nothing"), std::nullopt);
    // A missing folder on the way counts as absence too, not as an error.
    EXPECT_EQ(Resources::LoadText("Shop/Nothing/Deeper"), std::nullopt);
}

TEST_F(ResourcesTest, BytesAndFilesByPath) {
    auto bytes = Resources::LoadBytes("Shop/Coin");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "PNG");
    EXPECT_TRUE(Resources::LoadBytes("Shop/Coin.png"));
    EXPECT_EQ(Resources::LoadBytes("Shop/Gem"), std::nullopt);
    // Tap exists only as .wav, so the first extension misses and the second answers.
    EXPECT_EQ(Resources::FindFile("Sounds/Tap", {".ogg", ".wav"}), Resources::Root() / "Sounds/Tap.wav");
    EXPECT_EQ(Resources::FindFile("Sounds/Tap", {".ogg"}), std::nullopt);
}

TEST_F(ResourcesTest, ANameThatTwoFilesAnswerIsAnErrorNamingBoth) {
    // The fixture already wrote Languages.json, so the bare name now has two answers.
    assets.Write("Resources/Languages.txt", "{}");
    const std::string txt = (Resources::Root() / "Languages.txt").string();
    const std::string json = (Resources::Root() / "Languages.json").string();
    for (const auto& load : std::vector<std::function<void()>>{
             [] { Resources::LoadText("Languages"); },
             [] { Resources::LoadBytes("Languages"); },
             [] {
                 Resources::FindFile("Languages", {".json", ".txt"});
             },
         }) {
        try {
            load();
            ADD_FAILURE() << "expected IOError";
        } catch (const IOError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("\"Languages\""), std::string::npos) << message;
            EXPECT_NE(message.find("'" + txt + "'"), std::string::npos) << message;
            EXPECT_NE(message.find("'" + json + "'"), std::string::npos) << message;
        }
    }
    // Narrowing the extensions to one leaves a single answer, so the same name works again.
    EXPECT_EQ(Resources::FindFile("Languages", {".json"}), Resources::Root() / "Languages.json");
    EXPECT_EQ(Resources::FindFile("Sounds/Tap"), Resources::Root() / "Sounds/Tap.wav") << "a .meta file is no answer";
}

TEST_F(ResourcesTest, AFolderListsItsFilesInNameOrder) {
    // The fixture wrote Tap, Coin and Alarm in that order, so the sorted result cannot come from
    // creation order.
    EXPECT_THAT(Resources::ListFiles("Sounds"), ElementsAre("Sounds/Alarm.ogg", "Sounds/Coin.wav", "Sounds/Tap.wav"));
    EXPECT_THAT(Resources::ListFiles("Sounds/"), ElementsAre("Sounds/Alarm.ogg", "Sounds/Coin.wav", "Sounds/Tap.wav"));
    EXPECT_THAT(Resources::ListFiles(""), ElementsAre("Languages.json"));
    EXPECT_THAT(Resources::ListFiles("Music"), ::testing::IsEmpty());
}

TEST_F(ResourcesTest, PathsThatWouldLeaveTheRootAreRefused) {
    // "Sounds/.." would lead only to the root itself and is still refused: a ".." part is rejected
    // wherever it ends up, as are absolute paths, backslashes and drive letters.
    const char* const unsafe[] = {"/etc/passwd", "../Secret",  "Shop/../../Secret", "..",
                                  "Shop\\Shop",  "C:/Windows", "Sounds/.."};
    for (const char* path : unsafe) {
        EXPECT_THROW(Resources::LoadText(path), ArgumentError) << path;
        EXPECT_THROW(Resources::LoadBytes(path), ArgumentError) << path;
        EXPECT_THROW(Resources::ListFiles(path), ArgumentError) << path;
        EXPECT_THROW(Resources::Load<std::string>(path), ArgumentError) << path;
    }
    EXPECT_NO_THROW(Resources::CheckPath("Shop/..Coin")); // only a whole ".." part leaves
}

struct Clip {
    std::string name;
};

TEST_F(ResourcesTest, KindsLoadThroughTheirLoaderOncePerPath) {
    int loads = 0;
    ResourceKinds::Register<Clip>("sound clip", [&](const std::string& path) -> std::shared_ptr<Clip> {
        ++loads;
        // Null is how a loader says that nothing is there; Load hands it on, as the "Sounds/Nope"
        // check shows.
        if (!Resources::FindFile(path, {".wav", ".ogg"})) return nullptr;
        return std::make_shared<Clip>(Clip{path});
    });
    EXPECT_TRUE(ResourceKinds::IsRegistered<Clip>());
    auto tap = Resources::Load<Clip>("Sounds/Tap");
    ASSERT_NE(tap, nullptr);
    // The same pointer comes back and the loader has run once, so callers share one object per
    // path.
    EXPECT_EQ(Resources::Load<Clip>("Sounds/Tap"), tap);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(Resources::Load<Clip>("Sounds/Nope"), nullptr);

    std::vector<std::string> names;
    for (const auto& clip : Resources::LoadAll<Clip>("Sounds")) names.push_back(clip->name);
    // The loader is given paths without their extension, so Alarm.ogg arrives as "Sounds/Alarm".
    EXPECT_THAT(names, ElementsAre("Sounds/Alarm", "Sounds/Coin", "Sounds/Tap"));

    EXPECT_THROW(Resources::Load<int>("Sounds/Tap"), NotImplementedError); // no loader of that kind
}

TEST(ResourcesLocate, TheOptionElseTheFirstCandidateWithScenes) {
    TestScene::TempAssets beside;
    beside.Write("Assets/Scenes/Boot.json", "{}");
    beside.Write("Other/Readme.txt", "");
    const std::filesystem::path assets = beside.Root() + "/Assets";
    const std::filesystem::path other = beside.Root() + "/Other";
    EXPECT_EQ(Resources::LocateAssets(assets, {other}), assets);
    // Other exists but has no Scenes folder and /nowhere does not exist; both are passed over
    // until the third candidate fits.
    EXPECT_EQ(Resources::LocateAssets(std::nullopt, {other, "/nowhere", assets}), assets);
    EXPECT_THROW(Resources::LocateAssets(other, {assets}), ArgumentError); // an option is never passed over
    EXPECT_THROW(Resources::LocateAssets(std::nullopt, {other, "/nowhere"}), ArgumentError);
}

} // namespace
