#include "Platform/Scene/EngineComponents.h"

#include "Platform/Audio/AudioSource.h"
#include "Platform/Scene/ComponentType.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasScaler.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/PointerClickTrigger.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"

namespace Platform {

void EngineComponents::Register(ComponentRegistry& registry) {
    registry.Add<Transform>();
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
}

} // namespace Platform
