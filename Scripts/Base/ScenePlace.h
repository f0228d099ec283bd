#pragma once

#include <string>

#include "Platform/Scene/SceneObject.h"

// Where a scene object sits, for the data errors of level scenes:
// "Level_3: object 'Map/Items/Pipe 2'".
std::string ScenePlace(const Platform::SceneObject& object);
