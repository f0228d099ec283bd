/*
 * Cuts sprites out of shared textures and makes picture files loadable by resource path. Load
 * reads a texture and hands its full area to Create, whose constructor checks everything before
 * the sprite counts as live. A sprite shares ownership of its texture until Destroy or its
 * destructor lets go, and whichever comes first lowers the live count, once.
 */
#include "Platform/UI/Sprite.h"

#include "Platform/Core/Errors.h"
#include "Platform/Services/ResourceKinds.h"
#include "Platform/Services/Resources.h"

namespace Platform {

namespace {

std::size_t& Live() {
    static std::size_t live = 0;
    return live;
}

} // namespace

Sprite::Sprite(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit)
    : MyTexture(std::move(texture)), MyRect(rect), MyPivot(pivot), MyPixelsPerUnit(pixelsPerUnit) {
    // Tested on the member, since the parameter has been moved from; it must come before the
    // reference below is taken.
    if (!MyTexture || MyTexture->IsDestroyed()) throw ArgumentError("A sprite needs a texture that is not destroyed");
    const Texture2D& t = *MyTexture;
    // Edges may touch the texture's border: in a 64 wide texture, x 32 with width 32 passes and
    // width 33 throws.
    if (rect.x < 0 || rect.y < 0 || !(rect.width > 0) || !(rect.height > 0) ||
        rect.xMax() > static_cast<float>(t.Width()) || rect.yMax() > static_cast<float>(t.Height()))
        throw ArgumentError("A sprite's rectangle must lie inside its texture of " + std::to_string(t.Width()) + " x " +
                            std::to_string(t.Height()));
    if (!(pixelsPerUnit > 0)) throw ArgumentError("A sprite needs pixels per unit above 0");
    MyName = t.Name();
    // Counted last, because a constructor that throws gets no destructor call to take the count
    // back.
    ++Live();
}

Sprite::~Sprite() {
    if (!MyDestroyed) --Live();
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& file) {
    std::shared_ptr<Texture2D> texture = Texture2D::Load(file);
    // Measured before the texture pointer is moved into Create.
    Rect whole(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    return Create(std::move(texture), whole, Vector2{0.5f, 0.5f});
}

void Sprite::Destroy() {
    if (MyDestroyed) return;
    MyDestroyed = true;
    MyTexture.reset();
    --Live();
}

std::size_t Sprite::LiveCount() { return Live(); }

void DestroyImmediate(const std::shared_ptr<Texture2D>& texture) {
    if (texture) texture->Destroy();
}

void DestroyImmediate(const std::shared_ptr<Sprite>& sprite) {
    if (sprite) sprite->Destroy();
}

namespace {

// Pictures of the resource folder, for scene fields and Resources::Load.
const std::initializer_list<std::string_view> PictureExtensions = {".png", ".jpg", ".jpeg", ".bmp", ".tga"};

} // namespace

// Explicit, not a static initialiser: the engine's start calls it, so every
// program that starts the engine can load pictures by path.
void Sprite::RegisterResourceKinds() {
    ResourceKinds::Register<Texture2D>("texture", [](const std::string& path) -> std::shared_ptr<Texture2D> {
        // A path with no matching picture gives null instead of an exception; errors from loading
        // a file that was found still pass through.
        auto file = Resources::FindFile(path, PictureExtensions);
        return file ? Texture2D::Load(file->string()) : nullptr;
    });
    ResourceKinds::Register<Sprite>("sprite", [](const std::string& path) -> std::shared_ptr<Sprite> {
        auto file = Resources::FindFile(path, PictureExtensions);
        return file ? Sprite::Load(file->string()) : nullptr;
    });
}

} // namespace Platform
