/*
 * Builds the world that the level tests run in: an assets folder filled from the project's own
 * files and from small scenes made here, a freshly booted headless engine, and components that
 * count what happens to them. The constructor fills the folder, Boot starts the engine on it, and
 * WriteGame adds the game scene, which LoadGame loads and StartLevel also steps once. The counters
 * are static and outlive a scene change, so Boot has to set them back to 0.
 */
#include "game/Base/LevelTestScene.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "Platform/Headless/HeadlessUI.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Services/Preferences.h"
#include "Platform/Tween/Tweens.h"
#include "Scripts/Common/LanguageManager.h"
#include "Scripts/Common/UI/UIManager.h"

// Makes the two flags fields of the scene format, so a test can switch them on in the JSON it
// passes, as in "EndsLevelOnFadeOut": true.
PLATFORM_REGISTER_COMPONENT(TestLevel) {
    type.Field("FadesInAtFirstFrame", &TestLevel::FadesInAtFirstFrame);
    type.Field("EndsLevelOnFadeOut", &TestLevel::EndsLevelOnFadeOut);
}

void TestLevel::OnCreate() {
    // Counted before the base runs, so a level whose base step throws is counted too.
    ++Created;
    LevelManagerBase::OnCreate();
}

void TestLevel::OnFirstFrame() {
    LevelManagerBase::OnFirstFrame();
    // Has to follow the base's first frame, which builds the fade layers; without them a fade
    // throws an OutOfRangeError.
    if (FadesInAtFirstFrame) FadeInScreen(0.5f);
}

void TestLevel::OnFrame() {
    LevelManagerBase::OnFrame();
    if (onFrame) onFrame(*this);
}

void TestLevel::OnFadeInCompleted() {
    ++FadeIns;
    LevelManagerBase::OnFadeInCompleted();
}

void TestLevel::OnFadeOutCompleted() {
    ++FadeOuts;
    // Without the flag the level end is held back, so the level is still there to be read after
    // its fade-out.
    if (EndsLevelOnFadeOut) LevelManagerBase::OnFadeOutCompleted();
}

// The game scene's button finds Tapped by this name.
PLATFORM_REGISTER_COMPONENT(TapCounter) { type.Method("Tapped", &TapCounter::Tapped); }

PLATFORM_REGISTER_COMPONENT(StartScreen) {}

void StartScreen::OnCreate() {
    // Gives ShowMenu and HideMenu a screen to act on under LevelStart. An entry that is already
    // there is kept.
    if (!Quorvane::UIManager::Menus().Contains(Quorvane::MenuTypes::LevelStart))
        Quorvane::UIManager::Menus().Add(Quorvane::MenuTypes::LevelStart, Platform::Ref<MenuManagerBase>(this));
    MenuManagerBase::OnCreate();
}

namespace LevelTestScene {

namespace {

const std::string Source = std::string(STICKMAN_SOURCE_DIR) + "/Assets/";

// Binary, so that the sounds are copied byte for byte. A source file that cannot be opened gives
// an empty string and no error.
std::string ReadSource(const std::string& relative) {
    std::ifstream in(Source + relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Anchors at the parent's corners and no size added: the rectangle fills its parent.
const char* const FullRect =
    R"({"type": "RectTransform", "fields": {"AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0]}})";

} // namespace

// GoogleTest makes a new fixture object for each test and calls SetUp after the constructor, so
// the files are in place when Boot takes the folder.
Fixture::Fixture() {
    assets.Write("Resources/Languages.json", ReadSource("Resources/Languages.json"));
    // "Wrong" stays out: a sound the scene does not hold.
    for (const char* clip : {"Notification", "PowerUp_Use", "CommercialBreak", "ButtonTap"})
        assets.Write(std::string("Resources/Sounds/") + clip + ".wav",
                     ReadSource(std::string("Resources/Sounds/") + clip + ".wav"));
    for (int n = 1; n <= 12; ++n) {
        const std::string name = "Level_" + std::to_string(n);
        assets.Write("Scenes/" + name + ".json", R"({"objects": [{"name": ")" + name + R"("}]})");
    }
    assets.Write("Scenes/BonusScene.json", R"({"objects": [{"name": "Bonus"}]})");
    // The shapes the message box's copy is drawn with.
    for (const std::string folder : {"Resources/Screens/", "Resources/GameScene/"})
        for (const auto& picture : std::filesystem::directory_iterator(Source + folder))
            assets.Write(folder + picture.path().filename().string(),
                         ReadSource(folder + picture.path().filename().string()));
}

void Fixture::TearDown() {
    // Cleared here so that a test that injected a fault does not pass it on to the next one.
    Platform::Preferences::InjectFlushFaultForTests(Platform::Preferences::FlushFault::None);
    Platform::Engine::Shutdown();
}

// Callers choose options such as the screen height; the assets folder and the component modules
// are set here, whatever the options hold. Tests call it again to start a further case afresh.
void Fixture::Boot(Platform::Headless::Options options) {
    options.assets = assets.Root();
    options.modules = {TestScene::ComponentsOf<TestLevel, TapCounter, StartScreen>("level tests")};
    Platform::Headless::Boot(options);
    // Emptied and read again, since a test may have cleared the sentences.
    Quorvane::LanguageManager::Instance().Sentences().Clear();
    Quorvane::LanguageManager::Instance().Init();
    audio = &Platform::Headless::HeadlessAudio::Install();
    TestLevel::Created = 0;
    TestLevel::FadeIns = 0;
    TestLevel::FadeOuts = 0;
    TapCounter::Taps = 0;
}

void Fixture::WriteGame(const std::string& levelFields, bool withAudio) {
    // The banners unless the case sets them itself.
    std::string fields = levelFields;
    // Puts each banner in front of the fields, with a comma only when something follows it. With
    // no fields the result is "CommercialBreakText": "break", "AnnouncementText": "banner"; a
    // field that the case names is left alone.
    for (const auto& [field, id] :
         {std::pair{"AnnouncementText", "banner"}, std::pair{"CommercialBreakText", "break"}}) {
        if (fields.find(std::string("\"") + field + "\"") != std::string::npos) continue;
        fields = std::string("\"") + field + "\": \"" + id + "\"" + (fields.empty() ? "" : ", ") + fields;
    }
    std::string scene = R"({"objects": [)";
    // The closing comma holds because the Canvas object follows in either case.
    if (withAudio) scene += R"({"name": "AudioManager", "components": [{"type": "AudioManager"}]},)";
    scene += R"(
  {"name": "Canvas", "components": [
     {"type": "RectTransform", "fields": {"SizeDelta": [1080, 1920]}},
     {"type": "CanvasScaler", "fields": {"ReferenceResolution": [1080, 1920], "MatchWidthOrHeight": 0}},
     {"type": "Canvas"},
     {"type": "TapCounter", "id": "tapper"}],
   "children": [
     {"name": "Button", "components": [
        {"type": "RectTransform", "fields": {"SizeDelta": [300, 200]}},
        {"type": "Image"},
        {"type": "Button", "fields": {"OnClick": [{"target": "tapper", "method": "Tapped"}]}}]},
     {"name": "Start", "components": [)" +
        std::string(FullRect) + R"(, {"type": "StartScreen"}],
      "children": [{"name": "Panel", "components": [)" +
        FullRect + R"(]}]},
     {"name": "Banner", "id": "banner", "transform": {"position": [0, 300, 0]}, "components": [
        {"type": "RectTransform", "fields": {"SizeDelta": [800, 120]}},
        {"type": "Text", "fields": {"RaycastTarget": false}}]},
     {"name": "Break", "id": "break", "active": false, "components": [
        {"type": "RectTransform", "fields": {"SizeDelta": [800, 200]}}]},
     )" +
        ReadSource("Templates/MessageBox.json") +
        R"(
   ]},
  {"name": "LevelManager", "components": [{"type": "TestLevel", "fields": {)" +
        fields + "}}]}\n]}\n";
    // The name is fixed, so a second call replaces the scene for the next load.
    assets.Write("Scenes/LevelGame.json", scene);
}

void Fixture::LoadGame(const std::string& levelFields, bool withAudio) {
    WriteGame(levelFields, withAudio);
    Platform::SceneManager::LoadScene("LevelGame");
}

void Fixture::StartLevel(const std::string& levelFields, bool withAudio) {
    LoadGame(levelFields, withAudio);
    Platform::Headless::Step();
}

TestLevel& Fixture::Level() const {
    TestLevel* level = Platform::SceneObject::FindObjectOfType<TestLevel>(true);
    // Throws where a null could be returned, so a test that has lost its level fails with a
    // message.
    if (!level) throw Platform::MissingReferenceError("no test level is loaded");
    return *level;
}

std::string Fixture::LevelScene() {
    // The game scene has index 0 and the level scene loaded beside it index 1.
    return Platform::SceneManager::SceneCount() > 1 ? Platform::SceneManager::SceneName(1) : "";
}

bool Fixture::Active(const std::string& path) { return Platform::Headless::FindByPath(path).ActiveInHierarchy(); }

} // namespace LevelTestScene
