/*
 * Joins the scene name and object path for error texts, with fixed placeholders for a missing
 * scene or name.
 */
#include "Scripts/Base/ScenePlace.h"

#include "Platform/Scene/SceneManager.h"

std::string ScenePlace(const Platform::SceneObject& object) {
    const Platform::Scene* scene = object.GetScene();
    const std::string name = !scene ? "(no scene)" : scene->Name().empty() ? "(unnamed scene)" : scene->Name();
    return name + ": object '" + object.Path() + "'";
}
