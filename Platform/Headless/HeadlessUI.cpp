/*
 * Goes from a path to an object, from the object to a screen point, and from there to an ordinary
 * Tap, so a control is exercised through the input queue and not called directly.
 */
#include "Platform/Headless/HeadlessUI.h"

#include <string>

#include "Platform/Core/Errors.h"
#include "Platform/Headless/HeadlessInput.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/RectTransform.h"

namespace Platform::Headless {

SceneObject& FindByPath(std::string_view path) {
    std::size_t slash = path.find('/');
    std::string_view root = path.substr(0, slash);
    for (Scene* scene : SceneManager::LoadedScenes())
        for (SceneObject* object : scene->RootObjects()) {
            if (object->Name() != root) continue;
            if (slash == std::string_view::npos) return *object;
            // A root of the right name without the wanted child does not end the search, since
            // another root or scene may repeat the name. For "A/B/C" the root is "A" and FindChild
            // gets "B/C".
            if (SceneObject* found = object->FindChild(path.substr(slash + 1))) return *found;
        }
    throw MissingReferenceError("No object at the path \"" + std::string(path) + "\" in the loaded scenes");
}

Vector2 ScreenPointOf(const SceneObject& object) {
    Transform& t = object.GetTransform();
    Vector3 p = t.Position();
    if (auto* rt = dynamic_cast<RectTransform*>(&t)) p = rt->WorldCenter();
    // World x and y serve directly as screen pixels, with no camera conversion; z is dropped.
    return Vector2{p.x, p.y};
}

void TapControl(std::string_view path) { Tap(ScreenPointOf(FindByPath(path))); }

} // namespace Platform::Headless
