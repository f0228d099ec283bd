#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Platform/Scene/SceneObject.h"

namespace Platform {

enum class LoadSceneMode { Single, Additive };

// One loaded scene: its name and root objects in order. It owns its roots.
class Scene {
public:
    explicit Scene(std::string name = {}) : MyName(std::move(name)) {}
    const std::string& Name() const { return MyName; }
    const ObjectList& RootObjects() const { return MyRoots; }

private:
    friend class SceneTree; // links roots in and out; see SceneTree.h
    std::string MyName;
    ObjectList MyRoots;
};

class SceneManager {
public:
    // Assets/ folder: scenes in Scenes/NAME.json, templates in Templates/NAME.json.
    // The engine sets it from its config at start-up.
    static void SetAssetsRoot(const std::string& path);
    static const std::string& AssetsRoot();

    // Single: takes effect at the end of the current frame (at once when no
    // frame, no OnCreate, no bound handler and no guarded call is running):
    // every loaded scene goes, then the new one is created.
    // Additive: created at once, also from inside OnCreate. A name without a
    // scene file is an error naming the name and the folder searched.
    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static int SceneCount();
    static const std::string& SceneName(int index); // OutOfRangeError
    // Where new objects go: the first loaded scene (an unnamed one is made
    // when none is loaded, as in tests that build objects in code).
    static Scene& ActiveScene();
    static std::vector<Scene*> LoadedScenes();

    // Engine shut-down: every scene and pending load goes at once, without
    // steps; references to their objects read none.
    static void DropAll();
    // Forgets the assets folder and every file read from it.
    static void Stop();
    // The engine's end of frame: pending single-mode loads, in the order asked.
    static void ApplyPendingLoads();
};

} // namespace Platform
