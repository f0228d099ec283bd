/*
 * Builds small test boards as scene JSON and runs them in the headless engine with the game's own
 * templates and resources. Tile and Piece make the text of one object, Map groups them by layer,
 * and WriteBoard joins the map with a level object and, where needed, the screens into one scene
 * file. The fixture copies the assets when it is constructed, boots the engine in SetUp and shuts
 * it down in TearDown. LoadBoard and StartBoard then bring the scene in, and only after that can
 * Level, LayerNamed and TileAt find anything.
 */
#include "game/Base/BoardScene.h"

#include <filesystem>
#include <sstream>

#include "Platform/Core/NumberText.h"
#include "Platform/Headless/Headless.h"
#include "Platform/Headless/HeadlessUI.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Services/Preferences.h"
#include "Scripts/Common/LanguageManager.h"

namespace BoardScene {

namespace {

const std::filesystem::path Source = std::filesystem::path(STICKMAN_SOURCE_DIR) / "Assets";

// Puts the separator before an item once there is text, so no comma trails: "a" and "b" give "a,",
// a new line and "b", and an empty list gives "".
std::string Joined(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items) out += (out.empty() ? "" : ",\n  ") + item;
    return out;
}

} // namespace

std::string Json(Platform::Vector3 v) {
    using Platform::NumberText::FormatFloat;
    return "[" + FormatFloat(v.x) + ", " + FormatFloat(v.y) + ", " + FormatFloat(v.z) + "]";
}

// The texts go into the JSON as they are. A name must need no escapes, and `more` holds whole
// members without a leading comma, such as "id": "a".
std::string Tile(const std::string& name, Platform::Vector3 position, const std::string& more) {
    return R"({"name": ")" + name + R"(", "transform": {"position": )" + Json(position) + "}" +
        (more.empty() ? "" : ", " + more) + "}";
}

std::string Piece(const std::string& templateName, const std::string& name, Platform::Vector3 position,
                  const std::string& more) {
    return R"({"template": ")" + templateName + R"(", "name": ")" + name + R"(", "transform": {"position": )" +
        Json(position) + "}" + (more.empty() ? "" : ", " + more) + "}";
}

std::string Map(const std::vector<Layer>& layers) {
    std::vector<std::string> layerObjects;
    for (const Layer& layer : layers)
        layerObjects.push_back(R"({"name": ")" + layer.name + R"(", "children": [)" + Joined(layer.tiles) + "]}");
    return R"({"name": "Map", "children": [)" + Joined(layerObjects) + "]}";
}

// The Timer's id "timer" is what WriteBoard names in the level's TimerText; change both together.
// Objects in `more` follow the fixed ones under the same Canvas.
std::string Screens(const std::vector<std::string>& more) {
    std::vector<std::string> children = {
        R"({"template": "HUD"})",
        R"({"template": "LevelStartScreen", "name": "LevelStart"})",
        R"({"template": "CompletedScreen", "name": "Completed"})",
        R"({"template": "FailedScreen", "name": "Failed"})",
        R"({"template": "UnlockedScreen", "name": "Unlocked"})",
        R"({"template": "MessageBox"})",
        R"({"name": "Timer", "id": "timer", "components": [
             {"type": "RectTransform", "fields": {"SizeDelta": [300, 100]}},
             {"type": "Text", "fields": {"Text": "00:00", "RaycastTarget": false}}]})",
    };
    children.insert(children.end(), more.begin(), more.end());
    return R"({"name": "Canvas", "components": [
     {"type": "RectTransform", "fields": {"SizeDelta": [1080, 1920]}},
     {"type": "CanvasScaler", "fields": {"ReferenceResolution": [1080, 1920], "MatchWidthOrHeight": 0}},
     {"type": "Canvas"}],
   "children": [)" +
        Joined(children) + "]}";
}

Fixture::Fixture() {
    for (const char* folder :
         {"Templates", "Resources/Materials", "Resources/Screens", "Resources/GameScene", "Resources/Board"}) {
        const std::filesystem::path to = std::filesystem::path(assets.Root()) / folder;
        // Makes the parent folders too, such as Resources, which the copy of the language file
        // after the loop relies on.
        std::filesystem::create_directories(to);
        std::filesystem::copy(Source / folder, to, std::filesystem::copy_options::recursive);
    }
    std::filesystem::copy_file(Source / "Resources/Languages.json",
                               std::filesystem::path(assets.Root()) / "Resources/Languages.json");
}

// Reads the modules, the frame time and the preferences file from the fixture's fields, so a
// derived fixture must set them before this runs.
void Fixture::SetUp() {
    Platform::Headless::Options options;
    options.assets = assets.Root();
    options.modules = modules;
    options.frameSeconds = frameSeconds;
    // With a file named, the preferences are taken off memory and kept there; otherwise the
    // options stay at their defaults.
    if (!preferencesFile.empty()) {
        options.memoryPreferences = false;
        options.preferencesFile = preferencesFile;
    }
    Platform::Headless::Boot(options);
    // The language manager is shared by all tests of the process, so sentences from an earlier one
    // are cleared before Init. Both come after Boot, which is told where this fixture's assets
    // lie.
    Quorvane::LanguageManager::Instance().Sentences().Clear();
    Quorvane::LanguageManager::Instance().Init();
}

void Fixture::TearDown() {
    // Taken back before the shutdown, so that a fault set by a test reaches neither the shutdown
    // nor the next test.
    Platform::Preferences::InjectFlushFaultForTests(Platform::Preferences::FlushFault::None);
    Platform::Engine::Shutdown();
}

void Fixture::WriteBoard(const std::vector<Layer>& layers, const std::string& levelFields,
                         const std::vector<std::string>& roots, const std::string& levelType) {
    std::vector<std::string> objects = roots;
    std::string fields = R"("HasAdditiveLevels": false, "NeedsInternet": false)";
    // The default is added only if the caller does not name the member, so that the key does not
    // stand twice in the object.
    if (levelFields.find("\"LevelMapParent\"") == std::string::npos) fields += R"(, "LevelMapParent": "Map")";
    // Only a level of type "LevelManager" gets the canvas with the screens and the timer text;
    // other types have to bring what they need in `roots`.
    if (levelType == "LevelManager") {
        objects.push_back(Screens());
        fields += R"(, "TimerText": "timer")";
    }
    if (!levelFields.empty()) fields += ", " + levelFields;
    // Level() looks the object up by this name. The order in the file is `roots`, screens, level,
    // map and last `rootsAfter`.
    objects.push_back(R"({"name": "Level", "components": [{"type": ")" + levelType +
                      R"(", "id": "level", "fields": {)" + fields + "}}]}");
    objects.push_back(Map(layers));
    objects.insert(objects.end(), rootsAfter.begin(), rootsAfter.end());
    assets.Write("Scenes/Board.json", "{\"objects\": [\n  " + Joined(objects) + "\n]}\n");
}

// Loads without stepping, for a test that has to look at the board or change it before the first
// step; StartBoard adds that step.
void Fixture::LoadBoard(const std::vector<Layer>& layers, const std::string& levelFields,
                        const std::vector<std::string>& roots, const std::string& levelType) {
    WriteBoard(layers, levelFields, roots, levelType);
    Platform::SceneManager::LoadScene("Board");
}

void Fixture::StartBoard(const std::vector<Layer>& layers, const std::string& levelFields,
                         const std::vector<std::string>& roots, const std::string& levelType) {
    LoadBoard(layers, levelFields, roots, levelType);
    Platform::Headless::Step();
}

// Finds any component derived from TileLevelManagerBase, so it serves each level type, and throws
// instead of returning a null reference.
TileLevelManagerBase& Fixture::Level() {
    TileLevelManagerBase* level = Platform::Headless::FindByPath("Level").GetComponent<TileLevelManagerBase>();
    if (!level) throw Platform::MissingReferenceError("the board has no level object");
    return *level;
}

// The result is dereferenced without a check, so the name must be that of a layer on the loaded
// board.
LevelLayer& Fixture::LayerNamed(const std::string& name) { return *Level().LevelMap().At(name); }

Platform::SceneObject& Fixture::Object(const std::string& path) { return Platform::Headless::FindByPath(path); }

// An empty cell gives null, which lets a test check that a tile is gone; the layer itself must
// exist.
Platform::SceneObject* Fixture::TileAt(const std::string& layer, Platform::Vector2Int cell) {
    Platform::Transform* tile = LayerNamed(layer).GetTileFromPosition(cell).Get();
    return tile ? &tile->GetSceneObject() : nullptr;
}

} // namespace BoardScene
