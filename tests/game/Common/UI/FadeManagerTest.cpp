/*
 * Checks that a fade paints its image on the first frame with a one-pixel sprite of its colour,
 * and that a later change of colour destroys the old sprite and texture before leaving one new
 * pair. A fade without an image beside it must count one engine error on that frame.
 */
#include <gtest/gtest.h>

#include "Platform/Headless/Headless.h"
#include "Platform/Scene/Engine.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Sprite.h"
#include "Scripts/Common/UI/FadeManager.h"
#include "game/Common/UI/UiTestScene.h"

using namespace Platform;

namespace {

class FadeManagerTest : public UiTestScene::Fixture {};

TEST_F(FadeManagerTest, PaintsItsImageWithAOnePixelPictureAndReplacesItWhole) {
    SceneObject& o = SceneObject::Create("Fade", nullptr, true);
    auto& image = o.AddComponent<Image>();
    auto& fade = o.AddComponent<FadeManager>();
    fade.FadeColor = Color(1, 0, 0, 0.5f);
    EXPECT_EQ(image.GetSprite(), nullptr) << "painted at the first frame";
    // Counted before the first paint, so that the totals after two paints can show whether the
    // first pair was released.
    const std::size_t textures = Texture2D::LiveCount(), sprites = Sprite::LiveCount();
    Headless::Step();
    // Held here so that the sprite can still be asked whether it was destroyed after the image has
    // let go of it.
    std::shared_ptr<Sprite> first = image.GetSprite();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetRect(), Rect(0, 0, 1, 1));
    EXPECT_EQ(first->Pivot(), (Vector2{0, 0}));
    EXPECT_EQ(first->Texture()->Pixels().at(0), Color32::From(Color(1, 0, 0, 0.5f)));
    std::shared_ptr<Texture2D> firstTexture = first->Texture();

    fade.FadeColor = Color(0, 0, 1, 1);
    fade.OnEditorChange();
    EXPECT_TRUE(first->IsDestroyed());
    EXPECT_TRUE(firstTexture->IsDestroyed());
    EXPECT_EQ(image.GetSprite()->Texture()->GetPixel(0, 0), Color(0, 0, 1, 1));
    // Two paints add only one texture; plus two would mean that the first was left behind.
    EXPECT_EQ(Texture2D::LiveCount(), textures + 1);
    EXPECT_EQ(Sprite::LiveCount(), sprites + 1);
}

TEST_F(FadeManagerTest, WithoutAnImageTheFirstFrameFails) {
    SceneObject::Create("Fade", nullptr, true).AddComponent<FadeManager>();
    Engine::ResetErrorCount();
    Headless::Step();
    EXPECT_EQ(Engine::ErrorCount(), 1u);
}

} // namespace
