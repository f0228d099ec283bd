/*
 * Each tween is built from a getter and a setter that hold the control through a Ref instead of a
 * plain reference, because the tween can outlast the call that made it. The setters look the
 * control up at each write and skip the write once it is gone.
 */
#include "Platform/UI/UITweens.h"

#include "Platform/Scene/Ref.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/Slider.h"

namespace Platform::Tweens {

namespace {

std::function<Color()> GetColor(Ref<Graphic> graphic) {
    return [graphic] { return graphic.Checked().GetColor(); };
}

std::function<void(Color)> SetColor(Ref<Graphic> graphic) {
    return [graphic](Color c) {
        if (Graphic* g = graphic.Get()) g->SetColor(c);
    };
}

} // namespace

Tween Fade(Graphic& graphic, float endAlpha, float duration) {
    Ref<Graphic> ref(&graphic);
    // This picks the overload taking a getter and a setter.
    return Fade(GetColor(ref), SetColor(ref), endAlpha, duration).SetTarget(graphic);
}

Tween ColorTo(Graphic& graphic, Color end, float duration) {
    Ref<Graphic> ref(&graphic);
    return To(GetColor(ref), SetColor(ref), end, duration).SetTarget(graphic);
}

Tween Value(Slider& slider, float end, float duration) {
    Ref<Slider> ref(&slider);
    return To([ref] { return ref.Checked().Value(); },
              [ref](float v) {
                  if (Slider* s = ref.Get()) s->SetValue(v);
              },
              end, duration)
        .SetTarget(slider);
}

} // namespace Platform::Tweens
