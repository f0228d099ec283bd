#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "Platform/Core/Demangle.h"
#include "Platform/Core/ErrorReport.h"
#include "Platform/Core/Errors.h"
#include "Platform/Core/Object.h"

namespace Platform {

// Arguments of an event that carries none.
struct EventArgs {};

// A multicast event. Handlers are removed by identity: the same owner and the
// same member function (or the same free function) that were added. Each raise
// works on a copy of the handler list, so changes made by a handler take effect
// from the next raise; nested raises are fine. A handler whose object was
// destroyed without unsubscribing it is skipped and reported, naming the
// object's class, as a MissingReferenceError; the other handlers still run.
template <class Args>
class Event {
public:
    using Callback = std::function<void(Object*, const Args&)>;

    template <class Owner, class Class>
    void Add(Owner* owner, void (Class::*method)(Object*, const Args&)) {
        static_assert(std::is_base_of_v<Class, Owner>, "the handler must be a member of the owner");
        Class* target = owner;
        Entry e;
        e.owner = target;
        if constexpr (std::is_base_of_v<Object, Owner>) {
            e.life = static_cast<const Object*>(owner)->LifeToken();
            e.guarded = true;
            e.ownerType = typeid(*static_cast<const Object*>(owner)).name(); // its own class, not the static type
        }
        e.key = KeyOf(method);
        e.type = std::type_index(typeid(method));
        e.call = [target, method](Object* sender, const Args& args) { (target->*method)(sender, args); };
        Push(std::move(e));
    }

    template <class Owner, class Class>
    void Remove(Owner* owner, void (Class::*method)(Object*, const Args&)) {
        const Class* target = owner;
        EraseLast(target, KeyOf(method), std::type_index(typeid(method)));
    }

    void Add(void (*function)(Object*, const Args&)) {
        Entry e;
        e.owner = nullptr;
        e.key = KeyOf(function);
        e.type = std::type_index(typeid(function));
        e.call = function;
        Push(std::move(e));
    }

    void Remove(void (*function)(Object*, const Args&)) {
        EraseLast(nullptr, KeyOf(function), std::type_index(typeid(function)));
    }

    // A handler without an identity of its own (tests, lambdas); the token removes it.
    std::size_t AddCallback(Callback callback) {
        Entry e;
        e.owner = nullptr;
        e.token = ++MyNextToken;
        e.type = std::type_index(typeid(Callback));
        e.call = std::move(callback);
        std::size_t token = e.token;
        Push(std::move(e));
        return token;
    }

    void RemoveCallback(std::size_t token) {
        auto list = Snapshot();
        auto copy = std::make_shared<List>(*list);
        for (auto it = copy->begin(); it != copy->end(); ++it) {
            if (it->token == token) {
                copy->erase(it);
                MyHandlers = std::move(copy);
                return;
            }
        }
    }

    void Raise(Object* sender, const Args& args) const {
        auto list = Snapshot();
        for (const Entry& e : *list) {
            if (e.Dead()) {
                ErrorReport::Send("event raise",
                                  MissingReferenceError("An event handler's object (class " + Demangle(e.ownerType) +
                                                        ") has been destroyed without unsubscribing it"));
                continue;
            }
            e.call(sender, args);
        }
    }

    bool HasHandlers() const { return MyHandlers && !MyHandlers->empty(); }
    std::size_t HandlerCount() const { return MyHandlers ? MyHandlers->size() : 0; }
    void Clear() { MyHandlers.reset(); }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;

    struct Entry {
        const void* owner = nullptr;
        Key key{};
        std::type_index type = std::type_index(typeid(void));
        std::size_t token = 0;
        std::weak_ptr<const void> life;
        bool guarded = false;
        const char* ownerType = nullptr; // typeid name of a guarded owner's class
        Callback call;

        bool Dead() const { return guarded && life.expired(); }
    };
    using List = std::vector<Entry>;

    template <class F>
    static Key KeyOf(F f) {
        static_assert(sizeof(F) <= sizeof(Key), "handler pointer too large for its identity key");
        Key k{};
        std::memcpy(k.data(), &f, sizeof(F));
        return k;
    }

    std::shared_ptr<const List> Snapshot() const {
        static const std::shared_ptr<const List> empty = std::make_shared<List>();
        return MyHandlers ? MyHandlers : empty;
    }

    // Copy-on-write: a raise in progress keeps the list it started with.
    void Push(Entry e) {
        auto copy = MyHandlers ? std::make_shared<List>(*MyHandlers) : std::make_shared<List>();
        copy->push_back(std::move(e));
        MyHandlers = std::move(copy);
    }

    // Like a delegate's removal: the last matching subscription goes.
    void EraseLast(const void* owner, const Key& key, std::type_index type) {
        if (!MyHandlers) return;
        for (std::size_t i = MyHandlers->size(); i-- > 0;) {
            const Entry& e = (*MyHandlers)[i];
            if (e.token == 0 && e.owner == owner && e.type == type && e.key == key) {
                auto copy = std::make_shared<List>(*MyHandlers);
                copy->erase(copy->begin() + static_cast<std::ptrdiff_t>(i));
                MyHandlers = std::move(copy);
                return;
            }
        }
    }

    std::shared_ptr<List> MyHandlers;
    std::size_t MyNextToken = 0;
};

} // namespace Platform
