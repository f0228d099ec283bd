/*
 * Sizes an image's rectangle to its sprite and works out the part of it that a fill amount leaves
 * visible.
 */
#include "Platform/UI/Image.h"

#include "Platform/UI/RectTransform.h"

namespace Platform {

PLATFORM_REGISTER_COMPONENT(Image) {
    type.Field("Sprite", &Image::MySprite);
    type.Field("Type", &Image::MyType);
    type.Field("FillMethod", &Image::MyFillMethod);
    type.Field("FillAmount", &Image::MyFillAmount);
}

void Image::SetNativeSize() {
    std::shared_ptr<Sprite> sprite = GetSprite();
    if (!sprite) return;
    RectTransform& rt = GetRectTransform();
    Rect r = sprite->GetRect();
    // With both anchors at one point the parent's size adds nothing, so the size delta is the
    // whole size.
    rt.SetLayout(rt.AnchorMin(), rt.AnchorMin(), rt.Pivot(), Vector2{r.width, r.height});
}

Rect Image::FilledRect() const {
    Rect r = GetRectTransform().GetRect();
    if (MyType != ImageType::Filled) return r;
    // A width of 200 at fill amount 0.25 leaves the leftmost 50.
    if (MyFillMethod == FillMethod::Horizontal) return Rect(r.x, r.y, r.width * MyFillAmount, r.height);
    return Rect(r.x, r.y, r.width, r.height * MyFillAmount);
}

} // namespace Platform
