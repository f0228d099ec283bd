/*
 * Tracks what a source is playing by comparing the real clock with stored start times, while the
 * AudioBackend makes the sound under the source's id. Play records the start, and MainPlaying
 * derives from it whether the clip still runs, so MyPlaying can stay true after a clip has run
 * out. One-shots keep their own start and length, and IsPlaying combines both.
 */
#include "Platform/Audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/Errors.h"
#include "Platform/Core/Time.h"

namespace Platform {

namespace {
AudioBackend::SourceId NextId() {
    static AudioBackend::SourceId next = 0;
    return ++next;
}
// NaN is tested first because std::clamp would hand it back unchanged.
float ClampVolume(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
} // namespace

AudioSource::AudioSource() : MyId(NextId()) {}

// The copy takes a fresh id, so its backend calls are not made under the original's.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other), MyId(NextId()), MyClip(other.MyClip), MyLoop(other.MyLoop), MyVolume(other.MyVolume) {}

void AudioSource::RegisterFields(TypeBuilder<AudioSource>& type) {
    type.Field("Clip", &AudioSource::MyClip);
    type.Field("Loop", &AudioSource::MyLoop);
    type.Field("Volume", &AudioSource::MyVolume);
}

double AudioSource::Now() const { return Time::RealtimeSinceStartup(); }

bool AudioSource::MainPlaying(double now) const {
    if (!MyPlaying || !MyClip) return false;
    if (MyLoop) return true;
    return now - MyStart < MyClip->Length();
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == MyClip) return;
    if (MainPlaying(Now())) AudioBackend::Current().Stop(MyId, MyClip.get());
    MyPlaying = false;
    MyClip = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
    if (loop == MyLoop) return;
    const double now = Now();
    if (MyPlaying && MyClip) {
        const double length = MyClip->Length();
        // Without the loop, MainPlaying measures from MyStart, so the start moves to the current
        // pass. With start 10, length 4 and now 21, two passes are done, the start becomes 18 and
        // the clip ends at 22. The length test avoids dividing by zero.
        if (!loop && length > 0) {
            // The pass under way ends at its own time.
            MyStart += std::floor((now - MyStart) / length) * length;
        } else if (loop && !MainPlaying(now)) {
            MyPlaying = false; // ended already; looping does not bring it back
        }
    }
    MyLoop = loop;
    AudioBackend::Current().SetLoop(MyId, MyClip.get(), loop);
}

void AudioSource::SetVolume(float volume) {
    MyVolume = ClampVolume(volume);
    AudioBackend::Current().SetVolume(MyId, MyClip.get(), MyVolume);
}

void AudioSource::Play() {
    if (!MyClip) return;
    MyPlaying = true;
    MyStart = Now();
    AudioBackend::Current().Play(MyId, MyClip, MyLoop, MyVolume);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) throw ArgumentError("AudioSource::PlayOneShot on " + DebugPath() + ": no clip given");
    const double now = Now();
    // Ended one-shots are dropped here, since IsPlaying is const and only skips them.
    std::erase_if(MyOneShots, [now](const OneShot& s) { return now - s.start >= s.length; });
    MyOneShots.push_back({now, clip->Length()});
    AudioBackend::Current().PlayOneShot(MyId, clip, ClampVolume(MyVolume * volumeScale));
}

void AudioSource::Stop() {
    MyPlaying = false;
    MyOneShots.clear();
    AudioBackend::Current().Stop(MyId, MyClip.get());
}

bool AudioSource::IsPlaying() const {
    const double now = Now();
    if (MainPlaying(now)) return true;
    return std::any_of(MyOneShots.begin(), MyOneShots.end(),
                       [now](const OneShot& s) { return now - s.start < s.length; });
}

// Registered fields point straight at MyVolume, bypassing the clamp in SetVolume.
void AudioSource::OnCreate() { MyVolume = ClampVolume(MyVolume); }

void AudioSource::OnRemove() {
    if (IsPlaying()) Stop();
}

PLATFORM_REGISTER_COMPONENT(AudioSource) { AudioSource::RegisterFields(type); }

} // namespace Platform
