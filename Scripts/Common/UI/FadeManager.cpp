/*
 * Builds a one-pixel texture and sprite in the chosen colour and hands the sprite to the object's
 * image. Each later call replaces both.
 */
#include "Scripts/Common/UI/FadeManager.h"

#include "Platform/Core/Errors.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Image.h"

PLATFORM_REGISTER_COMPONENT(FadeManager) { type.Field("FadeColor", &FadeManager::FadeColor); }

void FadeManager::UpdateFadeSprite() {
    if (MyTexture2D) Platform::DestroyImmediate(MyTexture2D);
    if (MySprite) Platform::DestroyImmediate(MySprite);
    MyTexture2D = Platform::Texture2D::Create(1, 1);
    MyTexture2D->SetPixel(0, 0, FadeColor);
    MyTexture2D->Apply();
    MySprite = Platform::Sprite::Create(MyTexture2D, Platform::Rect(0, 0, 1, 1), Platform::Vector2{0.0f, 0.0f});
    auto* image = GetComponent<Platform::Image>();
    // Raised after the new pair is stored, so a later call still finds and destroys it.
    if (!image) throw Platform::MissingReferenceError(GetSceneObject().Path() + " has no image to paint");
    image->SetSprite(MySprite);
}
