#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Core/Errors.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Handle.h"
#include "Platform/Scene/ObjectList.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Scene/Transform.h"

namespace Platform {

class Scene;

// A node of a scene: name, tag, active flag, one Transform (always the first
// component; a RectTransform on UI objects), children in order, components.
// An object owns its children and its components; a scene owns its roots.
class SceneObject : public Entity {
public:
    // Objects are made by Create, Instantiate and the scene loader, through
    // SceneTree, which alone can pass this.
    class Key {
        friend class SceneTree;
        Key() = default;
    };
    explicit SceneObject(Key);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject() override;

    // Made in the active scene (or under `parent`); `rect` gives it a RectTransform.
    static SceneObject& Create(const std::string& name, SceneObject* parent = nullptr, bool rect = false);

    const std::string& Name() const { return MyName; }
    void SetName(std::string name) { MyName = std::move(name); }
    const std::string& Tag() const { return MyTag; }
    void SetTag(std::string tag) { MyTag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return MyTag == tag; }

    bool ActiveSelf() const { return MyActive; }
    // Kept up to date by SetActive and every move, so that it is read, not walked.
    bool ActiveInHierarchy() const { return MyActiveInHierarchy; }
    void SetActive(bool active);

    Transform& GetTransform() const;
    SceneObject* Parent() const { return MyParent; }
    const ObjectList& Children() const { return MyChildren; }
    std::size_t ChildCount() const { return MyChildren.size(); }
    SceneObject& Child(std::size_t index) const; // OutOfRangeError
    void SetParent(SceneObject* parent, bool keepWorldPosition = true);
    Scene* GetScene() const { return MyScene; }

    // Relative path such as "Background/Button_0".
    SceneObject* FindChild(std::string_view path) const; // none when absent
    SceneObject& FindChildOrThrow(std::string_view path) const; // MissingReferenceError naming the path

    // Across every loaded scene.
    static SceneObject* Find(std::string_view name); // active objects only
    static SceneObject* FindWithTag(std::string_view tag);
    static std::vector<SceneObject*> FindAllWithTag(std::string_view tag);
    // Every object of every loaded scene, in scene and tree order.
    static std::vector<SceneObject*> AllObjects(bool includeInactive = false);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    // Runs OnCreate at once; the first frame comes in the next frame.
    template <class T>
    T& AddComponent();
    Component& AddComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return MyComponents; }

    // "Root/Child/This".
    std::string Path() const;
    // Destroyed, itself or an ancestor, and its removal not yet taken effect.
    bool IsBeingRemoved() const;

private:
    friend class SceneTree; // links, moves and erases objects; see SceneTree.h
    // After a change of the active flag or of the parent: the cached flags of
    // this object and the objects below it, and the frame loop's lists.
    void RefreshActivity();

    std::string MyName;
    std::string MyTag = "Untagged";
    bool MyActive = true;
    bool MyActiveInHierarchy = true;
    SceneObject* MyParent = nullptr;
    ObjectList MyChildren;
    std::vector<std::unique_ptr<Component>> MyComponents;
    Scene* MyScene = nullptr;
};

// Removal takes effect at the end of the current frame, children with it.
void Destroy(SceneObject& object);
void Destroy(Component& component);
// Copies a template (from a template file) or a live object tree; OnCreate of
// the copies runs at once. References inside the tree point at the copies.
SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
SceneObject& Instantiate(const std::string& templateName, SceneObject* parent = nullptr);

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& c : MyComponents)
        if (auto* p = dynamic_cast<T*>(c.get())) return p;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : MyComponents)
        if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
    return out;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* p = GetComponent<T>()) return p;
    for (SceneObject* child : MyChildren)
        if (T* p = child->GetComponentInChildren<T>(includeInactive)) return p;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !ActiveInHierarchy()) return out;
    for (T* p : GetComponents<T>()) out.push_back(p);
    for (SceneObject* child : MyChildren)
        for (T* p : child->GetComponentsInChildren<T>(includeInactive)) out.push_back(p);
    return out;
}

template <class T>
T* SceneObject::FindObjectOfType(bool includeInactive) {
    for (SceneObject* o : AllObjects(includeInactive))
        if (T* p = o->GetComponent<T>()) return p;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (SceneObject* o : AllObjects(includeInactive))
        for (T* p : o->GetComponents<T>()) out.push_back(p);
    return out;
}

template <class T>
T& SceneObject::AddComponent() {
    return static_cast<T&>(AddComponent(std::make_unique<T>()));
}

template <class T>
T* Component::GetComponent() const {
    return GetSceneObject().GetComponent<T>();
}

} // namespace Platform
