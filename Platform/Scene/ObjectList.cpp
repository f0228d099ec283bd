/*
 * Moves owned scene objects into and out of an ordered list; whatever leaves is handed to the
 * caller as a unique_ptr, and the order of the rest is kept.
 */
#include "Platform/Scene/ObjectList.h"

#include <algorithm>

#include "Platform/Scene/SceneObject.h"

namespace Platform {

// Defined here, where SceneObject is complete, because destroying the unique_ptr items needs the
// full type.
ObjectList::~ObjectList() = default;

SceneObject& ObjectList::Append(std::unique_ptr<SceneObject> object) {
    MyItems.push_back(std::move(object));
    return *MyItems.back();
}

std::unique_ptr<SceneObject> ObjectList::Take(const SceneObject* object) {
    for (std::size_t i = MyItems.size(); i-- > 0;) {
        if (MyItems[i].get() != object) continue;
        std::unique_ptr<SceneObject> taken = std::move(MyItems[i]);
        MyItems.erase(MyItems.begin() + static_cast<std::ptrdiff_t>(i));
        return taken;
    }
    return nullptr;
}

void ObjectList::TakeAll(const std::vector<const SceneObject*>& sorted,
                         std::vector<std::unique_ptr<SceneObject>>& out) {
    // Survivors slide down to index kept: with A, B, C and B taken, C moves from 2 to 1 and the
    // resize drops the emptied tail.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < MyItems.size(); ++i) {
        if (std::binary_search(sorted.begin(), sorted.end(), static_cast<const SceneObject*>(MyItems[i].get())))
            out.push_back(std::move(MyItems[i]));
        else if (kept++ != i)
            MyItems[kept - 1] = std::move(MyItems[i]);
    }
    MyItems.resize(kept);
}

std::vector<std::unique_ptr<SceneObject>> ObjectList::Release() {
    Items all;
    all.swap(MyItems);
    return all;
}

} // namespace Platform
