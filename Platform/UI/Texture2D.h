#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Core/Math.h"

namespace Platform {

// A picture in memory: pixels in rows from the bottom row up. Textures are
// engine objects outside any scene, held by shared pointers (scene fields,
// resources, sprites). Destroying one frees its pixels at once; whoever still
// holds it then sees a destroyed texture of no size.
class Texture2D {
public:
    // A texture made at run time; every pixel starts transparent black.
    // ArgumentError for a size below 1 x 1.
    static std::shared_ptr<Texture2D> Create(int width, int height);
    // A picture file (PNG, JPEG, ...). IOError naming the file when it cannot be read.
    static std::shared_ptr<Texture2D> Load(const std::string& file);

    Texture2D(int width, int height);
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    int Width() const { return MyWidth; }
    int Height() const { return MyHeight; }
    const std::string& Name() const { return MyName; }
    void SetName(std::string name) { MyName = std::move(name); }

    // OutOfRangeError outside the texture; MissingReferenceError once destroyed.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    // Makes the pixel changes visible to drawing.
    void Apply();
    std::uint64_t Version() const { return MyVersion; }
    // The applied pixels, bottom row first.
    const std::vector<Color32>& Pixels() const { return MyApplied; }

    void Destroy();
    bool IsDestroyed() const { return MyDestroyed; }

    // Textures made and not destroyed, in the whole process.
    static std::size_t LiveCount();

private:
    void Check(int x, int y) const;
    int MyWidth;
    int MyHeight;
    std::string MyName;
    std::vector<Color32> MyPixels;
    std::vector<Color32> MyApplied;
    std::uint64_t MyVersion = 0;
    bool MyDestroyed = false;
};

} // namespace Platform
