/*
 * Finds out whether, where and within what bounds a graphic shows, by walking up the object
 * hierarchy on each call. Nothing is cached, so a canvas or mask that is moved, switched or
 * reparented counts at the next call. Contains joins the graphic's own rectangle with the clip of
 * the masks above it.
 */
#include "Platform/UI/Graphic.h"

#include <algorithm>

#include "Platform/Core/Errors.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/RectMask.h"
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
    // Checks each canvas up to the root, not just the nearest: one disabled outer canvas hides the
    // graphics of the canvases nested in it.
    for (SceneObject* o = &GetSceneObject(); o; o = o->Parent())
        if (Canvas* c = o->GetComponent<Canvas>())
            if (!c->Enabled()) return false;
    return GetCanvas() != nullptr;
}

std::optional<Rect> Graphic::ScreenClipRect() const {
    std::optional<Rect> clip;
    // Starts at the parent, so a mask on the graphic's own object does not clip that graphic.
    for (SceneObject* o = GetSceneObject().Parent(); o; o = o->Parent()) {
        const RectMask* mask = o->GetComponent<RectMask>();
        if (!mask || !mask->Enabled()) continue;
        const Rect r = mask->ScreenRect();
        if (!clip) {
            clip = r;
            continue;
        }
        const float xMin = std::max(clip->xMin(), r.xMin()), yMin = std::max(clip->yMin(), r.yMin());
        const float xMax = std::min(clip->xMax(), r.xMax()), yMax = std::min(clip->yMax(), r.yMax());
        // Spans of 0 to 100 and 60 to 160 leave 60 to 100. Disjoint spans would give a negative
        // width, so it is held at 0 and the clip stays empty.
        clip = Rect(xMin, yMin, std::max(0.0f, xMax - xMin), std::max(0.0f, yMax - yMin));
    }
    return clip;
}

bool Graphic::Contains(Vector2 screenPoint) const {
    auto* rt = dynamic_cast<RectTransform*>(&GetTransform());
    // The screen point serves as a world point at z 0. Without a RectTransform the answer is
    // false, where GetRectTransform would throw.
    if (!rt || !rt->ContainsWorldPoint(Vector3(screenPoint.x, screenPoint.y, 0.0f))) return false;
    const std::optional<Rect> clip = ScreenClipRect();
    return !clip || clip->Contains(screenPoint);
}

} // namespace Platform
