#pragma once

// Who owns which scene object; not for game code. An object owns its
// children and components, a scene its roots, and a tree that is read or
// copied but not yet alive is owned by whoever holds its root. This class is
// the one place that hands objects from one owner to another.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Platform/Scene/Handle.h"

namespace Platform {

class Component;
class Scene;
class SceneObject;

class SceneTree {
public:
    // An object in no scene and under no parent, with `transform` (a plain
    // Transform when none) as its first component; nothing runs.
    static std::unique_ptr<SceneObject> NewObject(std::string name, std::unique_ptr<Component> transform = nullptr);
    // Puts a component last on an object; nothing runs.
    static Component& Attach(SceneObject& object, std::unique_ptr<Component> component);
    // A detached copy of a tree; `map` gets the old handles to the new ones.
    static std::unique_ptr<SceneObject> Copy(const SceneObject& source, std::unordered_map<Handle, Handle>& map);

    // Puts `object` last under `parent`, or else last among the roots of
    // `scene`; it and its tree take that scene (none for a detached parent).
    // Their active flags and world placements are read anew; nothing runs.
    static SceneObject& Link(std::unique_ptr<SceneObject> object, SceneObject* parent, Scene* scene);
    // Takes an object from its parent or scene, for Link to put elsewhere.
    // ArgumentError for the root of a tree that nothing alive holds.
    static std::unique_ptr<SceneObject> Unlink(SceneObject& object);
    // Takes `objects` from their owners (each one's parent, or its scene for
    // a root) into `out`; what is under them goes with them.
    static void Unlink(const std::vector<SceneObject*>& objects, std::vector<std::unique_ptr<SceneObject>>& out);
    // Takes a component from its object.
    static std::unique_ptr<Component> Detach(Component& component);

private:
    static void SetScene(SceneObject& root, Scene* scene);
};

} // namespace Platform
