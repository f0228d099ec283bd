/*
 * Checks the way from a picture file to what an Image shows. Resources::Load finds the file under
 * the Resources folder and has the installed PictureDecoder read it into a Texture2D, on which a
 * Sprite marks a rectangle. The decoder is shared state, so a test that swaps it must do so before
 * loading. The tests also cover textures built in code, what remains usable after a picture is
 * destroyed, and how an Image takes its size and fill from its sprite.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Platform/Core/Errors.h"
#include "Platform/Services/Resources.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/PictureDecoder.h"
#include "Platform/UI/Sprite.h"
#include "Platform/UI/Texture2D.h"
#include "platform/UI/UIKit.h"

using namespace Platform;

namespace {

class Pictures : public TestScene::SceneTest {
protected:
    // A 3 x 2 picture: red top-left pixel, the rest blue.
    void WritePicture(const std::string& relative) {
        // IMG_SavePNG does not create missing folders, so the file is first written empty through
        // the fixture and then overwritten with the picture.
        assets.Write(relative, "");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ABGR8888);
        ASSERT_NE(s, nullptr);
        auto* px = static_cast<std::uint8_t*>(s->pixels);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) {
                // Rows are found through the surface's pitch, because SDL may make a row longer
                // than its pixels need.
                std::uint8_t* p = px + y * s->pitch + 4 * x;
                bool red = x == 0 && y == 0;
                p[0] = red ? 255 : 0;
                p[1] = 0;
                p[2] = red ? 0 : 255;
                p[3] = 255;
            }
        ASSERT_EQ(IMG_SavePNG(s, (assets.Root() + "/" + relative).c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
    }
};

TEST_F(Pictures, PictureFilesLoadBottomRowFirstThroughResources) {
    WritePicture("Resources/Shop/Hats/cap.png");
    auto texture = Resources::Load<Texture2D>("Shop/Hats/cap");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->Height(), 2);
    EXPECT_EQ(texture->Name(), "cap");
    EXPECT_EQ(texture->GetPixel(0, 1), Color(1, 0, 0, 1)) << "the file's top row is the last row";
    EXPECT_EQ(texture->GetPixel(0, 0), Color(0, 0, 1, 1));
    auto sprite = Resources::Load<Sprite>("Shop/Hats/cap");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->GetRect(), Rect(0, 0, 3, 2));
    // Three failures stay apart: a missing picture gives null, a path that leaves the Resources
    // folder is an ArgumentError, and a file that exists but cannot be decoded is an IOError.
    EXPECT_EQ(Resources::Load<Sprite>("Shop/Hats/none"), nullptr);
    EXPECT_THROW(Resources::Load<Sprite>("../outside"), ArgumentError);

    assets.Write("Resources/Broken.png", "not a picture");
    EXPECT_THROW(Resources::Load<Texture2D>("Broken"), IOError);
}

TEST_F(Pictures, OnePixelTextureOfOneColourAndItsSprite) {
    // The counts are taken first and compared as differences, so other live textures and sprites
    // do not matter.
    std::size_t textures = Texture2D::LiveCount(), sprites = Sprite::LiveCount();
    auto texture = Texture2D::Create(1, 1);
    texture->SetPixel(0, 0, Color(0.2f, 0.4f, 0.6f, 0.5f));
    // SetPixel changes only a pending copy, and Pixels shows the change after Apply.
    EXPECT_EQ(texture->Pixels()[0], Color32(0, 0, 0, 0)) << "not applied yet";
    texture->Apply();
    EXPECT_EQ(texture->Pixels()[0], Color32::From(Color(0.2f, 0.4f, 0.6f, 0.5f)));
    auto sprite = Sprite::Create(texture, Rect(0, 0, 1, 1), Vector2{0, 0});
    EXPECT_EQ(Texture2D::LiveCount(), textures + 1);
    EXPECT_EQ(Sprite::LiveCount(), sprites + 1);

    EXPECT_THROW(texture->GetPixel(1, 0), OutOfRangeError);
    // The rectangle is 2 wide on a texture 1 wide, and a sprite may not reach beyond its texture.
    EXPECT_THROW(Sprite::Create(texture, Rect(0, 0, 2, 1), Vector2{}), ArgumentError);
    EXPECT_THROW(Texture2D::Create(0, 1), ArgumentError);

    SceneObject& canvas = UIKit::MakeCanvas();
    auto& image = UIKit::MakeBox(canvas, "Fade", {10, 10}).AddComponent<Image>();
    image.SetSprite(sprite);
    // The image still refers to the sprite when it is destroyed, and must then report null instead
    // of handing out a dead object.
    DestroyImmediate(sprite);
    DestroyImmediate(texture);
    EXPECT_EQ(image.GetSprite(), nullptr) << "a destroyed picture reads as none";
    EXPECT_TRUE(texture->IsDestroyed());
    EXPECT_EQ(Texture2D::LiveCount(), textures);
    EXPECT_EQ(Sprite::LiveCount(), sprites);
    // The handle itself stays valid, so IsDestroyed can still be asked, but writing pixels or
    // making a new sprite from the texture must throw.
    EXPECT_THROW(texture->SetPixel(0, 0, Color()), MissingReferenceError);
    EXPECT_THROW(Sprite::Create(texture, Rect(0, 0, 1, 1), Vector2{}), ArgumentError);
}

// Every file is a 2 x 1 picture: a grey pixel left of a white one.
class TwoPixelDecoder : public PictureDecoder {
public:
    // Records the path and ignores the file's content, so a test can see what was asked for and
    // still know the pixels.
    Picture Decode(const std::string& file) override {
        files.push_back(file);
        return {2, 1, {Color32(128, 128, 128, 255), Color32(255, 255, 255, 255)}};
    }
    std::vector<std::string> files;
};

TEST_F(Pictures, PicturesComeFromWhateverDecoderIsInstalled) {
    assets.Write("Resources/Icons/Grey.png", "any bytes");
    auto decoder = std::make_unique<TwoPixelDecoder>();
    // Install takes ownership of the decoder, so this reference is kept to read the recorded
    // paths. Its last use comes before another Install replaces the decoder.
    TwoPixelDecoder& seen = *decoder;
    PictureDecoder::Install(std::move(decoder));
    auto sprite = Resources::Load<Sprite>("Icons/Grey");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->GetRect(), Rect(0, 0, 2, 1));
    EXPECT_EQ(sprite->Texture()->Name(), "Grey");
    EXPECT_EQ(sprite->Texture()->GetPixel(1, 0), Color(1, 1, 1, 1));
    // One entry means the file was decoded once, and the name without an extension was turned into
    // the full path of the .png file.
    EXPECT_EQ(seen.files, (std::vector<std::string>{assets.Root() + "/Resources/Icons/Grey.png"}));

    PictureDecoder::Install(nullptr);
    // The picture was loaded as a sprite before, yet asking for its texture now still needs a
    // decoder.
    EXPECT_THAT([] { Resources::Load<Texture2D>("Icons/Grey"); },
                ::testing::ThrowsMessage<Error>(::testing::HasSubstr("No picture decoder")));
}

TEST_F(Pictures, NativeSizeAndVerticalFill) {
    WritePicture("Resources/Bar.png");
    SceneObject& canvas = UIKit::MakeCanvas();
    SceneObject& o = UIKit::MakeRect(canvas, "Bar", {0.2f, 0.2f}, {0.8f, 0.4f}, {0, 0});
    auto& image = o.AddComponent<Image>();
    image.SetNativeSize(); // no sprite: nothing
    // The anchors span 0.6 of the canvas's 1080, which is 648, and the call without a sprite
    // leaves that alone.
    EXPECT_FLOAT_EQ(UIKit::RectOf(o).GetRect().width, 648);
    image.SetSprite(Resources::Load<Sprite>("Bar"));
    image.SetNativeSize();
    EXPECT_EQ(UIKit::RectOf(o).GetRect().size(), (Vector2{3, 2}));
    // The upper anchor is pulled onto the lower one. Otherwise the 3 by 2 size would be added to
    // the stretched area instead of being the whole size.
    EXPECT_EQ(UIKit::RectOf(o).AnchorMax(), (Vector2{0.2f, 0.2f}));

    UIKit::RectOf(o).SetSizeDelta({100, 200});
    image.SetImageType(Image::ImageType::Filled);
    image.SetFillMethod(Image::FillMethod::Vertical);
    image.SetFillAmount(0.25f);
    // The box runs from y -100 to 100, and a quarter of its 200 fills the lowest 50.
    EXPECT_EQ(image.FilledRect(), Rect(-50, -100, 100, 50));
    // Amounts above 1 are clamped when read back, not rejected.
    image.SetFillAmount(7);
    EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f);
}

} // namespace
