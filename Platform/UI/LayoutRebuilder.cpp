#include "Platform/UI/LayoutRebuilder.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "Platform/Scene/Engine.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/LayoutGroup.h"

namespace Platform {

namespace {

struct Laid {
    SceneObject* object;
    int depth;
};

int Depth(const SceneObject& object) {
    int depth = 0;
    for (const SceneObject* o = object.Parent(); o; o = o->Parent()) ++depth;
    return depth;
}

void Collect(std::vector<Laid>& objects, Component& c) {
    SceneObject& o = c.GetSceneObject();
    for (const Laid& known : objects)
        if (known.object == &o) return;
    objects.push_back({&o, Depth(o)});
}

} // namespace

void LayoutRebuilder::ApplyAll() {
    if (ContentSizeFitter::All().Count() == 0 && LayoutGroup::All().Count() == 0) return;
    // Kept between frames, so that a frame's layout allocates nothing once warm.
    static std::vector<Laid> objects;
    objects.clear();
    ContentSizeFitter::All().ForEach([&](ContentSizeFitter& f) { Collect(objects, f); });
    LayoutGroup::All().ForEach([&](LayoutGroup& g) { Collect(objects, g); });
    std::stable_sort(objects.begin(), objects.end(), [](const Laid& a, const Laid& b) { return a.depth > b.depth; });
    // A layout changes sizes and places only: nothing is made or removed on the way.
    for (const Laid& e : objects) {
        // One object's fault is reported and the others are still laid out.
        try {
            if (auto* fitter = e.object->GetComponent<ContentSizeFitter>(); fitter && fitter->Enabled())
                fitter->Apply();
            if (auto* group = e.object->GetComponent<LayoutGroup>(); group && group->Enabled()) group->ApplyLayout();
        } catch (const std::exception& error) {
            Engine::ReportError(e.object->Path() + " layout", error);
        }
    }
}

} // namespace Platform
