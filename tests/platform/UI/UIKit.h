#pragma once

// Builders for UI trees made in code, for the UI suites.

#include <string>

#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasScaler.h"
#include "Platform/UI/RectTransform.h"
#include "platform/TestScene.h"

namespace UIKit {

inline Platform::RectTransform& RectOf(Platform::SceneObject& object) {
    return dynamic_cast<Platform::RectTransform&>(object.GetTransform());
}

// A root canvas; with a reference resolution it gets a scaler too.
inline Platform::SceneObject& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0,
                                         Platform::Vector2 reference = {}, float match = 0.0f) {
    Platform::SceneObject& o = Platform::SceneObject::Create(name, nullptr, true);
    if (reference.x > 0) {
        auto& scaler = o.AddComponent<Platform::CanvasScaler>();
        scaler.SetReferenceResolution(reference);
        scaler.SetMatchWidthOrHeight(match);
    }
    auto& canvas = o.AddComponent<Platform::Canvas>();
    canvas.SetSortingOrder(sortingOrder);
    canvas.UpdateLayout();
    return o;
}

// A rectangle under `parent`.
inline Platform::SceneObject& MakeRect(Platform::SceneObject& parent, const std::string& name,
                                       Platform::Vector2 anchorMin, Platform::Vector2 anchorMax,
                                       Platform::Vector2 sizeDelta, Platform::Vector2 anchored = {},
                                       Platform::Vector2 pivot = {0.5f, 0.5f}) {
    Platform::SceneObject& o = Platform::SceneObject::Create(name, &parent, true);
    Platform::RectTransform& rt = RectOf(o);
    rt.SetLayout(anchorMin, anchorMax, pivot, sizeDelta);
    rt.SetAnchoredPosition(anchored);
    return o;
}

// A fixed-size rectangle centred on an anchor point of the parent.
inline Platform::SceneObject& MakeBox(Platform::SceneObject& parent, const std::string& name, Platform::Vector2 size,
                                      Platform::Vector2 anchored = {}, Platform::Vector2 anchor = {0.5f, 0.5f}) {
    return MakeRect(parent, name, anchor, anchor, size, anchored);
}

} // namespace UIKit
