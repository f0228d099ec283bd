/*
 * Stores a picture as two pixel buffers: one that GetPixel and SetPixel work on, and one that
 * Apply refreshes from it. The version number rises with each Apply and once on Destroy, so a
 * change can be noticed by comparing it. Destroy frees the pixels while shared pointers may still
 * hold the object, after which pixel access and Apply throw.
 */
#include "Platform/UI/Texture2D.h"

#include "Platform/Core/Errors.h"
#include "Platform/UI/PictureDecoder.h"

namespace Platform {

namespace {

std::size_t& Live() {
    static std::size_t live = 0;
    return live;
}

} // namespace

Texture2D::Texture2D(int width, int height) : MyWidth(width), MyHeight(height) {
    if (width < 1 || height < 1)
        throw ArgumentError("A texture needs a size of at least 1 x 1, not " + std::to_string(width) + " x " +
                            std::to_string(height));
    MyPixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Color32(0, 0, 0, 0));
    MyApplied = MyPixels;
    // Reached only when the size is valid and both buffers exist, so a failed construction is
    // never counted.
    ++Live();
}

Texture2D::~Texture2D() {
    if (!MyDestroyed) --Live();
}

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height) {
    return std::make_shared<Texture2D>(width, height);
}

std::shared_ptr<Texture2D> Texture2D::Load(const std::string& file) {
    PictureDecoder::Picture picture = PictureDecoder::Current().Decode(file);
    std::shared_ptr<Texture2D> texture = Create(picture.width, picture.height);
    // The index arithmetic trusts width times height, so a decoder result of another length must
    // not replace the buffer.
    if (picture.pixels.size() != texture->MyPixels.size())
        throw Error("The picture decoder gave " + std::to_string(picture.pixels.size()) + " pixels for the " +
                    std::to_string(picture.width) + " x " + std::to_string(picture.height) + " picture " + file);
    texture->MyPixels = std::move(picture.pixels);
    texture->MyApplied = texture->MyPixels;
    std::size_t slash = file.find_last_of('/');
    std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    // Only the last extension goes: "art/star.big.png" is named "star.big".
    std::size_t dot = name.find_last_of('.');
    texture->MyName = dot == std::string::npos ? name : name.substr(0, dot);
    return texture;
}

void Texture2D::Check(int x, int y) const {
    // Asked first, because Destroy sets the size to 0 and every pixel would otherwise be reported
    // as out of range.
    if (MyDestroyed) throw MissingReferenceError("The texture " + MyName + " has been destroyed");
    if (x < 0 || y < 0 || x >= MyWidth || y >= MyHeight)
        throw OutOfRangeError("Pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                              ") is outside the texture of " + std::to_string(MyWidth) + " x " +
                              std::to_string(MyHeight));
}

Color Texture2D::GetPixel(int x, int y) const {
    Check(x, y);
    // Rows follow one another: in a texture 4 wide, pixel (1, 2) is at 2 * 4 + 1 = 9. Widening
    // before multiplying keeps large sizes from overflowing int.
    return MyPixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(MyWidth) + static_cast<std::size_t>(x)]
        .ToColor();
}

void Texture2D::SetPixel(int x, int y, Color color) {
    Check(x, y);
    MyPixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(MyWidth) + static_cast<std::size_t>(x)] =
        Color32::From(color);
}

void Texture2D::Apply() {
    if (MyDestroyed) throw MissingReferenceError("The texture " + MyName + " has been destroyed");
    MyApplied = MyPixels;
    ++MyVersion;
}

void Texture2D::Destroy() {
    if (MyDestroyed) return;
    MyDestroyed = true;
    MyWidth = MyHeight = 0;
    // Swapping with an empty temporary releases the memory; clear() would leave the capacity
    // allocated.
    std::vector<Color32>().swap(MyPixels);
    std::vector<Color32>().swap(MyApplied);
    ++MyVersion;
    --Live();
}

std::size_t Texture2D::LiveCount() { return Live(); }

} // namespace Platform
