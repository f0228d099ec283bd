/*
 * Maps file ids to entities without owning them; a duplicate id leaves the first entity
 * registered.
 */
#include "Platform/Scene/LoadContext.h"

namespace Platform {

bool LoadContext::AddId(const std::string& id, Entity& entity) { return MyIds.emplace(id, &entity).second; }

Entity* LoadContext::FindId(const std::string& id) const {
    auto it = MyIds.find(id);
    return it == MyIds.end() ? nullptr : it->second;
}

} // namespace Platform
