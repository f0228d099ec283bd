#pragma once

#include <memory>

#include "Platform/UI/Graphic.h"
#include "Platform/UI/Sprite.h"

namespace Platform {

// A sprite drawn over the object's rectangle, tinted by the colour. A filled
// image shows only the part given by its fill amount, grown from the fill
// origin (bottom or left) along the fill method's axis.
class Image : public Graphic {
    PLATFORM_COMPONENT(Image, Graphic)
public:
    enum class ImageType { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical };

    // None when none is set or the one set has been destroyed.
    std::shared_ptr<Sprite> GetSprite() const { return MySprite && !MySprite->IsDestroyed() ? MySprite : nullptr; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { MySprite = std::move(sprite); }

    ImageType GetImageType() const { return MyType; }
    void SetImageType(ImageType type) { MyType = type; }
    FillMethod GetFillMethod() const { return MyFillMethod; }
    void SetFillMethod(FillMethod method) { MyFillMethod = method; }
    float FillAmount() const { return MyFillAmount; }
    void SetFillAmount(float amount) { MyFillAmount = Mathf::Clamp01(amount); }

    // The rectangle takes the sprite's size in pixels, anchored at one point.
    // Nothing happens without a sprite.
    void SetNativeSize();

    // The part of the local rectangle that is drawn.
    Rect FilledRect() const;

private:
    std::shared_ptr<Sprite> MySprite;
    ImageType MyType = ImageType::Simple;
    FillMethod MyFillMethod = FillMethod::Horizontal;
    float MyFillAmount = 1.0f;
};

PLATFORM_ENUM_NAMES(Image::ImageType, {{"Simple", Image::ImageType::Simple}, {"Filled", Image::ImageType::Filled}})
PLATFORM_ENUM_NAMES(Image::FillMethod,
                    {{"Horizontal", Image::FillMethod::Horizontal}, {"Vertical", Image::FillMethod::Vertical}})

} // namespace Platform
