#pragma once

// Loaders of resource kinds (pictures, sound clips, ...) by C++ type. The
// class of a kind registers how a resource path becomes an object; scene
// files and Resources::Load<T> then load that kind by path.
//
//     ResourceKinds::Register<Sprite>("sprite", [](const std::string& path) {
//         auto file = Resources::FindFile(path, {".png"});
//         return file ? Sprite::FromFile(*file) : nullptr;
//     });

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

namespace Platform {

class ResourceKinds {
public:
    // The loader gets a resource path without extension ("Shop/Coin") and
    // returns none when there is no such resource.
    template <class T>
    using Loader = std::function<std::shared_ptr<T>(const std::string& path)>;

    template <class T>
    static void Register(const std::string& kind, Loader<T> loader) {
        Add(typeid(T), kind,
            [loader = std::move(loader)](const std::string& path) -> std::shared_ptr<void> { return loader(path); });
    }

    // The same path gives the same object until ClearCache; none when missing.
    // ArgumentError for a path that leaves the resource root;
    // NotImplementedError when no loader of T is registered.
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return std::static_pointer_cast<T>(LoadErased(typeid(T), path));
    }

    template <class T>
    static bool IsRegistered() {
        return Kind(typeid(T)) != nullptr;
    }

    // The kind's name for messages ("sprite"), or null when unregistered.
    static const std::string* Kind(std::type_index type);
    static void ClearCache();

private:
    static void Add(std::type_index type, const std::string& kind,
                    std::function<std::shared_ptr<void>(const std::string&)> loader);
    static std::shared_ptr<void> LoadErased(std::type_index type, const std::string& path);
};

} // namespace Platform
