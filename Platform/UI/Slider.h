#pragma once

#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/UIEvent.h"

namespace Platform {

class RectTransform;

// A value between a minimum and a maximum that the player sets by pressing
// and dragging along the slider's rectangle. OnValueChanged fires only for
// the player's changes; a value set by code (or a tween) never notifies.
class Slider : public Component, public PointerHandler {
    PLATFORM_COMPONENT(Slider, Component)
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float MinValue() const { return MyMinValue; }
    void SetMinValue(float value);
    float MaxValue() const { return MyMaxValue; }
    void SetMaxValue(float value);
    float Value() const { return MyValue; }
    // Clamped into the range (and rounded with whole numbers); no notification.
    void SetValue(float value);
    // The value as a fraction of the range, 0 when the range is empty.
    float NormalizedValue() const;
    bool WholeNumbers() const { return MyWholeNumbers; }
    void SetWholeNumbers(bool whole);
    bool Interactable() const { return MyInteractable; }
    void SetInteractable(bool interactable) { MyInteractable = interactable; }

    UIEvent<float>& OnValueChanged() { return MyOnValueChanged; }

    // Optional: the fill stretched from the start to the value.
    void SetFillRect(Ref<RectTransform> fill);

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    // A slider inside a scroll view keeps its own drags.
    bool TakesDrags() const override { return true; }
    void OnCreate() override;

private:
    float Constrained(float value) const;
    void SetFromPointer(Vector2 screenPoint);
    void UpdateVisuals();

    float MyMinValue = 0.0f;
    float MyMaxValue = 1.0f;
    float MyValue = 0.0f;
    bool MyWholeNumbers = false;
    bool MyInteractable = true;
    Direction MyDirection = Direction::LeftToRight;
    // Optional: the fill stretched from the start to the value, the handle at the value.
    Ref<RectTransform> MyFillRect;
    Ref<RectTransform> MyHandleRect;
    UIEvent<float> MyOnValueChanged;
};

PLATFORM_ENUM_NAMES(Slider::Direction,
                    {{"LeftToRight", Slider::Direction::LeftToRight},
                     {"RightToLeft", Slider::Direction::RightToLeft},
                     {"BottomToTop", Slider::Direction::BottomToTop},
                     {"TopToBottom", Slider::Direction::TopToBottom}})

} // namespace Platform
