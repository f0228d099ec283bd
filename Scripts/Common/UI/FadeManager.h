#pragma once

#include <memory>

#include "Platform/Core/Math.h"
#include "Platform/Scene/Component.h"
#include "Platform/UI/Sprite.h"
#include "Platform/UI/Texture2D.h"

// Gives the image on its own object a one-pixel picture of FadeColor, so that
// the image covers its rectangle in that colour.
class FadeManager : public Platform::Component {
    PLATFORM_COMPONENT(FadeManager, Platform::Component)
public:
    Platform::Color FadeColor{0.0f, 0.0f, 0.0f, 1.0f};

    void OnFirstFrame() override { UpdateFadeSprite(); }
    void OnFrame() override {}
    // In the editor, after a field changed.
    void OnEditorChange() { UpdateFadeSprite(); }

    // Destroys the old texture and picture at once and makes new ones.
    void UpdateFadeSprite();

private:
    std::shared_ptr<Platform::Texture2D> MyTexture2D;
    std::shared_ptr<Platform::Sprite> MySprite;
};
