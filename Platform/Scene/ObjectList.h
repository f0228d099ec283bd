#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

#include "Platform/Core/Errors.h"

namespace Platform {

class SceneObject;

// The objects one owner holds in order: the children of an object or the
// roots of a scene. It owns them; read through it, it is a list of plain
// pointers. Only its owner changes it (the owner hands out a const view).
class ObjectList {
    using Items = std::vector<std::unique_ptr<SceneObject>>;

public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = SceneObject*;
        using difference_type = std::ptrdiff_t;
        using pointer = SceneObject* const*;
        using reference = SceneObject*;

        const_iterator() = default;
        explicit const_iterator(Items::const_iterator at) : MyAt(at) {}
        SceneObject* operator*() const { return MyAt->get(); }
        const_iterator& operator++() {
            ++MyAt;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator old = *this;
            ++MyAt;
            return old;
        }
        friend bool operator==(const_iterator a, const_iterator b) { return a.MyAt == b.MyAt; }

    private:
        Items::const_iterator MyAt;
    };
    using iterator = const_iterator;
    using value_type = SceneObject*;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = SceneObject*;
    using const_reference = SceneObject*;

    ObjectList() = default;
    ObjectList(const ObjectList&) = delete;
    ObjectList& operator=(const ObjectList&) = delete;
    ObjectList(ObjectList&&) = default;
    ObjectList& operator=(ObjectList&&) = default;
    ~ObjectList();

    const_iterator begin() const { return const_iterator(MyItems.begin()); }
    const_iterator end() const { return const_iterator(MyItems.end()); }
    std::size_t size() const { return MyItems.size(); }
    bool empty() const { return MyItems.empty(); }
    // OutOfRangeError for an index past the end, either way.
    SceneObject* operator[](std::size_t index) const { return at(index); }
    SceneObject* at(std::size_t index) const {
        if (index >= MyItems.size())
            throw OutOfRangeError("Index " + std::to_string(index) + " is out of range of a list of " +
                                  std::to_string(MyItems.size()) + " objects.");
        return MyItems[index].get();
    }
    SceneObject* front() const { return at(0); }
    SceneObject* back() const { return at(MyItems.size() - 1); }

    // For the owner.
    SceneObject& Append(std::unique_ptr<SceneObject> object);
    // Takes `object` out, searching from the end, where recent objects are;
    // none when it is not in the list.
    std::unique_ptr<SceneObject> Take(const SceneObject* object);
    // Moves every object of `sorted` (ascending addresses) into `out`, keeping the others' order.
    void TakeAll(const std::vector<const SceneObject*>& sorted, std::vector<std::unique_ptr<SceneObject>>& out);
    // Everything, in order, leaving the list empty.
    std::vector<std::unique_ptr<SceneObject>> Release();

private:
    Items MyItems;
};

} // namespace Platform
