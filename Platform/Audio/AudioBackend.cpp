#include "Platform/Audio/AudioBackend.h"

#include "Platform/Headless/HeadlessAudio.h"

namespace Platform {

namespace {
std::unique_ptr<AudioBackend>& Slot() {
    static std::unique_ptr<AudioBackend> backend;
    return backend;
}
} // namespace

AudioBackend& AudioBackend::Current() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<Headless::HeadlessAudio>();
    return *slot;
}

void AudioBackend::Install(std::unique_ptr<AudioBackend> backend) { Slot() = std::move(backend); }

} // namespace Platform
