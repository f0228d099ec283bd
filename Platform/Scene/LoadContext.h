#pragma once

#include <string>
#include <unordered_map>

namespace Platform {

class Entity;

// What the reader of one scene or template file knows while it sets fields:
// the objects and components of the file by their "id".
class LoadContext {
public:
    // False when another entity of the file has the id already.
    bool AddId(const std::string& id, Entity& entity);
    // None when no entity of the file has the id.
    Entity* FindId(const std::string& id) const;

private:
    std::unordered_map<std::string, Entity*> MyIds;
};

} // namespace Platform
