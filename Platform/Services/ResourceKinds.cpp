/*
 * Keeps one type-erased loader per C++ type and a cache of what the loaders returned. LoadErased
 * checks the path, finds the loader, then answers from the cache or runs the loader. The typed
 * templates in the header cast the result back, which is sound because Register stores the loader
 * under the same type.
 */
#include "Platform/Services/ResourceKinds.h"

#include <map>
#include <utility>

#include "Platform/Core/Errors.h"
#include "Platform/Services/Resources.h"

namespace Platform {

namespace {

struct Kinds {
    struct Entry {
        std::string kind;
        std::function<std::shared_ptr<void>(const std::string&)> load;
    };
    std::map<std::type_index, Entry> loaders;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
};

Kinds& State() {
    // Not deleted at exit, so it remains usable while other static objects are destroyed.
    static Kinds* kinds = new Kinds;
    return *kinds;
}

} // namespace

void ResourceKinds::Add(std::type_index type, const std::string& kind,
                        std::function<std::shared_ptr<void>(const std::string&)> loader) {
    State().loaders[type] = {kind, std::move(loader)};
}

const std::string* ResourceKinds::Kind(std::type_index type) {
    auto it = State().loaders.find(type);
    return it == State().loaders.end() ? nullptr : &it->second.kind;
}

std::shared_ptr<void> ResourceKinds::LoadErased(std::type_index type, const std::string& path) {
    Resources::CheckPath(path);
    Kinds& state = State();
    auto loader = state.loaders.find(type);
    if (loader == state.loaders.end())
        throw NotImplementedError(std::string("No loader of resources of type ") + type.name() + " is registered.");
    const auto key = std::make_pair(type, path);
    if (auto hit = state.cache.find(key); hit != state.cache.end()) return hit->second;
    std::shared_ptr<void> loaded = loader->second.load(path);
    // A missing resource is not cached, so the next call asks the loader again and can find a file
    // added since.
    if (loaded) state.cache.emplace(key, loaded);
    return loaded;
}

void ResourceKinds::ClearCache() { State().cache.clear(); }

} // namespace Platform
