/*
 * Plays clips through an SDL audio device, with two threads sharing one mixer. Play calls convert
 * the clip on the caller's thread, then change the mixer through Locked, which holds off SDL's
 * callback. The callback reaches Fill, which mixes straight into SDL's buffer. When the audio part
 * or the device fails to start, MyDevice stays 0 and MyMixer null, and Locked returns without
 * touching the mixer.
 */
#include "Platform/Sdl/SdlAudio.h"

#include <SDL.h>

#include <atomic>
#include <iostream>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Core/Errors.h"
#include "Platform/Sdl/SdlSubsystem.h"

namespace Platform::Sdl {

namespace {

void WarnNoSound(const std::string& why) {
    static std::atomic<bool> warned{false};
    if (!warned.exchange(true)) std::cerr << "No sound: " << why << "; the game plays silent.\n";
}

extern "C" void FillFromDevice(void* backend, Uint8* stream, int bytes) {
    static_cast<SdlAudio*>(backend)->Fill(stream, bytes);
}

} // namespace

SdlAudio::SdlAudio() {
    try {
        MyAudio = std::make_unique<SdlSubsystem>(SDL_INIT_AUDIO);
    } catch (const IOError& e) {
        WarnNoSound(e.what());
        return;
    }
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &FillFromDevice;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The mixer works in floats; SDL turns them into whatever the device takes.
    MyDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                   SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (MyDevice == 0) {
        WarnNoSound(std::string("the audio device did not open: ") + SDL_GetError());
        MyAudio.reset();
        return;
    }
    // Built from what the device gave, not what was asked, since rate and channels may differ; the
    // sample format may not, so Fill can count on floats. The device opens paused, and the mixer
    // must exist before it is unpaused because Fill uses it unchecked.
    MyMixer = std::make_unique<AudioMixer>(have.freq, have.channels);
    SDL_PauseAudioDevice(MyDevice, 0);
}

SdlAudio::~SdlAudio() {
    // Closing comes before the members are destroyed, so no callback can reach a dead mixer.
    if (MyDevice != 0) SDL_CloseAudioDevice(MyDevice); // the audio thread ends here
}

void SdlAudio::Fill(std::uint8_t* stream, int bytes) {
    // Bytes to frames: 8192 bytes of stereo floats are 8192 / (4 * 2) = 1024 frames.
    const std::size_t frames = static_cast<std::size_t>(bytes) / (sizeof(float) * MyMixer->Channels());
    MyMixer->Mix(reinterpret_cast<float*>(stream), frames);
}

template <class F>
void SdlAudio::Locked(F change) {
    if (MyDevice == 0) return;
    SDL_LockAudioDevice(MyDevice);
    change(*MyMixer);
    SDL_UnlockAudioDevice(MyDevice);
}

std::shared_ptr<const AudioMixer::Samples> SdlAudio::SamplesOf(const std::shared_ptr<AudioClip>& clip) {
    if (!clip || MyDevice == 0) return nullptr;
    // Dead clips are dropped first: a new clip can get a freed one's address and must not find the
    // old samples.
    for (auto it = MyClips.begin(); it != MyClips.end();) it = it->second.clip.expired() ? MyClips.erase(it) : ++it;
    auto it = MyClips.find(clip.get());
    if (it != MyClips.end() && it->second.clip.lock() == clip) return it->second.samples;
    auto samples = MyMixer->Convert(*clip);
    MyClips[clip.get()] = Converted{clip, samples};
    return samples;
}

void SdlAudio::Play(SourceId source, const std::shared_ptr<AudioClip>& clip, bool loop, float volume) {
    // Converted before the lock is taken, so a long clip does not hold up the audio thread.
    auto samples = SamplesOf(clip);
    Locked([&](AudioMixer& m) { m.Play(source, std::move(samples), loop, volume); });
}

void SdlAudio::PlayOneShot(SourceId source, const std::shared_ptr<AudioClip>& clip, float volume) {
    auto samples = SamplesOf(clip);
    Locked([&](AudioMixer& m) { m.PlayOneShot(source, std::move(samples), volume); });
}

void SdlAudio::Stop(SourceId source, const AudioClip*) {
    Locked([&](AudioMixer& m) { m.Stop(source); });
}

void SdlAudio::SetVolume(SourceId source, const AudioClip*, float volume) {
    Locked([&](AudioMixer& m) { m.SetVolume(source, volume); });
}

void SdlAudio::SetLoop(SourceId source, const AudioClip*, bool loop) {
    Locked([&](AudioMixer& m) { m.SetLoop(source, loop); });
}

void SdlAudio::SetMasterVolume(float volume) {
    Locked([&](AudioMixer& m) { m.SetMasterVolume(volume); });
}

} // namespace Platform::Sdl
