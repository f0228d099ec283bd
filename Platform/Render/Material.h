#pragma once

#include <memory>
#include <string>

#include "Platform/Core/Math.h"

namespace Platform {

// How a mesh's surface looks: a name and a colour. A material is shared: the
// resource Materials/NAME (a file Assets/Resources/Materials/NAME.json) is one
// object for every renderer and scene field that names it, so changing its
// colour changes them all, and giving a renderer another material is how it
// is recoloured.
//
// The file:  { "name": "Red", "color": [0.9, 0.2, 0.2, 1] }
// "name" defaults to the file's name and "color" (r, g, b and an optional a,
// each from 0 to 1) to white; any other key, or a value of the wrong kind, is
// a FormatError naming the file.
class Material {
public:
    Material(std::string name, Color color) : MyName(std::move(name)), MyColor(color) {}

    static std::shared_ptr<Material> Create(std::string name, Color color);
    // Makes Materials/NAME loadable by Resources::Load and scene fields; the
    // engine's start does it.
    static void RegisterResourceKind();
    // The resource at a path such as "Materials/Red"; none when there is none.
    static std::shared_ptr<Material> Load(const std::string& path);
    // What a renderer without a material shows: light grey.
    static const Material& Default();

    const std::string& Name() const { return MyName; }
    void SetName(std::string name) { MyName = std::move(name); }
    Color GetColor() const { return MyColor; }
    void SetColor(Color color) { MyColor = color; }

private:
    std::string MyName;
    Color MyColor;
};

} // namespace Platform
