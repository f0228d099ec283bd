#pragma once

#include <string>
#include <vector>

namespace Platform {

class SceneObject;

// Reads scene and template files into object trees.
class SceneLoader {
public:
    // The trees of Assets/Scenes/NAME.json, detached: in no scene, nothing run.
    // Bad data throws and leaves nothing behind.
    static std::vector<SceneObject*> ReadScene(const std::string& name);
    // A copy of Assets/Templates/NAME.json under `parent` (else in the active
    // scene); OnCreate of its components runs at once.
    static SceneObject& InstantiateTemplate(const std::string& name, SceneObject* parent);
    static bool TemplateExists(const std::string& name);
    static void ClearCache();
};

} // namespace Platform
