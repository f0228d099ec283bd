#include "Platform/Scene/SceneLoader.h"

#include "Platform/Core/Errors.h"
#include "Platform/Scene/SceneObject.h"

namespace Platform {

std::vector<SceneObject*> SceneLoader::ReadScene(const std::string& name) {
    throw NotImplementedError("Scene files are not read yet ('" + name + "').");
}

SceneObject& SceneLoader::InstantiateTemplate(const std::string& name, SceneObject*) {
    throw NotImplementedError("Template files are not read yet ('" + name + "').");
}

bool SceneLoader::TemplateExists(const std::string&) { return false; }

void SceneLoader::ClearCache() {}

} // namespace Platform
