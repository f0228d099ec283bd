/*
 * Keeps the process-wide list of loaded scenes and the queue of single-mode loads. A load reads
 * its file into detached trees at once. An additive load then adds a scene and brings the trees to
 * life in it, while a single load queues them for ApplyPendingLoads, which empties every loaded
 * scene before creating the next one. The first entry of the loaded list is the active scene, so
 * the order of that list decides where objects without a parent go.
 */
#include "Platform/Scene/SceneManager.h"

#include <memory>

#include "Platform/Core/Errors.h"
#include "Platform/Scene/Runtime.h"
#include "Platform/Scene/SceneLoader.h"
#include "Platform/Services/ResourceKinds.h"

namespace Platform {

namespace {

struct PendingLoad {
    std::string name;
    std::vector<std::unique_ptr<SceneObject>> roots; // read when asked for, detached until then
};

struct Scenes {
    std::string assetsRoot;
    std::vector<std::unique_ptr<Scene>> loaded;
    std::vector<PendingLoad> pending;
};

// Allocated once and never freed, so the state can still be used while other static objects are
// being destroyed at exit.
Scenes& State() {
    static Scenes* state = new Scenes;
    return *state;
}

} // namespace

// Both caches are emptied so that nothing read under the old folder is served for the new one.
// Loaded scenes and pending loads stay.
void SceneManager::SetAssetsRoot(const std::string& path) {
    State().assetsRoot = path;
    SceneLoader::ClearCache();
    ResourceKinds::ClearCache();
}

const std::string& SceneManager::AssetsRoot() { return State().assetsRoot; }

namespace {

// The returned pointer stays good when the list grows, because the list moves its owning pointers
// and not the scenes themselves.
Scene* AddScene(std::unique_ptr<Scene> scene) {
    State().loaded.push_back(std::move(scene));
    return State().loaded.back().get();
}

} // namespace

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    // Read before anything is queued or added, so a faulty or absent file throws here and leaves
    // the scenes as they were.
    std::vector<std::unique_ptr<SceneObject>> roots = SceneLoader::ReadScene(name);
    Runtime& runtime = Runtime::Get();
    if (mode == LoadSceneMode::Additive) {
        // The scene is in the loaded list before its objects run, so their OnCreate already finds
        // it there.
        runtime.BringToLife(std::move(roots), *AddScene(std::make_unique<Scene>(name)));
        return;
    }
    State().pending.push_back({name, std::move(roots)});
    // Inside a frame, or while objects are being created, a bound handler or
    // a guarded call runs, the swap waits for the end of the frame so that no running code
    // loses its scene.
    if (!runtime.inFrame && runtime.loadDepth == 0) ApplyPendingLoads();
}

void SceneManager::ApplyPendingLoads() {
    Scenes& state = State();
    if (state.pending.empty()) return;
    Runtime& runtime = Runtime::Get();
    std::vector<PendingLoad> loads;
    loads.swap(state.pending); // loads asked for by the new scenes wait
    Runtime::CodeRunning running(runtime);
    // Each load replaces the one before: with A and B pending, A is created and run, then removed
    // again for B, and only B remains.
    for (std::size_t i = 0; i < loads.size(); ++i) {
        // Steps of dying objects may make new ones in the dying scenes; they go too.
        for (int round = 0; round < 8; ++round) {
            std::vector<SceneObject*> roots;
            for (const auto& scene : state.loaded)
                roots.insert(roots.end(), scene->RootObjects().begin(), scene->RootObjects().end());
            if (roots.empty()) break;
            runtime.RemoveTrees(roots);
        }
        // After eight rounds whatever is still left is discarded, so objects that keep making new
        // ones cannot hold up the swap forever.
        for (const auto& scene : state.loaded) {
            const std::vector<SceneObject*> left(scene->RootObjects().begin(), scene->RootObjects().end());
            runtime.DiscardTrees(left);
        }
        // The old scenes must leave the list first: ActiveScene takes the front entry, and objects
        // made during the new scene's OnCreate belong in the new scene.
        state.loaded.clear();

        runtime.BringToLife(std::move(loads[i].roots), *AddScene(std::make_unique<Scene>(loads[i].name)));
    }
}

int SceneManager::SceneCount() { return static_cast<int>(State().loaded.size()); }

const std::string& SceneManager::SceneName(int index) {
    const auto& loaded = State().loaded;
    if (index < 0 || static_cast<std::size_t>(index) >= loaded.size())
        throw OutOfRangeError("Scene index " + std::to_string(index) + " is out of range; " +
                              std::to_string(loaded.size()) + " scenes are loaded.");
    return loaded[static_cast<std::size_t>(index)]->Name();
}

Scene& SceneManager::ActiveScene() {
    Scenes& state = State();
    if (state.loaded.empty()) AddScene(std::make_unique<Scene>());
    return *state.loaded.front();
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> scenes;
    for (const auto& scene : State().loaded) scenes.push_back(scene.get());
    return scenes;
}

void SceneManager::DropAll() {
    Scenes& state = State();
    state.pending.clear();
    state.loaded.clear();
}

void SceneManager::Stop() {
    DropAll();
    State().assetsRoot.clear();
    SceneLoader::ClearCache();
    ResourceKinds::ClearCache();
}

} // namespace Platform
