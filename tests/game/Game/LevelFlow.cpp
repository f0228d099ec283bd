/*
 * Builds the scenes for whole-level tests as JSON text, loads them and gives the tests short ways
 * to act and look. WriteLevel puts down the level scenes, which have to exist before Open, because
 * Open writes the game scene, loads it and runs the frame that brings the level in beside it.
 * After that StartPlay gives the first touch, Wait steps frames, and the remaining helpers read
 * screens, labels, buttons, sounds and stored settings from the running engine.
 */
#include "game/Game/LevelFlow.h"

#include <cmath>

#include "Platform/Headless/Headless.h"
#include "Platform/Headless/HeadlessInput.h"
#include "Platform/Headless/HeadlessUI.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/Outline.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Services/Preferences.h"
#include "Platform/UI/Button.h"
#include "Scripts/Common/UI/MenuManagerBase.h"
#include "Scripts/Common/UI/UIManager.h"
#include "game/Common/UI/LevelStartScreen.h"
#include "platform/Audio/TestAudio.h"

using Platform::Vector2;
using Platform::Vector3;
namespace Headless = Platform::Headless;

namespace LevelFlow {

namespace {

// Puts the separator before an item only once the output has text, so there is no trailing comma,
// which JSON forbids. Items must not be empty: a blank first one would leave the next without its
// separator.
std::string Joined(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items) out += (out.empty() ? "" : ",\n  ") + item;
    return out;
}

// A control of the canvas at a position from the screen's middle.
std::string Control(const std::string& name, Vector2 at, const std::string& method) {
    // The name doubles as the id, which is how the level's RetryButton field finds the control,
    // and the click target is the id of the level component in WriteGame. Positions are cut to
    // whole numbers, and the strings go in unescaped, so they must not contain quotes.
    return R"({"name": ")" + name + R"(", "id": ")" + name + R"(", "components": [
        {"type": "RectTransform", "fields": {"SizeDelta": [160, 160], "AnchoredPosition": [)" +
        std::to_string(static_cast<int>(at.x)) + ", " + std::to_string(static_cast<int>(at.y)) + R"(]}},
        {"type": "Image"},
        {"type": "Button", "fields": {"OnClick": [{"target": "level", "method": ")" +
        method + R"("}]}}]})";
}

// Gives only what differs from the PowerUpButton template: the name, the key and the horizontal
// place. The height is fixed, so two buttons need a different x to stand apart.
std::string PowerUp(const std::string& name, const std::string& key, int x) {
    return R"({"template": "PowerUpButton", "name": ")" + name + R"(", "components": [
        {"type": "RectTransform", "fields": {"AnchoredPosition": [)" +
        std::to_string(x) + R"(, -800]}},
        {"type": "UnlockablePowerUpButton", "fields": {"PowerUpKey": ")" +
        key + R"("}}]})";
}

} // namespace

Platform::PublisherSdk::LevelEvent Started(int level) {
    return {Platform::PublisherSdk::EventKind::LevelStarted, level};
}
Platform::PublisherSdk::LevelEvent Completed(int level) {
    return {Platform::PublisherSdk::EventKind::LevelCompleted, level};
}
Platform::PublisherSdk::LevelEvent Failed(int level) { return {Platform::PublisherSdk::EventKind::LevelFailed, level}; }

// The frame length is set in the constructor because gtest calls SetUp after it, so it is in place
// before the engine first starts.
Fixture::Fixture() {
    frameSeconds = Frame;
    for (const char* sound : {"CountDown1", "CountDown2", "Tada", "PowerUp_Use", "Wrong", "ButtonTap", "InGame_Music",
                              "Notification", "Fireworks"})
        assets.Write(std::string("Resources/Sounds/") + sound + ".wav", TestAudio::Wav(200));
}

void Fixture::SetUp() { PuzzleBoard::Fixture::SetUp(); }

void Fixture::WriteLevel(int n, const std::vector<std::string>& rows, const std::string& dataFields,
                         const std::vector<std::string>& roots) {
    std::vector<std::string> objects = roots;
    // An empty string still writes a LevelData, with no fields set; only "-" leaves the object
    // out, which is how a test gets a level without data.
    if (dataFields != "-")
        objects.push_back(R"({"name": "LevelData", "components": [{"type": "LevelData", "fields": {)" + dataFields +
                          "}}]}");
    objects.push_back(BoardScene::Map(PuzzleBoard::Layers(rows)));
    assets.Write("Scenes/Level_" + std::to_string(n) + ".json", "{\"objects\": [\n  " + Joined(objects) + "\n]}\n");
}

void Fixture::WriteGame(const std::string& levelFields) {
    const std::string screens = BoardScene::Screens({
        Control("Retry", {400, 800}, "RetryTapped"),
        PowerUp("TimeButton", "Time", -200),
        PowerUp("JumpButton", "Jump", 200),
        R"({"name": "Banner", "id": "banner", "components": [
             {"type": "RectTransform", "fields": {"SizeDelta": [800, 120]}},
             {"type": "Text", "fields": {"RaycastTarget": false}}]})",
    });
    std::string fields = std::string(PuzzleBoard::LevelFields) +
        R"(, "LevelMapParent": "Map", "TimerText": "timer", "RetryButton": "Retry", "CompleteEffect": "effect",
           "AnnouncementText": "banner")";
    // Tests play without the internet check unless they ask for it. The key is searched with its
    // quotes and added only when absent, so the object never holds it twice.
    if (levelFields.find("\"NeedsInternet\"") == std::string::npos) fields += R"(, "NeedsInternet": false)";
    // The comma is added here, so callers pass bare members such as "NeedsInternet": true, without
    // a leading one.
    if (!levelFields.empty()) fields += ", " + levelFields;
    const std::vector<std::string> objects = {
        R"({"name": "Audio", "components": [{"type": "AudioManager"}]})",
        R"({"name": "Main Camera", "tag": "MainCamera", "transform": {"position": [1, 8, 1], "rotation": [90, 0, 0]},
            "components": [{"type": "Camera"}]})",
        R"({"name": "Fireworks", "id": "effect", "active": false})",
        PuzzleBoard::Recorder,
        screens,
        R"({"name": "Level", "components": [{"type": "LevelManager", "id": "level", "fields": {)" + fields + "}}]}",
    };
    assets.Write("Scenes/Game.json", "{\"objects\": [\n  " + Joined(objects) + "\n]}\n");
}

void Fixture::Open(const std::string& levelFields) {
    // Rewrites the game scene on each call, so fields given to an earlier WriteGame are lost; pass
    // them to Open instead.
    WriteGame(levelFields);
    Platform::SceneManager::LoadScene("Game");
    Headless::Step();
    // Sounds played while the scenes open are forgotten, so Plays counts from here.
    Audio().Clear();
}

void Fixture::StartPlay(Vector2 offset) {
    // With no offset the finger lifts where it landed: play starts but nobody moves. An offset of
    // (300, 0) starts play and swipes right.
    Headless::Drag(LevelStartScreen::Inside, LevelStartScreen::Inside + offset, 1);
}

// Rounds to the nearest frame, so 0.75 s is 12 frames and 0.3 s (4.8 frames) is 5. Anything under
// half a frame steps none.
void Fixture::Wait(float seconds) { Headless::Step(static_cast<int>(std::lround(seconds / Frame))); }

std::string Fixture::LevelScene() {
    // The game scene is loaded first and holds index 0, so the level scene beside it is at 1.
    return Platform::SceneManager::SceneCount() > 1 ? Platform::SceneManager::SceneName(1) : "";
}

bool Fixture::Showing(Quorvane::MenuTypes key) {
    const auto* screen = Quorvane::UIManager::Menus().Find(key);
    // Being visible is not enough: a screen that is still up while another is the current menu
    // does not count as showing.
    return screen && (*screen)->IsMenuVisible && Quorvane::UIManager::CurrentMenu() == key;
}

std::string Fixture::TimerLabel() { return Object("Canvas/Timer").GetComponent<Platform::Text>()->GetText(); }

Platform::Color32 Fixture::TimerColour() {
    return Platform::Color32::From(Object("Canvas/Timer").GetComponent<Platform::Text>()->GetColor());
}

std::string Fixture::Banner() { return Object("Canvas/Banner").GetComponent<Platform::Text>()->GetText(); }

UnlockablePowerUpButton& Fixture::PowerUpButton(const std::string& path) {
    return *Object(path).GetComponent<UnlockablePowerUpButton>();
}

bool Fixture::Usable(const std::string& path) {
    const Platform::SceneObject& button = Object(path);
    // A button can be enabled itself yet sit under a hidden parent, so the whole hierarchy is
    // checked as well as whether it takes taps.
    return button.ActiveInHierarchy() && button.GetComponent<Platform::Button>()->Interactable();
}

void Fixture::SaveToFile() {
    // The path is set before SetUp runs again, since the new engine picks it up there. Call this
    // before opening a level, because the restart drops what was loaded.
    preferencesFile = assets.Root() + "/save/preferences";
    SetUp();
}

Vector2 Fixture::OnScreen(const std::string& stickman) { return OnScreen(StickmanAt(stickman)); }

Vector2 Fixture::OnScreen(const Stickman& stickman) {
    // A stickman's position is at its feet, so half a unit is added to reach the middle of the
    // body. The projection needs the main camera, so the game scene must be open.
    const Vector3 body = stickman.GetTransform().Position() + Vector3(0.0f, 0.5f, 0.0f);
    const Vector3 screen = Platform::Camera::Main()->WorldToScreenPoint(body);
    return {screen.x, screen.y};
}

Platform::Color Fixture::OutlineOf(const std::string& stickman) {
    return StickmanAt(stickman).GetComponent<Platform::Outline>()->GetColor();
}

std::string Fixture::Stored() { return Platform::Preferences::GetString("Save", ""); }

std::size_t Fixture::Plays(const std::string& clip) const {
    return Audio().Count(Platform::Headless::HeadlessAudio::CallKind::Play, clip);
}

} // namespace LevelFlow
