/*
 * Runs the shipped game headless for the level tests and drives it by taps and drags, as a player
 * would. BootLevel brings the game up to the level-start screen, StartLevel adds the first touch
 * and notes the frame, and Swipe, Play and PlayedSeconds build on that. Level files and recorded
 * solutions are read from the source tree. Trouble while starting is thrown as an exception, so a
 * test does not go on with a level that never began.
 */
#include "game/Levels/LevelPlay.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "Platform/Core/Errors.h"
#include "Platform/Core/Time.h"
#include "Platform/Headless/Headless.h"
#include "Platform/Headless/HeadlessAudio.h"
#include "Platform/Headless/HeadlessInput.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/JsonDocument.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Scene/SceneObject.h"
#include "Scripts/Common/AppInit.h"
#include "Scripts/Common/Game.h"
#include "Scripts/Common/Settings.h"
#include "Scripts/Common/UI/LevelStartMenuManager.h"
#include "Scripts/Common/UI/UIManager.h"
#include "game/Game/PuzzleBoard.h"

namespace fs = std::filesystem;
using Platform::SceneObject;

namespace LevelPlay {

namespace {

const fs::path Source = fs::path(STICKMAN_SOURCE_DIR);

// Binary mode keeps the bytes as they are on disk, without newline conversion.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Platform::IOError("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const nlohmann::ordered_json& ShippedGameScene() {
    // Parsed at the first call and kept for the life of the process, so the returned reference
    // stays valid.
    static const nlohmann::ordered_json scene = [] {
        const fs::path file = Source / "Assets/Scenes/GameScene.json";
        return Platform::JsonDocument::Parse(ReadFile(file), file.string());
    }();
    return scene;
}

// The shipped game scene's level component (in `scene`), or null while it has none.
template <class Json>
Json* LevelComponentOf(Json& scene) {
    // Only the scene's root objects are searched, not their children, and the first match wins.
    // The pointer leads into the given scene, which must outlive it.
    for (auto& object : scene.at("objects"))
        if (object.contains("components"))
            for (auto& component : object.at("components"))
                if (component.value("type", "") == "LevelManager") return &component;
    return nullptr;
}

// The fields of the shipped game scene's level object.
const nlohmann::ordered_json& LevelFields() {
    static const nlohmann::ordered_json fields = [] {
        // This copy is gone when the lambda returns, and the pointer into it with it. That does no
        // harm, because value() hands back the fields as a copy.
        nlohmann::ordered_json scene = ShippedGameScene();
        const nlohmann::ordered_json* level = LevelComponentOf(scene);
        if (!level) throw Platform::FormatError("the game scene holds no LevelManager");
        return level->value("fields", nlohmann::ordered_json::object());
    }();
    return fields;
}

} // namespace

// The scene need not write the field; 10 is used when it is absent.
int LevelCount() { return LevelFields().value("GameLevelCount", 10); }

// Parsed afresh at each call. A level number without a file throws.
nlohmann::ordered_json LevelFile(int level) {
    const fs::path file = Source / ("Assets/Scenes/Level_" + std::to_string(level) + ".json");
    return Platform::JsonDocument::Parse(ReadFile(file), file.string());
}

std::string Name(SwipeDirections direction) {
    for (const auto& [name, value] : PlatformEnumNames(static_cast<SwipeDirections*>(nullptr)).names)
        if (value == direction) return std::string(name);
    return "?";
}

const std::map<std::string, std::vector<SwipeDirections>>& Solutions() {
    static const std::map<std::string, std::vector<SwipeDirections>> solutions = [] {
        const fs::path file = Source / "tests/game/Levels/Solutions.json";
        const nlohmann::ordered_json document = Platform::JsonDocument::Parse(ReadFile(file), file.string());
        std::map<std::string, std::vector<SwipeDirections>> read;
        for (const auto& [level, swipes] : document.items()) {
            // The entry is made before its swipes are read, so a level listed with no swipes is
            // still found, with an empty list.
            std::vector<SwipeDirections>& list = read[level];
            for (const auto& swipe : swipes) {
                const std::string name = swipe.get<std::string>();
                // None marks a name not yet matched. A misspelt swipe, or None itself, therefore
                // stops the reading with the level and the word in the message.
                SwipeDirections found = SwipeDirections::None;
                for (const auto& [known, value] : PlatformEnumNames(static_cast<SwipeDirections*>(nullptr)).names)
                    if (known == name) found = value;
                if (found == SwipeDirections::None)
                    throw Platform::FormatError(file.string() + ": " + level + ": '" + name + "' is no swipe");
                list.push_back(found);
            }
        }
        return read;
    }();
    return solutions;
}

// GoogleTest calls this after a failed or throwing test body as well, so the engine does not run
// on into the next test.
void Fixture::TearDown() { Platform::Engine::Shutdown(); }

void Fixture::BootLevel(int level, std::uint32_t seed) {
    Platform::Headless::Options options;
    options.seed = seed;
    Platform::Headless::Boot(options);
    Platform::Headless::HeadlessAudio::Install();
    Platform::Headless::RunStartupHook(&AppInit::InitializeGame);
    // The level reaches the game only through this setting, so it must be stored after the engine
    // is up and before the boot scene loads.
    Quorvane::Settings::WriteSetting("Level", level);
    Platform::Headless::LoadFirstScene("BootScene");
    const bool started = Platform::Headless::StepUntil(
        [] { return LevelManager::Instance() && Platform::SceneManager::SceneName(0) == "GameScene"; }, 10.0f);
    // Errors are looked at before the timeout, so that the engine's own message is reported and
    // not just that the level did not start.
    if (Platform::Engine::ErrorCount() != 0) throw std::runtime_error(Platform::Engine::LastError());
    if (!started) throw std::runtime_error("Level_" + std::to_string(level) + " did not start");
}

void Fixture::StartLevel(int level, std::uint32_t seed) {
    BootLevel(level, seed);
    // The player's first touch on the level-start screen starts play.
    Platform::Headless::Tap(StartArea().center());
    if (Game::GameState() != GameStates::InGame) throw std::runtime_error("the first touch started no play");
    if (Platform::Engine::ErrorCount() != 0) throw std::runtime_error(Platform::Engine::LastError());
    // Taken after the touch, so booting and the level-start screen do not count as play time.
    MyStartFrame = static_cast<int>(Platform::Time::FrameCount());
}

Platform::Rect Fixture::StartArea() {
    const auto& screen =
        dynamic_cast<const LevelStartMenuManager&>(*Quorvane::UIManager::Menus().At(Quorvane::MenuTypes::LevelStart));
    return screen.HoldAndMoveArea->WorldRect();
}

void Fixture::Swipe(SwipeDirections direction) {
    const Platform::Vector3 v = LevelManager::GetDirectionVector(direction);
    const Platform::Vector2 middle(540, 960);
    // The direction's x and z become the screen's x and y. A direction of (0, 0, 1) drags from
    // (540, 960) to (540, 1260).
    Platform::Headless::Drag(middle, middle + Platform::Vector2(v.x, v.z) * 300.0f, 4);
    // The level may go away during the wait, and Level() would then throw, so the instance is
    // tested first.
    Platform::Headless::StepUntil([] { return !LevelManager::Instance() || Level().MovingStickmanCount() == 0; },
                                  20.0f);
}

int Fixture::Play(const std::vector<SwipeDirections>& swipes) {
    int made = 0;
    for (SwipeDirections direction : swipes) {
        // Asked before each swipe: if the third of four swipes clears the board, the fourth is not
        // made and 3 is returned.
        if (Completed()) break;
        Swipe(direction);
        ++made;
    }
    return made;
}

float Fixture::PlayedSeconds() const {
    // Game time counted in frames, not time on the clock, so a slow machine does not change it. At
    // 60 frames a second, 120 frames are 2 seconds.
    return static_cast<float>(Platform::Time::FrameCount() - MyStartFrame) * Platform::Headless::FrameSeconds();
}

LevelManager& Fixture::Level() {
    LevelManager* level = LevelManager::Instance().Get();
    if (!level) throw Platform::MissingReferenceError("no level is running");
    return *level;
}

LevelData& Fixture::Data() {
    LevelData* data = LevelData::FindFirst();
    if (!data) throw Platform::MissingReferenceError("the level scene holds no LevelData");
    return *data;
}

bool Fixture::Completed() { return Game::GameState() == GameStates::Completed; }

std::string Fixture::Board() {
    LevelManager& level = Level();
    std::string rows;
    for (const std::string& row :
         PuzzleBoard::Drawn(*level.LevelMap().At(level.GroundLayer), *level.LevelMap().At(level.ItemsLayer)))
        rows += row + '\n';
    return rows;
}

} // namespace LevelPlay
