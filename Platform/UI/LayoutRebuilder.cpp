#include "Platform/UI/LayoutRebuilder.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "Platform/Scene/Engine.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/LayoutGroup.h"

namespace Platform {

namespace {

std::vector<Ref<Component>>& Tracked() {
    static std::vector<Ref<Component>> tracked;
    return tracked;
}

int Depth(const SceneObject& object) {
    int depth = 0;
    for (const SceneObject* o = object.Parent(); o; o = o->Parent()) ++depth;
    return depth;
}

} // namespace

void LayoutRebuilder::Track(Component& component) { Tracked().push_back(Ref<Component>(&component)); }

void LayoutRebuilder::ApplyAll() {
    auto& tracked = Tracked();
    tracked.erase(std::remove_if(tracked.begin(), tracked.end(), [](const Ref<Component>& c) { return !c; }),
                  tracked.end());
    struct Entry {
        Ref<SceneObject> object;
        int depth;
    };
    std::vector<Entry> objects;
    for (const Ref<Component>& c : tracked) {
        SceneObject& o = c->GetSceneObject();
        const bool seen = std::any_of(objects.begin(), objects.end(), [&](const Entry& e) { return e.object.Get() == &o; });
        if (!seen) objects.push_back({Ref<SceneObject>(&o), Depth(o)});
    }
    std::stable_sort(objects.begin(), objects.end(), [](const Entry& a, const Entry& b) { return a.depth > b.depth; });
    for (const Entry& e : objects) {
        SceneObject* o = e.object.Get();
        if (!o) continue;
        // One object's fault is reported and the others are still laid out.
        try {
            if (auto* fitter = o->GetComponent<ContentSizeFitter>(); fitter && fitter->Enabled()) fitter->Apply();
            if (auto* group = o->GetComponent<LayoutGroup>(); group && group->Enabled()) group->ApplyLayout();
        } catch (const std::exception& error) {
            Engine::ReportError(o->Path() + " layout", error);
        }
    }
}

void LayoutRebuilder::ForgetAll() { Tracked().clear(); }

} // namespace Platform
