#include "game/Base/BoardScene.h"

#include <filesystem>
#include <sstream>

#include "Platform/Core/NumberText.h"
#include "Platform/Headless/Headless.h"
#include "Platform/Headless/HeadlessUI.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/SceneManager.h"

namespace BoardScene {

namespace {

const std::filesystem::path Source = std::filesystem::path(STICKMAN_SOURCE_DIR) / "Assets";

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

std::string Tile(const std::string& name, Platform::Vector3 position, const std::string& more) {
    return R"({"name": ")" + name + R"(", "transform": {"position": )" + Json(position) + "}" +
        (more.empty() ? "" : ", " + more) + "}";
}

std::string Piece(const std::string& templateName, const std::string& name, Platform::Vector3 position,
                  const std::string& more) {
    return R"({"template": ")" + templateName + R"(", "name": ")" + name + R"(", "transform": {"position": )" +
        Json(position) + "}" + (more.empty() ? "" : ", " + more) + "}";
}

Fixture::Fixture() {
    for (const char* folder : {"Templates", "Resources/Materials", "Resources/Board"}) {
        const std::filesystem::path to = std::filesystem::path(assets.Root()) / folder;
        std::filesystem::create_directories(to);
        std::filesystem::copy(Source / folder, to, std::filesystem::copy_options::recursive);
    }
}

void Fixture::SetUp() {
    Platform::Headless::Options options;
    options.assets = assets.Root();
    options.modules = modules;
    Platform::Headless::Boot(options);
}

void Fixture::TearDown() { Platform::Engine::Shutdown(); }

void Fixture::WriteBoard(const std::vector<Layer>& layers, const std::string& levelFields,
                         const std::vector<std::string>& roots, const std::string& levelType) {
    std::vector<std::string> layerObjects;
    for (const Layer& layer : layers)
        layerObjects.push_back(R"({"name": ")" + layer.name + R"(", "children": [)" + Joined(layer.tiles) + "]}");
    std::vector<std::string> objects = roots;
    std::string fields = R"("HasAdditiveLevels": false, "NeedsInternet": false)";
    if (levelFields.find("\"LevelMapParent\"") == std::string::npos) fields += R"(, "LevelMapParent": "Map")";
    if (!levelFields.empty()) fields += ", " + levelFields;
    objects.push_back(R"({"name": "Level", "components": [{"type": ")" + levelType + R"(", "fields": {)" + fields +
                      "}}]}");
    objects.push_back(R"({"name": "Map", "children": [)" + Joined(layerObjects) + "]}");
    objects.insert(objects.end(), rootsAfter.begin(), rootsAfter.end());
    assets.Write("Scenes/Board.json", "{\"objects\": [\n  " + Joined(objects) + "\n]}\n");
}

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

TileLevelManagerBase& Fixture::Level() {
    TileLevelManagerBase* level = Platform::Headless::FindByPath("Level").GetComponent<TileLevelManagerBase>();
    if (!level) throw Platform::MissingReferenceError("the board has no level object");
    return *level;
}

LevelLayer& Fixture::LayerNamed(const std::string& name) { return *Level().LevelMap().At(name); }

Platform::SceneObject& Fixture::Object(const std::string& path) { return Platform::Headless::FindByPath(path); }

Platform::SceneObject* Fixture::TileAt(const std::string& layer, Platform::Vector2Int cell) {
    Platform::Transform* tile = LayerNamed(layer).GetTileFromPosition(cell).Get();
    return tile ? &tile->GetSceneObject() : nullptr;
}

} // namespace BoardScene
