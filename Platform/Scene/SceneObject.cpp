/*
 * Implements the object tree: creation, activity flags, moves, lookups by name, path or tag,
 * copying and destruction. Changes of ownership go through SceneTree, and whatever must run or
 * stop running code goes through Runtime. New objects are built detached and then handed to
 * Runtime::BringToLife, while destroyed ones are only queued there. Each object caches whether it
 * is active in the hierarchy, and that cache must be refreshed after every change of flag or
 * parent, since lookups read it without walking up.
 */
#include "Platform/Scene/SceneObject.h"

#include <algorithm>
#include <unordered_map>

#include "Platform/Scene/Runtime.h"
#include "Platform/Scene/SceneLoader.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Scene/SceneTree.h"
#include "Platform/Scene/Transform.h"

namespace Platform {

SceneObject::SceneObject(Key) {}

SceneObject::~SceneObject() {
    // A deep tree goes one object at a time, not one stack frame per level.
    std::vector<std::unique_ptr<SceneObject>> doomed = MyChildren.Release();
    while (!doomed.empty()) {
        std::unique_ptr<SceneObject> last = std::move(doomed.back());
        doomed.pop_back();
        // Releasing the children empties the object's own list, so when it is destroyed at the end
        // of this pass its destructor has nothing left to descend into.
        for (auto& child : last->MyChildren.Release()) doomed.push_back(std::move(child));
    }
}

// The RectTransform is looked up by name in the registry, and the type found must be creatable and
// derive from Transform, because GetTransform casts the first component without a check. All of
// this is tested before any object exists, so a failure leaves nothing behind.
SceneObject& SceneObject::Create(const std::string& name, SceneObject* parent, bool rect) {
    std::unique_ptr<Component> transform;
    if (rect) {
        const ComponentType* type = ComponentRegistry::Find("RectTransform");
        if (!type || !type->create || !type->IsA(Transform::StaticType()))
            throw NotImplementedError("Creating '" + name + "' with a RectTransform: no RectTransform is registered.");
        transform = type->create();
    }
    Scene* scene = parent ? parent->MyScene : &SceneManager::ActiveScene();
    return Runtime::Get().BringToLife(SceneTree::NewObject(name, std::move(transform)), parent, scene);
}

// Under an inactive parent only the object's own flag changes: its hierarchy flag stays false and
// the runtime is told nothing.
void SceneObject::SetActive(bool active) {
    if (MyActive == active) return;
    MyActive = active;
    RefreshActivity();
}

void SceneObject::RefreshActivity() {
    // Only what changes is visited: below an object whose flag stays, every flag stays.
    static std::vector<SceneObject*> stack, changed; // keep their room: steady frames allocate nothing
    stack.clear();
    changed.clear();
    stack.push_back(this);
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        // The parent's cached flag is enough, since a parent is always handled before its children
        // are pushed.
        const bool active = o->MyActive && (!o->MyParent || o->MyParent->MyActiveInHierarchy);
        if (active == o->MyActiveInHierarchy) continue;
        o->MyActiveInHierarchy = active;
        changed.push_back(o);
        for (SceneObject* child : o->MyChildren) stack.push_back(child);
    }
    // Told once, after every flag is final, so the runtime sees no half-updated tree. Detached
    // trees have no scene and are not reported.
    if (MyScene && !changed.empty()) Runtime::Get().ActivityChanged(changed);
}

// Walks up to the root because the queue may hold only an ancestor, whose removal takes this
// object with it.
bool SceneObject::IsBeingRemoved() const {
    const Runtime& runtime = Runtime::Get();
    for (const SceneObject* o = this; o; o = o->MyParent)
        if (runtime.IsQueuedForRemoval(*o)) return true;
    return false;
}

// The cast relies on the first component being a Transform: NewObject puts it there, and both
// AddComponent and Destroy refuse to touch it.
Transform& SceneObject::GetTransform() const { return static_cast<Transform&>(*MyComponents.front()); }

SceneObject& SceneObject::Child(std::size_t index) const {
    if (index >= MyChildren.size())
        throw OutOfRangeError("Child index " + std::to_string(index) + " is out of range for '" + Path() +
                              "', which has " + std::to_string(MyChildren.size()) + " children.");
    return *MyChildren[index];
}

// Moves the object to the end of the new parent's children, or to the end of the scene's roots
// when the parent is null. Setting the current parent again does nothing and keeps its place. Both
// checks come before the unlinking, so a refused move leaves the tree unchanged.
void SceneObject::SetParent(SceneObject* parent, bool keepWorldPosition) {
    if (parent == MyParent) return;
    // Walks up from the new parent; meeting this object on the way would close a loop that no root
    // reaches. An object given itself as parent is caught too.
    for (const SceneObject* p = parent; p; p = p->MyParent)
        if (p == this)
            throw ArgumentError("Cannot make '" + Path() + "' a child of its own descendant '" + parent->Path() + "'.");
    if (!MyScene || (parent && !parent->MyScene))
        throw ArgumentError("Cannot move '" + Path() + "'" + (parent ? " under '" + parent->Path() + "'" : "") +
                            ": objects move only within the loaded scenes.");
    // World values depend on the parent, so they must be read before the link changes.
    Transform& t = GetTransform();
    const Vector3 position = t.Position();
    const Quaternion rotation = t.Rotation();
    const Vector3 scale = t.LossyScale();

    SceneTree::Link(SceneTree::Unlink(*this), parent, MyScene);

    if (keepWorldPosition) {
        t.SetPosition(position);
        t.SetRotation(rotation);
        const Vector3 parentScale = parent ? parent->GetTransform().LossyScale() : Vector3::one();
        // World scale 6 under a parent of scale 2 gives local scale 3. A parent scale of 0 gives 0
        // instead of an infinite or undefined value.
        auto div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
        t.SetLocalScale({div(scale.x, parentScale.x), div(scale.y, parentScale.y), div(scale.z, parentScale.z)});
    }
}

// Descends one name at a time: "A/B" looks for A among the direct children, then for B among those
// of A. The first child with a matching name is taken for good, so a second A is not tried when
// the first has no B. Inactive children are found as well.
SceneObject* SceneObject::FindChild(std::string_view path) const {
    if (path.empty()) return nullptr;
    const SceneObject* current = this;
    while (true) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const SceneObject* child : current->MyChildren)
            if (child->MyName == part) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        if (slash == std::string_view::npos) return const_cast<SceneObject*>(next);
        current = next;
        path.remove_prefix(slash + 1);
    }
}

SceneObject& SceneObject::FindChildOrThrow(std::string_view path) const {
    if (SceneObject* found = FindChild(path)) return *found;
    throw MissingReferenceError("No child '" + std::string(path) + "' under '" + Path() + "'.");
}

namespace {

// Pre-order walk of every loaded scene; stops when visit returns true.
template <class Visit>
bool WalkTree(SceneObject& object, Visit& visit) {
    if (visit(object)) return true;
    for (SceneObject* child : object.Children())
        if (WalkTree(*child, visit)) return true;
    return false;
}

// The visitor must not add, remove or move objects, since the walk iterates over the live child
// and root lists.
template <class Visit>
void WalkScenes(Visit visit) {
    for (Scene* scene : SceneManager::LoadedScenes())
        for (SceneObject* root : scene->RootObjects())
            if (WalkTree(*root, visit)) return;
}

} // namespace

SceneObject* SceneObject::Find(std::string_view name) {
    SceneObject* found = nullptr;
    const std::size_t slash = name.find('/');
    if (slash == std::string_view::npos) {
        WalkScenes([&](SceneObject& o) {
            if (o.MyName == name && o.ActiveInHierarchy()) {
                found = &o;
                return true;
            }
            return false;
        });
        return found;
    }
    // A path: its first name is a root when it starts with "/", else any object.
    const bool fromRoot = slash == 0;
    // For "/Board/Pipe/End" the first name is "Board" and the part below it "Pipe/End". For
    // "Board" after a leading slash, the part below is empty and the root itself is the target.
    std::string_view rest = fromRoot ? name.substr(1) : name;
    const std::size_t split = rest.find('/');
    const std::string_view first = rest.substr(0, split);
    const std::string_view below = split == std::string_view::npos ? std::string_view{} : rest.substr(split + 1);
    WalkScenes([&](SceneObject& o) {
        if (fromRoot && o.Parent()) return false;
        if (o.MyName != first) return false;
        SceneObject* target = below.empty() ? &o : o.FindChild(below);
        if (target && target->ActiveInHierarchy()) {
            found = target;
            return true;
        }
        // A match on the first name whose path is absent or inactive does not end the search; a
        // later object of the same name may still fit.
        return false;
    });
    return found;
}

SceneObject* SceneObject::FindWithTag(std::string_view tag) {
    SceneObject* found = nullptr;
    WalkScenes([&](SceneObject& o) {
        if (o.MyTag == tag && o.ActiveInHierarchy()) {
            found = &o;
            return true;
        }
        return false;
    });
    return found;
}

std::vector<SceneObject*> SceneObject::FindAllWithTag(std::string_view tag) {
    std::vector<SceneObject*> found;
    WalkScenes([&](SceneObject& o) {
        if (o.MyTag == tag && o.ActiveInHierarchy()) found.push_back(&o);
        return false;
    });
    return found;
}

std::vector<SceneObject*> SceneObject::AllObjects(bool includeInactive) {
    std::vector<SceneObject*> all;
    WalkScenes([&](SceneObject& o) {
        if (includeInactive || o.ActiveInHierarchy()) all.push_back(&o);
        return false;
    });
    return all;
}

// The refusals come before Attach, so a rejected component never enters the list. On an object in
// a scene the component is brought to life at once; on a detached one it is only stored.
Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component) throw ArgumentError("AddComponent on '" + Path() + "' was given no component.");
    if (component->HasSceneObject())
        throw ArgumentError("AddComponent on '" + Path() + "': the component already belongs to an object.");
    if (dynamic_cast<Transform*>(component.get()))
        throw ArgumentError("'" + Path() + "' already has a Transform; an object has exactly one.");
    Component& added = SceneTree::Attach(*this, std::move(component));
    if (MyScene) Runtime::Get().BringToLife(added);
    return added;
}

std::string SceneObject::Path() const {
    std::size_t length = 0;
    for (const SceneObject* o = this; o; o = o->MyParent) length += o->MyName.size() + 1;
    // Filled with slashes first, then the names are written from the end backwards. For
    // "Root/Child" the length is 4 + 1 + 5 + 1 - 1 = 10: "Child" goes to position 5, the slash at
    // 4 is skipped, and "Root" goes to 0.
    std::string path(length - 1, '/');
    std::size_t end = path.size();
    for (const SceneObject* o = this; o; o = o->MyParent) {
        end -= o->MyName.size();
        path.replace(end, o->MyName.size(), o->MyName);
        if (end > 0) --end;
    }
    return path;
}

void Destroy(SceneObject& object) { Runtime::Get().QueueRemoval(object); }

// The Transform is refused because every object needs it as its first component for as long as it
// lives.
void Destroy(Component& component) {
    if (dynamic_cast<Transform*>(&component))
        throw ArgumentError("The Transform of '" + component.DebugPath() +
                            "' cannot be destroyed; destroy its object.");
    Runtime::Get().QueueRemoval(component);
}

namespace {

// Points the references held in the fields of a copied tree's components at the copies.
void RemapReferences(SceneObject& root, const std::unordered_map<Handle, Handle>& map) {
    const auto remap = [&map](Handle h) {
        auto it = map.find(h);
        // A handle that is not in the map points outside the copied tree and is kept, so the copy
        // shares that target with the original.
        return it == map.end() ? h : it->second;
    };
    std::vector<Component*> components;
    Runtime::CollectComponents(root, components);
    // Each type lists just its own fields, so the base types are walked too; otherwise inherited
    // references would still point into the original.
    for (Component* c : components)
        for (const ComponentType* t = &c->Type(); t; t = t->base)
            for (const auto& f : t->fields)
                if (f->remapRefs) f->remapRefs(*c, remap);
}

} // namespace

// References are remapped before the copy comes to life, so OnCreate of the copies already sees
// its own tree and not the original's.
SceneObject& Instantiate(const SceneObject& original, SceneObject* parent) {
    std::unordered_map<Handle, Handle> map;
    std::unique_ptr<SceneObject> copy = SceneTree::Copy(original, map);
    RemapReferences(*copy, map);
    Scene* scene = parent ? parent->GetScene() : &SceneManager::ActiveScene();
    return Runtime::Get().BringToLife(std::move(copy), parent, scene);
}

SceneObject& Instantiate(const std::string& templateName, SceneObject* parent) {
    return SceneLoader::InstantiateTemplate(templateName, parent);
}

} // namespace Platform
