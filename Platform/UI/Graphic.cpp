#include "Platform/UI/Graphic.h"

#include "Platform/Core/Errors.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/RectTransform.h"

namespace Platform {

PLATFORM_REGISTER_ABSTRACT_COMPONENT(Graphic) {
    type.Field("Color", &Graphic::MyColor);
    type.Field("RaycastTarget", &Graphic::MyRaycastTarget);
}

RectTransform& Graphic::GetRectTransform() const {
    auto* rt = dynamic_cast<RectTransform*>(&GetTransform());
    if (!rt) throw MissingReferenceError(DebugPath() + " is on an object without a RectTransform");
    return *rt;
}

Canvas* Graphic::GetCanvas() const {
    for (SceneObject* o = &GetSceneObject(); o; o = o->Parent())
        if (Canvas* c = o->GetComponent<Canvas>()) return c;
    return nullptr;
}

bool Graphic::IsDrawn() const {
    if (!IsActiveAndEnabled()) return false;
    for (SceneObject* o = &GetSceneObject(); o; o = o->Parent())
        if (Canvas* c = o->GetComponent<Canvas>())
            if (!c->Enabled()) return false;
    return GetCanvas() != nullptr;
}

bool Graphic::Contains(Vector2 screenPoint) const {
    auto* rt = dynamic_cast<RectTransform*>(&GetTransform());
    return rt && rt->ContainsWorldPoint(Vector3(screenPoint.x, screenPoint.y, 0.0f));
}

} // namespace Platform
