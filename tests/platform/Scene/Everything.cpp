/*
 * Implements and registers the components that the scene-file tests load. The registrations
 * connect the names used in a scene file to members of the C++ classes, and RegisterPictures adds
 * a loader for a test resource kind. AdditiveLoader starts a scene load from inside its own
 * creation and then notes whether the result was there by its first frame.
 */
#include "platform/Scene/Everything.h"

#include "Platform/Services/Resources.h"

namespace Fixtures {

// The path comes without an extension, and the loader adds .pic itself. The Picture keeps the path
// as it was given, so a test can see what was asked for.
void RegisterPictures() {
    Platform::ResourceKinds::Register<Picture>("picture", [](const std::string& path) -> std::shared_ptr<Picture> {
        auto file = Platform::Resources::FindFile(path, {".pic"});
        // A missing file is answered with null instead of an exception, which leaves it to the
        // caller how to report it.
        if (!file) return nullptr;
        auto bytes = Platform::Resources::LoadBytes(path + ".pic");
        return std::make_shared<Picture>(Picture{path, std::string(bytes->begin(), bytes->end())});
    });
}

void AdditiveLoader::OnCreate() {
    ProbeLog::Add("loader.create");
    Platform::SceneManager::LoadScene(Scene,
                                      Single ? Platform::LoadSceneMode::Single : Platform::LoadSceneMode::Additive);
}

// The answer is stored, because by the time a test looks, the scene may have changed again.
void AdditiveLoader::OnFirstFrame() { sawLevelAtFirstFrame = Platform::SceneObject::Find("LevelThing") != nullptr; }

} // namespace Fixtures

using namespace Fixtures;

// These strings are the keys a scene file must use; renaming a member does not change them. The
// calls list is left out, so it can be read by a test but not set from a file.
PLATFORM_REGISTER_COMPONENT(Everything) {
    type.Field("Count", &Everything::Count);
    type.Field("Speed", &Everything::Speed);
    type.Field("Precise", &Everything::Precise);
    type.Field("Small", &Everything::Small);
    type.Field("Big", &Everything::Big);
    type.Field("Flag", &Everything::Flag);
    type.Field("Title", &Everything::Title);
    type.Field("Feeling", &Everything::Feeling);
    type.Field("Size", &Everything::Size);
    type.Field("Offset", &Everything::Offset);
    type.Field("Cell", &Everything::Cell);
    type.Field("Tint", &Everything::Tint);
    type.Field("Shade", &Everything::Shade);
    type.Field("Weights", &Everything::Weights);
    type.Field("Triple", &Everything::Triple);
    type.Field("Names", &Everything::Names);
    type.Field("Moods", &Everything::Moods);
    type.Field("Items", &Everything::Items);
    type.Field("Path", &Everything::Path);
    type.Field("Target", &Everything::Target);
    type.Field("Other", &Everything::Other);
    type.Field("Targets", &Everything::Targets);
    type.Field("Spawn", &Everything::Spawn);
    type.Field("Icon", &Everything::Icon);
    type.Field("OnTap", &Everything::OnTap);
    type.Field("OnValue", &Everything::OnValue);
    // Registered methods can be reached by name. Explode throws, which gives the tests a target
    // that fails.
    type.Method("Tap", &Everything::Tap);
    type.Method("Value", &Everything::Value);
    type.Method("Explode", &Everything::Explode);
}

PLATFORM_REGISTER_COMPONENT(AdditiveLoader) {
    type.Field("Scene", &AdditiveLoader::Scene);
    type.Field("Single", &AdditiveLoader::Single);
}

PLATFORM_REGISTER_COMPONENT(PanelTransform) { type.Field("Width", &PanelTransform::Width); }

PLATFORM_REGISTER_ABSTRACT_COMPONENT(AbstractThing) {}
