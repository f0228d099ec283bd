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
#include "game/Game/PuzzleBoard.h"

namespace fs = std::filesystem;
using Platform::SceneObject;

namespace LevelPlay {

namespace {

const fs::path Source = fs::path(STICKMAN_SOURCE_DIR);

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Platform::IOError("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const nlohmann::ordered_json& ShippedGameScene() {
    static const nlohmann::ordered_json scene = [] {
        const fs::path file = Source / "Assets/Scenes/GameScene.json";
        return Platform::JsonDocument::Parse(ReadFile(file), file.string());
    }();
    return scene;
}

// The fields of the shipped game scene's LevelManager that say where a level
// is and how it is read; empty while the scene has none.
nlohmann::ordered_json ShippedLevelFields() {
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    for (const nlohmann::ordered_json& object : ShippedGameScene().at("objects"))
        for (const nlohmann::ordered_json& component : object.value("components", nlohmann::ordered_json::array()))
            if (component.value("type", "") == "LevelManager")
                for (const char* field :
                     {"LevelMapParent", "GroundLayer", "ItemsLayer", "CellSize", "GameLevelCount", "LevelFilePrefix",
                      "ColorChangeEffect"})
                    if (component.contains("fields") && component["fields"].contains(field))
                        fields[field] = component["fields"][field];
    return fields;
}

// The game scene of these tests: the shipped one's camera and light (else
// the same angle and lens), sound, and a level object that loads the level
// scene as the shipped one's does.
std::string GameScene() {
    std::string objects;
    for (const nlohmann::ordered_json& object : ShippedGameScene().at("objects")) {
        bool view = object.value("tag", "") == "MainCamera";
        for (const nlohmann::ordered_json& component : object.value("components", nlohmann::ordered_json::array()))
            view |= component.value("type", "") == "Light";
        if (view) objects += object.dump() + ",\n";
    }
    if (objects.empty())
        objects = R"({"name": "Main Camera", "tag": "MainCamera",
   "transform": {"position": [0, 10, -6.4], "rotation": [60, 0, 0]},
   "components": [{"type": "Camera", "fields": {"FieldOfView": 40, "NearClipPlane": 0.3, "FarClipPlane": 100,
                                                 "BackgroundColor": [0.33, 0.58, 0.86, 1]}}]},
  {"name": "Directional Light", "transform": {"rotation": [50, -30, 0]},
   "components": [{"type": "Light", "fields": {"Color": [1, 0.97, 0.92, 1], "Intensity": 1}}]},
)";
    nlohmann::ordered_json fields = {{"LevelMapParent", "LevelMap"}, {"GroundLayer", "Ground"},
                                     {"ItemsLayer", "Items"}, {"GameLevelCount", LevelCount()},
                                     {"ColorChangeEffect", "ColorChangeEffect"}};
    fields.update(ShippedLevelFields());
    fields["NeedsInternet"] = false;
    return R"({"objects": [
  )" + objects + R"({"name": "AudioManager", "components": [{"type": "AudioManager"}]},
  {"name": "LevelManager", "components": [{"type": "LevelManager", "fields": )" +
        fields.dump() + R"(}]}
]})";
}

} // namespace

int LevelCount() { return ShippedLevelFields().value("GameLevelCount", 10); }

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
            std::vector<SwipeDirections>& list = read[level];
            for (const auto& swipe : swipes) {
                const std::string name = swipe.get<std::string>();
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

Fixture::Fixture() {
    // The shipped data as it is, beside the test's own game scene.
    for (const char* folder : {"Templates", "Resources"})
        fs::create_directory_symlink(Source / "Assets" / folder, fs::path(assets.Root()) / folder);
    for (const auto& entry : fs::directory_iterator(Source / "Assets/Scenes"))
        if (entry.path().filename().string().rfind("Level_", 0) == 0) {
            fs::create_directories(fs::path(assets.Root()) / "Scenes");
            fs::create_symlink(entry.path(), fs::path(assets.Root()) / "Scenes" / entry.path().filename());
        }
    assets.Write("Scenes/LevelGame.json", GameScene());
}

void Fixture::TearDown() { Platform::Engine::Shutdown(); }

void Fixture::StartLevel(int level, std::uint32_t seed) {
    Platform::Headless::Options options;
    options.assets = assets.Root();
    options.seed = seed;
    Platform::Headless::Boot(options);
    Platform::Headless::HeadlessAudio::Install();
    Platform::Headless::RunStartupHook(&AppInit::InitializeGame);
    Quorvane::Settings::WriteSetting("Level", level);
    Platform::SceneManager::LoadScene("LevelGame");
    Platform::Headless::Step();
    if (Platform::Engine::ErrorCount() != 0) throw std::runtime_error(Platform::Engine::LastError());
    if (!LevelManager::Instance()) throw std::runtime_error("Level_" + std::to_string(level) + " did not start");
    // What the level's preparation and the level-start screen's first touch do in the game.
    Data().PlaceMainCamera();
    Game::SetGameState(GameStates::InGame);
    MyStartFrame = static_cast<int>(Platform::Time::FrameCount());
}

void Fixture::Swipe(SwipeDirections direction) {
    const Platform::Vector3 v = LevelManager::GetDirectionVector(direction);
    const Platform::Vector2 middle(540, 960);
    Platform::Headless::Drag(middle, middle + Platform::Vector2(v.x, v.z) * 300.0f, 4);
    Platform::Headless::StepUntil([] { return !LevelManager::Instance() || Level().MovingStickmanCount() == 0; },
                                  20.0f);
}

int Fixture::Play(const std::vector<SwipeDirections>& swipes) {
    int made = 0;
    for (SwipeDirections direction : swipes) {
        if (Completed()) break;
        Swipe(direction);
        ++made;
    }
    return made;
}

float Fixture::PlayedSeconds() const {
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
