#pragma once

#include <cstddef>
#include <vector>

namespace Platform {

template <class T>
class ComponentList;

// A component's place in the list of its kind, held as a member: the
// component joins when it is created (OnCreate) and leaves when its removal
// takes effect (OnRemove); the member's destructor makes it leave too, for
// trees dropped without steps. A copy of the component (a template's, an
// instance's) stands nowhere until it joins itself.
template <class T>
class ListMembership {
public:
    ListMembership() = default;
    ListMembership(const ListMembership&) noexcept {}
    ListMembership& operator=(const ListMembership&) noexcept { return *this; }
    ~ListMembership() { Leave(); }

    void Join(T& item) { ComponentList<T>::Instance().Add(item, *this); }
    void Leave() { ComponentList<T>::Instance().Remove(*this); }
    bool IsListed() const { return MyIndex != None; }

private:
    friend class ComponentList<T>;
    static constexpr std::size_t None = static_cast<std::size_t>(-1);
    std::size_t MyIndex = None;
};

// The live components of one kind, in the order they joined, for the
// services that look at all of them (the ray cast, the drawing, the main
// camera) without walking the scenes. Removal leaves a hole that a later
// removal compacts away; walking the list allocates nothing.
template <class T>
class ComponentList {
public:
    // The one list of T; never destroyed, so that components freed during
    // static destruction can still leave it.
    static ComponentList& Instance() {
        static auto* list = new ComponentList;
        return *list;
    }

    std::size_t Count() const { return MyCount; }

    // Calls visit(T&) for each item in order; items that join meanwhile are met too.
    template <class Visit>
    void ForEach(Visit&& visit) const {
        ++MyWalking;
        struct Done {
            const ComponentList& list;
            ~Done() { --list.MyWalking; }
        } done{*this};
        for (std::size_t i = 0; i < MyEntries.size(); ++i)
            if (T* item = MyEntries[i].item) visit(*item);
    }

    // The first item, in order, for which pred(T&) holds; none when none does.
    template <class Pred>
    T* FindFirst(Pred&& pred) const {
        for (const Entry& e : MyEntries)
            if (e.item && pred(*e.item)) return e.item;
        return nullptr;
    }

private:
    friend class ListMembership<T>;
    using Slot = ListMembership<T>;

    struct Entry {
        T* item = nullptr;
        Slot* slot = nullptr;
    };

    ComponentList() = default;

    void Add(T& item, Slot& slot) {
        if (slot.MyIndex != Slot::None) return;
        slot.MyIndex = MyEntries.size();
        MyEntries.push_back({&item, &slot});
        ++MyCount;
    }

    void Remove(Slot& slot) {
        if (slot.MyIndex == Slot::None || slot.MyIndex >= MyEntries.size()) return;
        MyEntries[slot.MyIndex] = {};
        slot.MyIndex = Slot::None;
        --MyCount;
        const std::size_t holes = MyEntries.size() - MyCount;
        if (MyWalking == 0 && holes > 32 && holes * 2 > MyEntries.size()) Compact();
    }

    void Compact() {
        std::size_t out = 0;
        for (std::size_t i = 0; i < MyEntries.size(); ++i) {
            const Entry e = MyEntries[i];
            if (!e.item) continue;
            e.slot->MyIndex = out;
            MyEntries[out++] = e;
        }
        MyEntries.resize(out);
    }

    std::vector<Entry> MyEntries;
    std::size_t MyCount = 0;
    mutable int MyWalking = 0;
};

} // namespace Platform
