/*
 * Reads materials from JSON files and makes them available to the resource system. Load asks
 * ResourceKinds, which relies on the loader that RegisterResourceKind puts there, so registration
 * has to come before the first load. A path that matches no file gives null, while a file that is
 * unreadable or malformed throws with its path in the message.
 */
#include "Platform/Render/Material.h"

#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "Platform/Core/Errors.h"
#include "Platform/Core/WholeFile.h"
#include "Platform/Services/ResourceKinds.h"
#include "Platform/Services/Resources.h"

namespace Platform {

namespace {

std::shared_ptr<Material> ReadFile(const std::filesystem::path& file) {
    const std::string where = file.string();
    const std::optional<std::string> text = WholeFile::Read(file);
    if (!text) throw IOError(where + ": cannot be read.");
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // check turns into a FormatError.
    const nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object())
        throw FormatError(where + ": a material file holds {\"name\": ..., \"color\": [r, g, b, a]}.");
    // The file's stem and white stand in for keys the file leaves out; an empty object is
    // therefore a valid material.
    auto material = Material::Create(file.stem().string(), Color::white());
    for (const auto& [key, value] : doc.items()) {
        if (key == "name") {
            if (!value.is_string()) throw FormatError(where + ": \"name\" is a text.");
            material->SetName(value.get<std::string>());
        } else if (key == "color") {
            const bool list = value.is_array() && value.size() >= 3 && value.size() <= 4;
            // Alpha starts at 1, so [1, 0, 0] gives an opaque red.
            Color c{0, 0, 0, 1};
            float* parts[] = {&c.r, &c.g, &c.b, &c.a};
            // The loop runs only for a list of 3 or 4 entries, which keeps the index within the
            // four parts; other shapes fall through to the error below.
            for (std::size_t i = 0; list && i < value.size(); ++i) {
                if (!value[i].is_number()) throw FormatError(where + ": \"color\" holds numbers only.");
                *parts[i] = value[i].get<float>();
            }
            if (!list) throw FormatError(where + ": \"color\" is [r, g, b] or [r, g, b, a].");
            material->SetColor(c);
        } else {
            throw FormatError(where + ": unknown key \"" + key + "\" (a material has \"name\" and \"color\").");
        }
    }
    return material;
}

} // namespace

// Explicit, not a static initialiser: a program that names no symbol of this
// file (a renderer's material is only ever read inline) would not link one in.
void Material::RegisterResourceKind() {
    ResourceKinds::Register<Material>("material", [](const std::string& path) -> std::shared_ptr<Material> {
        const auto file = Resources::FindFile(path, {".json"});
        return file ? ReadFile(*file) : nullptr;
    });
}

std::shared_ptr<Material> Material::Create(std::string name, Color color) {
    return std::make_shared<Material>(std::move(name), color);
}

std::shared_ptr<Material> Material::Load(const std::string& path) { return ResourceKinds::Load<Material>(path); }

const Material& Material::Default() {
    // Made on the first call and never deleted, so the reference stays valid even while other
    // statics are being destroyed at exit.
    static const Material* fallback = new Material("Default", Color{0.8f, 0.8f, 0.8f, 1.0f});
    return *fallback;
}

} // namespace Platform
