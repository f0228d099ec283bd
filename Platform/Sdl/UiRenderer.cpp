/*
 * Walks the canvases' graphics in draw order and hands them to a shared batch as quads. For a
 * graphic that shows, Draw first sets the clip, then finds the tint, then calls DrawImage or
 * DrawText, which fetch textures from the two caches and place corners with ToTarget. Layout has y
 * upwards and the target downwards, so MyScreenHeight, set at the start of Draw, is needed by both
 * ToTarget and ClipTo.
 */
#include "Platform/Sdl/UiRenderer.h"

#include <SDL.h>

#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Scene/SceneObject.h"
#include "Platform/Sdl/TextTextures.h"
#include "Platform/Sdl/TextureCache.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"

namespace Platform::Sdl {

namespace {

Color Multiply(Color a, Color b) { return Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a); }

// A graphic without a button is multiplied by white, which leaves its colour as it is.
Color TintOf(const Graphic& graphic) {
    const Button* button = graphic.GetSceneObject().GetComponent<Button>();
    return button ? button->Tint() : Color::white();
}

} // namespace

UiRenderer::UiRenderer(SDL_Renderer* renderer, TextureCache& textures, TextTextures& texts)
    : MyRenderer(renderer), MyTextures(textures), MyTexts(texts), MyBatch(renderer) {}

void UiRenderer::ClipTo(const std::optional<Rect>& clip) {
    if (clip == MyClip) return;
    // Quads already batched belong to the old clip, so they must reach the renderer before it
    // changes.
    MyBatch.Flush();
    MyClip = clip;
    if (!clip) {
        SDL_RenderSetClipRect(MyRenderer, nullptr);
        return;
    }
    // Whole target pixels, y down; a pixel counts when its middle is inside.
    const int x0 = static_cast<int>(std::lround(clip->xMin())), x1 = static_cast<int>(std::lround(clip->xMax()));
    // On a screen 600 high, a clip with y from 100 to 250.4 gives y0 = 350 and y1 = 500. Edges are
    // rounded, not sizes, so clips that share an edge meet without a gap.
    const int y0 = static_cast<int>(std::lround(MyScreenHeight - clip->yMax()));
    const int y1 = static_cast<int>(std::lround(MyScreenHeight - clip->yMin()));
    const SDL_Rect area{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(MyRenderer, &area);
}

Vector2 UiRenderer::ToTarget(const Graphic& graphic, Vector2 local) const {
    const Vector3 world = graphic.GetTransform().TransformPoint(Vector3(local.x, local.y, 0.0f));
    return Vector2{world.x, MyScreenHeight - world.y};
}

void UiRenderer::Draw(Vector2Int screen) {
    MyScreenHeight = static_cast<float>(screen.y);
    for (Graphic* graphic : Canvas::GraphicsInDrawOrder()) {
        // A graphic needs a rectangle to be drawn in.
        if (!dynamic_cast<const RectTransform*>(&graphic->GetTransform())) continue;
        const std::optional<Rect> clip = graphic->ScreenClipRect();
        // Written as a negated comparison so that a NaN size is skipped as well.
        if (clip && (!(clip->width > 0) || !(clip->height > 0))) continue; // masked away
        ClipTo(clip);
        const Color tint = TintOf(*graphic);
        if (const auto* image = dynamic_cast<const Image*>(graphic))
            DrawImage(*image, tint);
        else if (const auto* text = dynamic_cast<const Text*>(graphic))
            DrawText(*text, tint);
    }
    // Leaves the renderer unclipped for whatever draws next, and MyClip in step with it.
    ClipTo(std::nullopt);
    MyBatch.Flush();
}

void UiRenderer::DrawImage(const Image& image, Color tint) {
    const Rect full = image.GetRectTransform().GetRect();
    const Rect shown = image.FilledRect();
    if (!(shown.width > 0) || !(shown.height > 0)) return;
    TextureCache::Copy texture;
    std::array<Vector2, 4> uv = GeometryBatch::WholeTexture;
    if (const std::shared_ptr<Sprite> sprite = image.GetSprite()) {
        const std::shared_ptr<Texture2D>& source = sprite->Texture();
        texture = MyTextures.Get(source);
        // An image without a sprite goes on with no texture and draws its plain colour; one whose
        // sprite has no copy draws nothing.
        if (!texture.texture) return;
        // The filled part of the rectangle shows the same part of the sprite.
        uv = TextureCache::SpriteCoordinates(*sprite, Vector2{shown.width / full.width, shown.height / full.height});
    }
    const std::array<Vector2, 4> corners{
        ToTarget(image, Vector2{shown.xMin(), shown.yMin()}), ToTarget(image, Vector2{shown.xMin(), shown.yMax()}),
        ToTarget(image, Vector2{shown.xMax(), shown.yMax()}), ToTarget(image, Vector2{shown.xMax(), shown.yMin()})};
    MyBatch.Quad(texture.texture, texture.opaque, corners, uv, Multiply(image.GetColor(), tint));
}

void UiRenderer::DrawText(const Text& text, Color tint) {
    const int pixelSize = Font::PixelSize(text.FontSize());
    // TtfTextMeasurer::Face throws for a size below 1, so a label of size 0 stops here.
    if (text.GetText().empty() || pixelSize == 0) return;
    const Color color = Multiply(text.GetColor(), tint);
    const Rect area = text.GetRectTransform().GetRect();
    const float top = text.TextBounds().yMax();
    const float lineHeight = Font::LineHeight(text.FontSize());
    // An alignment value of 4 gives 1, the centre column.
    const int column = static_cast<int>(text.Alignment()) % 3; // left, centre, right
    // The label's own lines, so that a wrapped text is drawn where it was measured.
    const std::vector<std::string>& lines = text.Lines();
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const TextTextures::Line line = MyTexts.Get(lines[index], pixelSize);
        // Skipping keeps the index running, so a blank line still takes up its height.
        if (!line.texture) continue;
        const auto w = static_cast<float>(line.width);
        const auto h = static_cast<float>(line.height);
        const float x = column == 0 ? area.xMin() : (column == 1 ? area.center().x - w * 0.5f : area.xMax() - w);
        const float lineTop = top - static_cast<float>(index) * lineHeight;
        std::array<Vector2, 4> corners{ToTarget(text, Vector2{x, lineTop - h}), ToTarget(text, Vector2{x, lineTop}),
                                       ToTarget(text, Vector2{x + w, lineTop}),
                                       ToTarget(text, Vector2{x + w, lineTop - h})};
        // Glyphs drawn at their own size land on whole pixels, or they blur.
        const Vector2 offset{std::round(corners[1].x) - corners[1].x, std::round(corners[1].y) - corners[1].y};
        // One shift for all four corners keeps the quad's size: a top-left at (10.3, 20.6) moves
        // the whole line by (-0.3, 0.4).
        for (Vector2& c : corners) c += offset;
        MyBatch.Quad(line.texture, false, corners, GeometryBatch::WholeTexture, color);
    }
}

} // namespace Platform::Sdl
