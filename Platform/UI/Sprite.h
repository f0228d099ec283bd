#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "Platform/Core/Math.h"
#include "Platform/UI/Texture2D.h"

namespace Platform {

// A picture cut from a texture: a rectangle of its pixels and a pivot (a
// fraction of that rectangle). Held by shared pointers like textures; an
// image showing a destroyed sprite shows none.
class Sprite {
public:
    // ArgumentError when the rectangle leaves the texture or the texture is
    // none or destroyed.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                          float pixelsPerUnit = 100.0f);
    // The whole picture file, pivot in the centre, named after the file.
    static std::shared_ptr<Sprite> Load(const std::string& file);
    // Makes pictures of the resource folder loadable by path as sprites and
    // textures (scene fields, Resources::Load); the engine's start does it.
    static void RegisterResourceKinds();

    Sprite(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit);
    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    const std::shared_ptr<Texture2D>& Texture() const { return MyTexture; }
    Rect GetRect() const { return MyRect; }
    Vector2 Pivot() const { return MyPivot; }
    float PixelsPerUnit() const { return MyPixelsPerUnit; }
    const std::string& Name() const { return MyName; }
    void SetName(std::string name) { MyName = std::move(name); }

    // Lets go of the texture at once (the texture itself is not destroyed).
    void Destroy();
    bool IsDestroyed() const { return MyDestroyed; }

    static std::size_t LiveCount();

private:
    std::shared_ptr<Texture2D> MyTexture;
    Rect MyRect;
    Vector2 MyPivot;
    float MyPixelsPerUnit;
    std::string MyName;
    bool MyDestroyed = false;
};

// Destroys now, when there is one: what a scene's code calls on a picture it made.
void DestroyImmediate(const std::shared_ptr<Texture2D>& texture);
void DestroyImmediate(const std::shared_ptr<Sprite>& sprite);

} // namespace Platform
