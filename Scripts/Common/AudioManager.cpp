/*
 * Plays named sounds through one audio source per clip, created at start on the manager's own
 * object. Sources are found by clip name, while play counts are keyed by the name given at
 * registration. PlaySound and StopSound keep those counts; the static music and effect calls leave
 * them alone and work on the manager created last, so OnCreate must have run before them.
 */
#include "Scripts/Common/AudioManager.h"

#include "Platform/Core/Errors.h"
#include "Platform/Scene/SceneObject.h"
#include "Scripts/Common/Settings.h"

using Platform::AudioSource;
using Platform::Ref;

Ref<AudioSource> AudioManager::operator[](const std::string& name) const {
    for (const Ref<AudioSource>& source : MyAudioSources) {
        const auto& clip = source->Clip();
        // Sources without a clip are skipped; of several clips with one name, the first added
        // wins.
        if (clip && clip->Name() == name) return source;
    }
    return {};
}

Ref<AudioSource> AudioManager::operator[](int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= MyAudioSources.size())
        throw Platform::OutOfRangeError("AudioManager has no sound source at position " + std::to_string(index) +
                                        " (it has " + std::to_string(MyAudioSources.size()) + ")");
    return MyAudioSources[static_cast<std::size_t>(index)];
}

void AudioManager::AddSource(std::shared_ptr<Platform::AudioClip> clip, const std::string& countName) {
    AudioSource& source = GetSceneObject().AddComponent<AudioSource>();
    source.SetClip(std::move(clip));
    MyAudioSources.emplace_back(source);
    MyAudioPlayCounts.Add(countName, 0);
}

void AudioManager::OnCreate() {
    Instance = this;
    if (!AudioItems.empty()) {
        for (const AudioItem& item : AudioItems) AddSource(item.Source, item.Name);
        return;
    }
    for (auto& clip : Platform::AudioClip::LoadAll("Sounds")) {
        // Copied before the clip is moved away. On this path the count name and the clip name
        // agree.
        const std::string name = clip->Name();
        AddSource(std::move(clip), name);
    }
}

void AudioManager::PlaySound(const std::string& name) {
    int* count = MyAudioPlayCounts.Find(name);
    if (!count) return;
    ++*count;
    // A row counted under another name than its clip's finds no source.
    if (Ref<AudioSource> source = (*this)[name]) source->Play();
}

void AudioManager::StopSound(const std::string& name) {
    int* count = MyAudioPlayCounts.Find(name);
    if (!count) return;
    Ref<AudioSource> source = (*this)[name];
    // A sound that has already ended drops its whole count, so its earlier plays need no further
    // stops.
    if (!source || !source->IsPlaying()) {
        *count = 0;
        return;
    }
    // After two PlaySound calls, the first stop lowers the count to 1 and the sound goes on; the
    // second reaches 0 and stops it.
    if (--*count == 0) source->Stop();
}

void AudioManager::StopAllSounds() {
    // Music and effects stop too, as they share this list.
    for (const Ref<AudioSource>& source : MyAudioSources) source->Stop();
    for (const auto& [name, count] : MyAudioPlayCounts) *MyAudioPlayCounts.Find(name) = 0;
}

void AudioManager::PlayMusic(const std::string& name, bool loop) {
    AudioManager& manager = *Instance;
    Ref<AudioSource> source = manager[name];
    // An unknown name leaves the current music playing.
    if (!source) return;
    if (!manager.PMusicName.empty()) {
        // A name set by hand may have no source; then nothing plays that could be stopped.
        if (Ref<AudioSource> current = manager[manager.PMusicName]) current->Stop();
    }
    source->SetLoop(loop);
    // A setting of 50 becomes a volume of 0.5. It is read only here, so a later change needs
    // another PlayMusic call to take effect.
    source->SetVolume(Quorvane::Settings::ReadFloatSetting("MusicVolume", 0.0f) / 100.0f);
    source->Play();
    manager.PMusicName = name;
}

void AudioManager::StopMusic() {
    AudioManager& manager = *Instance;
    if (Ref<AudioSource> source = manager[manager.PMusicName]) {
        source->Stop();
        manager.PMusicName = "";
    }
}

void AudioManager::PlayEffect(const std::string& name) {
    // The setting only decides whether the effect plays; its level is not applied to the source
    // here.
    if (!(Quorvane::Settings::ReadFloatSetting("SoundVolume", 0.0f) > 0.0f)) return;
    if (Ref<AudioSource> source = (*Instance)[name]) source->Play();
}

PLATFORM_REGISTER_COMPONENT(AudioManager) { type.Field("AudioItems", &AudioManager::AudioItems); }
