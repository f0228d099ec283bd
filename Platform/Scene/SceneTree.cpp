/*
 * Carries out the structural changes of the object tree: building objects, attaching and detaching
 * components, copying trees, and linking them under a parent or as roots of a scene. Ownership
 * travels as unique_ptr: unlinking hands the caller a tree, and linking gives it to its new owner.
 * Link then brings scene pointers, activity flags and transforms into line with the new place. No
 * component code is started from here; callers do that afterwards through Runtime.
 */
#include "Platform/Scene/SceneTree.h"

#include <algorithm>

#include "Platform/Core/Errors.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"

namespace Platform {

// The transform is attached before the object is handed out, so it is always component 0. Without
// one given, a plain Transform is made.
std::unique_ptr<SceneObject> SceneTree::NewObject(std::string name, std::unique_ptr<Component> transform) {
    if (!transform) transform = std::make_unique<Transform>();
    auto object = std::make_unique<SceneObject>(SceneObject::Key());
    object->MyName = std::move(name);
    Attach(*object, std::move(transform));
    return object;
}

Component& SceneTree::Attach(SceneObject& object, std::unique_ptr<Component> component) {
    component->MyObject = &object;
    object.MyComponents.push_back(std::move(component));
    return *object.MyComponents.back();
}

// Copies depth first and records the handle of each source object and component with that of its
// copy. The caller needs the whole map to redirect references, which may point to a part of the
// tree copied later.
std::unique_ptr<SceneObject> SceneTree::Copy(const SceneObject& source, std::unordered_map<Handle, Handle>& map) {
    // Cloning the source's first component keeps its kind, so an object with a RectTransform gets
    // another RectTransform.
    std::unique_ptr<SceneObject> copy = NewObject(source.MyName, source.MyComponents.front()->CloneComponent());
    copy->MyTag = source.MyTag;
    copy->MyActive = source.MyActive;
    // The copy has no scene yet, so this settles its own flag without notifying the runtime.
    // Linking the children below passes an inactive flag on to them.
    copy->RefreshActivity();
    map[source.GetHandle()] = copy->GetHandle();
    map[source.MyComponents.front()->GetHandle()] = copy->MyComponents.front()->GetHandle();
    for (std::size_t i = 1; i < source.MyComponents.size(); ++i) {
        Component& c = Attach(*copy, source.MyComponents[i]->CloneComponent());
        map[source.MyComponents[i]->GetHandle()] = c.GetHandle();
    }
    for (const SceneObject* child : source.MyChildren) Link(Copy(*child, map), copy.get(), nullptr);
    return copy;
}

void SceneTree::SetScene(SceneObject& root, Scene* scene) {
    // The tree's root therefore speaks for all of it, and a move within one scene skips the walk.
    if (root.MyScene == scene) return; // a tree never spans two scenes
    static std::vector<SceneObject*> stack; // keeps its room: moves in a frame allocate nothing
    stack.clear();
    stack.push_back(&root);
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->MyScene = scene;
        for (SceneObject* child : o->MyChildren) stack.push_back(child);
    }
}

// A given parent decides the scene, and the scene argument counts only for roots. A detached
// parent has no scene, which is how Copy builds its trees.
SceneObject& SceneTree::Link(std::unique_ptr<SceneObject> object, SceneObject* parent, Scene* scene) {
    if (!object) throw ArgumentError("SceneTree::Link was given no object.");
    if (!parent && !scene) throw ArgumentError("'" + object->Path() + "' needs a parent or a scene to go to.");
    // Taken now because the pointer is empty once ownership has moved into the list.
    SceneObject& o = *object;
    o.MyParent = parent;
    if (parent) {
        scene = parent->MyScene;
        parent->MyChildren.Append(std::move(object));
    } else {
        scene->MyRoots.Append(std::move(object));
    }
    // The scene is set before the flags are refreshed, because RefreshActivity reports changes
    // only for objects that have one.
    SetScene(o, scene);
    o.RefreshActivity();
    o.GetTransform().HierarchyChanged();
    return o;
}

// Clears the parent but leaves the scene pointer, so linking again in the same scene need not walk
// the tree. A detached root has no owner to be taken from and throws.
std::unique_ptr<SceneObject> SceneTree::Unlink(SceneObject& object) {
    std::unique_ptr<SceneObject> taken;
    if (object.MyParent)
        taken = object.MyParent->MyChildren.Take(&object);
    else if (object.MyScene)
        taken = object.MyScene->MyRoots.Take(&object);
    if (!taken) throw ArgumentError("'" + object.Path() + "' is in no scene yet and cannot be moved.");
    object.MyParent = nullptr;
    return taken;
}

// Objects without an owner are skipped, and the results come out grouped by owner, not in the
// order given. Parent pointers stay as they were, unlike in the single form.
void SceneTree::Unlink(const std::vector<SceneObject*>& objects, std::vector<std::unique_ptr<SceneObject>>& out) {
    // By owner; an owner that loses many objects at once is swept once.
    auto owner = [](const SceneObject* o) -> ObjectList* {
        return o->MyParent ? &o->MyParent->MyChildren : o->MyScene ? &o->MyScene->MyRoots : nullptr;
    };
    static std::vector<SceneObject*> byOwner;
    static std::vector<const SceneObject*> group;
    byOwner.assign(objects.begin(), objects.end());
    // Sorting puts objects of one owner next to each other. std::less gives a defined order even
    // for pointers to unrelated lists.
    std::sort(byOwner.begin(), byOwner.end(),
              [&](const SceneObject* a, const SceneObject* b) { return std::less<ObjectList*>()(owner(a), owner(b)); });
    for (std::size_t first = 0; first < byOwner.size();) {
        ObjectList* list = owner(byOwner[first]);
        std::size_t last = first;
        while (last < byOwner.size() && owner(byOwner[last]) == list) ++last;
        if (list) {
            // With 3 objects from one list and 10 from another, the 3 are taken one by one and the
            // 10 in a single TakeAll, given in address order.
            if (last - first <= 4) {
                for (std::size_t i = first; i < last; ++i)
                    if (auto taken = list->Take(byOwner[i])) out.push_back(std::move(taken));
            } else {
                group.assign(byOwner.begin() + static_cast<std::ptrdiff_t>(first),
                             byOwner.begin() + static_cast<std::ptrdiff_t>(last));
                std::sort(group.begin(), group.end(), std::less<const SceneObject*>());
                list->TakeAll(group, out);
            }
        }
        first = last;
    }
    byOwner.clear();
    group.clear();
}

// The remaining components keep their order. Null comes back when the object no longer holds the
// component.
std::unique_ptr<Component> SceneTree::Detach(Component& component) {
    auto& components = component.GetSceneObject().MyComponents;
    for (auto it = components.begin(); it != components.end(); ++it) {
        if (it->get() != &component) continue;
        std::unique_ptr<Component> taken = std::move(*it);
        components.erase(it);
        return taken;
    }
    return nullptr;
}

} // namespace Platform
