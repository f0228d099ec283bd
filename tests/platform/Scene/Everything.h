#pragma once

// Components for the scene-file tests: one with a field of every kind, a
// loader of scenes, a Transform kind and an abstract class.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Scene/SceneManager.h"
#include "Platform/Scene/SceneObject.h"
#include "platform/Scene/Probe.h"

namespace Fixtures {

enum class Mood { Calm, Angry, Sleepy };
PLATFORM_ENUM_NAMES(Mood, {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}, {"Sleepy", Mood::Sleepy}})

struct Item {
    std::string Id;
    int Price = 0;
    Platform::Ref<Platform::SceneObject> Icon;
};
PLATFORM_ROW_FIELDS(Item) {
    row.Field("Id", &Item::Id);
    row.Field("Price", &Item::Price);
    row.Field("Icon", &Item::Icon);
}

// A resource kind of the tests: its loader reads the text of a ".pic" file.
struct Picture {
    std::string path, content;
};
void RegisterPictures();

class Everything : public Platform::Component {
    PLATFORM_COMPONENT(Everything, Platform::Component)
public:
    int Count = 7;
    float Speed = 1.5f;
    double Precise = 0;
    std::uint8_t Small = 0;
    long long Big = 0;
    bool Flag = false;
    std::string Title = "default";
    Mood Feeling = Mood::Calm;
    Platform::Vector2 Size;
    Platform::Vector3 Offset;
    Platform::Vector2Int Cell;
    Platform::Color Tint = Platform::Color::white();
    Platform::Color32 Shade{1, 2, 3, 4};
    std::vector<float> Weights;
    std::array<int, 3> Triple{};
    std::vector<std::string> Names;
    std::vector<Mood> Moods;
    std::vector<Item> Items;
    std::vector<Platform::Vector3> Path;
    Platform::Ref<Platform::SceneObject> Target;
    Platform::Ref<Probe> Other;
    std::vector<Platform::Ref<Platform::SceneObject>> Targets;
    Platform::Template Spawn;
    std::shared_ptr<Picture> Icon;
    Platform::Binding OnTap;
    Platform::MethodBinding<float> OnValue;

    std::vector<std::string> calls;
    void Tap() { calls.push_back(GetSceneObject().Name() + ".Tap"); }
    void Value(float v) { calls.push_back(GetSceneObject().Name() + ".Value " + std::to_string(v)); }
    void Explode() { throw Platform::FormatError("tap went wrong"); }
};

// Loads the scene named by its field, additively, when it is created.
class AdditiveLoader : public Platform::Component {
    PLATFORM_COMPONENT(AdditiveLoader, Platform::Component)
public:
    std::string Scene;
    bool Single = false;
    bool sawLevelAtFirstFrame = false;
    void OnCreate() override;
    void OnFirstFrame() override;
};

class PanelTransform : public Platform::Transform {
    PLATFORM_COMPONENT(PanelTransform, Platform::Transform)
public:
    float Width = 0;
};

class AbstractThing : public Platform::Component {
    PLATFORM_ABSTRACT_COMPONENT(AbstractThing, Platform::Component)
};

} // namespace Fixtures
