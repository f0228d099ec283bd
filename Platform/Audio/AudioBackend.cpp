#include "Platform/Audio/AudioBackend.h"

#include "Platform/Audio/AudioListener.h"
#include "Platform/Headless/HeadlessAudio.h"
#include "Platform/Scene/Engine.h"

namespace Platform {

namespace {
std::unique_ptr<AudioBackend>& Slot() {
    static std::unique_ptr<AudioBackend> backend;
    return backend;
}
// A reset (and so a headless boot) starts with full listener volume and, when
// the headless backend is in use, an empty record.
[[maybe_unused]] const std::size_t ResetHook = Engine::AddResetHook([] {
    AudioListener::ResetForTests();
    if (!Slot() || dynamic_cast<Headless::HeadlessAudio*>(Slot().get())) Slot() = std::make_unique<Headless::HeadlessAudio>();
});
} // namespace

AudioBackend& AudioBackend::Current() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<Headless::HeadlessAudio>();
    return *slot;
}

void AudioBackend::Install(std::unique_ptr<AudioBackend> backend) { Slot() = std::move(backend); }

} // namespace Platform
