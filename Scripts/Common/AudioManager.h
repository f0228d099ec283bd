#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/OrderedMap.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"

// One row of a scene's sound list: the name the sound is counted under and its clip.
struct AudioItem {
    std::string Name;
    std::shared_ptr<Platform::AudioClip> Source;

    AudioItem() = default;
    AudioItem(std::string name, std::shared_ptr<Platform::AudioClip> source)
        : Name(std::move(name)), Source(std::move(source)) {}
};

PLATFORM_ROW_FIELDS(AudioItem) {
    row.Field("Name", &AudioItem::Name);
    row.Field("Source", &AudioItem::Source);
}

// Every sound of a scene: one source per clip, found by the clip's name, with
// play counts so that a sound shared by several requesters stops only with
// the last of them, and the one current music track.
class AudioManager : public Platform::Component {
    PLATFORM_COMPONENT(AudioManager, Platform::Component)
public:
    AudioManager() = default;
    // The scene data only: a copy builds its own sources and counts when it is created.
    AudioManager(const AudioManager& other) : Component(other), AudioItems(other.AudioItems) {}

    // The manager created last.
    static inline Platform::Ref<AudioManager> Instance;

    // Scene data; when empty, every clip of the resource folder "Sounds" is loaded.
    std::vector<AudioItem> AudioItems;

    const std::string& MusicName() const { return PMusicName; }
    void SetMusicName(std::string name) { PMusicName = std::move(name); }

    // The first source whose clip bears the name; none when no clip does.
    Platform::Ref<Platform::AudioSource> operator[](const std::string& name) const;
    // OutOfRangeError for a position outside the sources.
    Platform::Ref<Platform::AudioSource> operator[](int index) const;

    // Counted play and stop; a name without a count does nothing.
    void PlaySound(const std::string& name);
    void StopSound(const std::string& name);
    void StopAllSounds();
    // Both act on Instance, whichever manager they are called on.
    void PlayMusic(const std::string& name, bool loop = true);
    void StopMusic();

    // A control's sound ("ButtonTap", "PowerUp"): the source of Instance
    // with that clip name plays at once, bypassing the play counts, when the
    // stored "SoundVolume" is above 0 and the source exists.
    static void PlayEffect(const std::string& name);

    void OnCreate() override;

private:
    void AddSource(std::shared_ptr<Platform::AudioClip> clip, const std::string& countName);

    std::vector<Platform::Ref<Platform::AudioSource>> MyAudioSources;
    Platform::OrderedMap<std::string, int> MyAudioPlayCounts;
    std::string PMusicName;
};
