/*
 * Enters the engine's built-in component classes into the registry it is given, so that scene
 * files can name them. Each Add asks the class for its type object and stores the address, which
 * is why the classes' full headers are included here. Engine::Init calls it once the services are
 * up and before the first module registers, and the registry is emptied again at shut-down.
 */
#include "Platform/Scene/EngineComponents.h"

#include "Platform/Audio/AudioSource.h"
#include "Platform/Physics/BoxCollider.h"
#include "Platform/Physics/CapsuleCollider.h"
#include "Platform/Physics/Collider.h"
#include "Platform/Physics/SphereCollider.h"
#include "Platform/Render/Animator.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/Light.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Render/Outline.h"
#include "Platform/Render/WorldGraphic.h"
#include "Platform/Render/WorldLabel.h"
#include "Platform/Render/WorldPicture.h"
#include "Platform/Scene/ComponentType.h"
#include "Platform/Scene/SelfDestruct.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasScaler.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/HorizontalLayoutGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/PointerClickTrigger.h"
#include "Platform/UI/RectMask.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/VerticalLayoutGroup.h"

namespace Platform {

// Running it again on the same registry changes nothing, since a type already present is skipped.
// A different class under one of these names makes Add throw, so a module cannot replace a
// built-in class by reusing its name; Init then fails.
void EngineComponents::Register(ComponentRegistry& registry) {
    registry.Add<Transform>();
    registry.Add<SelfDestruct>();
    registry.Add<AudioSource>();
    registry.Add<RectTransform>();
    registry.Add<Canvas>();
    registry.Add<CanvasScaler>();
    registry.Add<Graphic>();
    registry.Add<Image>();
    registry.Add<Text>();
    registry.Add<Button>();
    registry.Add<Slider>();
    registry.Add<PointerClickTrigger>();
    registry.Add<Camera>();
    registry.Add<Light>();
    registry.Add<MeshRenderer>();
    registry.Add<Animator>();
    registry.Add<Outline>();
    registry.Add<WorldGraphic>();
    registry.Add<WorldLabel>();
    registry.Add<WorldPicture>();
    registry.Add<Collider>();
    registry.Add<BoxCollider>();
    registry.Add<SphereCollider>();
    registry.Add<CapsuleCollider>();
    registry.Add<RectMask>();
    registry.Add<ScrollRect>();
    registry.Add<LayoutGroup>();
    registry.Add<HorizontalLayoutGroup>();
    registry.Add<VerticalLayoutGroup>();
    registry.Add<ContentSizeFitter>();
}

} // namespace Platform
