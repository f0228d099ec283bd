#pragma once

#include <memory>

#include "Platform/Render/WorldGraphic.h"
#include "Platform/UI/Sprite.h"

namespace Platform {

// A picture in the world (a colour-wheel disc), a sprite stretched over a
// rectangle of Size world units centred on its object.
class WorldPicture : public WorldGraphic {
    PLATFORM_COMPONENT(WorldPicture, WorldGraphic)
public:
    // None when none is set or the one set has been destroyed; without one
    // the rectangle is drawn plain in the colour.
    std::shared_ptr<Sprite> GetSprite() const { return MySprite && !MySprite->IsDestroyed() ? MySprite : nullptr; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { MySprite = std::move(sprite); }
    void SetSize(Vector2 size) { MySize = size; }

    Vector2 Size() const override { return MySize; }

private:
    std::shared_ptr<Sprite> MySprite;
    Vector2 MySize = Vector2::one();
};

} // namespace Platform
