#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Platform/Scene/Engine.h"
#include "Platform/Scene/FieldKinds.h"
#include "Platform/Scene/MethodBinding.h"

namespace Platform {

// What a control calls when it fires: the methods bound by name in the scene
// file (in order), then the listeners code added (in order). An exception
// ends only the one call that threw; the frame loop reports it.
template <class Arg = void>
class UIEvent {
public:
    using Listener = std::conditional_t<std::is_void_v<Arg>, std::function<void()>,
                                        std::function<void(const std::conditional_t<std::is_void_v<Arg>, int, Arg>&)>>;

    std::size_t AddListener(Listener listener) {
        MyListeners.push_back({++MyNextToken, std::move(listener)});
        return MyNextToken;
    }
    void RemoveListener(std::size_t token) {
        for (auto it = MyListeners.begin(); it != MyListeners.end(); ++it)
            if (it->first == token) {
                MyListeners.erase(it);
                return;
            }
    }
    // The listeners added in code; the scene's bindings stay.
    void RemoveAllListeners() { MyListeners.clear(); }
    std::size_t ListenerCount() const { return MyListeners.size(); }

    MethodBinding<Arg>& Persistent() { return MyPersistent; }
    const MethodBinding<Arg>& Persistent() const { return MyPersistent; }

    template <class... A>
    void Invoke(const A&... argument) const {
        MyPersistent.Invoke(argument...);
        // A copy: a listener may add or remove listeners.
        auto listeners = MyListeners;
        for (const auto& entry : listeners) Engine::Guard("a UI listener", [&] { entry.second(argument...); });
    }

private:
    MethodBinding<Arg> MyPersistent;
    std::vector<std::pair<std::size_t, Listener>> MyListeners;
    std::size_t MyNextToken = 0;
};

// In scene files a UI event is its bindings: [{"target": id, "method": name}, ...].
template <class A>
struct FieldTraits<UIEvent<A>> {
    static constexpr bool HasRefs = true;
    static std::string Kind() { return FieldTraits<MethodBinding<A>>::Kind(); }
    static void Read(const DataValue& v, UIEvent<A>& out) { FieldTraits<MethodBinding<A>>::Read(v, out.Persistent()); }
    static void Remap(UIEvent<A>& event, const RefMap& map) {
        FieldTraits<MethodBinding<A>>::Remap(event.Persistent(), map);
    }
};

} // namespace Platform
