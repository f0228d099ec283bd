/*
 * Keeps a number inside a range and shows it by moving the anchors of a fill and a handle. Presses
 * and drags become a fraction of the slider's rectangle, then a value that goes through SetValue,
 * which constrains it and redraws. The setters for the range and for whole numbers take that same
 * route with the current value. Only SetFromPointer raises the change event.
 */
#include "Platform/UI/Slider.h"

#include <cmath>

#include "Platform/UI/RectTransform.h"

namespace Platform {

PLATFORM_REGISTER_COMPONENT(Slider) {
    type.Field("MinValue", &Slider::MyMinValue);
    type.Field("MaxValue", &Slider::MyMaxValue);
    type.Field("Value", &Slider::MyValue);
    type.Field("WholeNumbers", &Slider::MyWholeNumbers);
    type.Field("Interactable", &Slider::MyInteractable);
    type.Field("Direction", &Slider::MyDirection);
    type.Field("FillRect", &Slider::MyFillRect);
    type.Field("HandleRect", &Slider::MyHandleRect);
    type.Field("OnValueChanged", &Slider::MyOnValueChanged);
}

float Slider::Constrained(float value) const {
    // The bounds are put in order first, so a range running from 10 down to 0 still clamps into 0
    // to 10.
    float v = Mathf::Clamp(value, std::fmin(MyMinValue, MyMaxValue), std::fmax(MyMinValue, MyMaxValue));
    if (MyWholeNumbers) v = std::round(v);
    return v;
}

void Slider::SetMinValue(float value) {
    MyMinValue = value;
    SetValue(MyValue);
}

void Slider::SetMaxValue(float value) {
    MyMaxValue = value;
    SetValue(MyValue);
}

void Slider::SetWholeNumbers(bool whole) {
    MyWholeNumbers = whole;
    SetValue(MyValue);
}

void Slider::SetFillRect(Ref<RectTransform> fill) {
    MyFillRect = fill;
    UpdateVisuals();
}

void Slider::SetValue(float value) {
    MyValue = Constrained(value);
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    if (MyMaxValue == MyMinValue) return 0.0f;
    return Mathf::Clamp01((MyValue - MyMinValue) / (MyMaxValue - MyMinValue));
}

// The fields are registered as plain members, so a value filled in that way has passed no setter;
// this constrains it and places the visuals.
void Slider::OnCreate() { SetValue(MyValue); }

void Slider::SetFromPointer(Vector2 screenPoint) {
    auto* rt = dynamic_cast<RectTransform*>(&GetTransform());
    if (!rt) return;
    Rect r = rt->GetRect();
    Vector3 local = rt->InverseTransformPoint(Vector3(screenPoint.x, screenPoint.y, 0.0f));
    bool horizontal = MyDirection == Direction::LeftToRight || MyDirection == Direction::RightToLeft;
    float span = horizontal ? r.width : r.height;
    if (!(span > 0)) return;
    // Local space has the pivot at 0, so the near edge is subtracted: width 200 with a centred
    // pivot gives xMin -100, and local x 50 becomes 150 / 200 = 0.75.
    float t = horizontal ? (local.x - r.xMin()) / span : (local.y - r.yMin()) / span;
    t = Mathf::Clamp01(t);
    if (MyDirection == Direction::RightToLeft || MyDirection == Direction::TopToBottom) t = 1.0f - t;
    float before = MyValue;
    SetValue(Mathf::Lerp(MyMinValue, MyMaxValue, t));
    // Compared after constraining, so a drag that still rounds to the same whole number raises
    // nothing.
    if (MyValue != before) MyOnValueChanged.Invoke(MyValue);
}

void Slider::OnPointerDown(const PointerEventData& data) {
    if (!IsActiveAndEnabled() || !MyInteractable) return;
    SetFromPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
    if (!IsActiveAndEnabled() || !MyInteractable) return;
    SetFromPointer(data.position);
}

void Slider::UpdateVisuals() {
    float t = NormalizedValue();
    bool horizontal = MyDirection == Direction::LeftToRight || MyDirection == Direction::RightToLeft;
    bool reversed = MyDirection == Direction::RightToLeft || MyDirection == Direction::TopToBottom;
    int axis = horizontal ? 0 : 1;
    auto set = [axis](Vector2& v, float value) { (axis == 0 ? v.x : v.y) = value; };
    if (RectTransform* fill = MyFillRect.Get()) {
        // Starting from the current anchors keeps those across the slider's axis. Reversed with t
        // = 0.25, the fill spans 0.75 to 1.
        Vector2 lo = fill->AnchorMin(), hi = fill->AnchorMax();
        set(lo, reversed ? 1.0f - t : 0.0f);
        set(hi, reversed ? 1.0f : t);
        fill->SetLayout(lo, hi, fill->Pivot(), fill->SizeDelta());
    }
    if (RectTransform* handle = MyHandleRect.Get()) {
        Vector2 lo = handle->AnchorMin(), hi = handle->AnchorMax();
        float at = reversed ? 1.0f - t : t;
        set(lo, at);
        set(hi, at);
        handle->SetLayout(lo, hi, handle->Pivot(), handle->SizeDelta());
    }
}

} // namespace Platform
