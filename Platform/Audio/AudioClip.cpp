/*
 * Turns WAV bytes into clips that own a copy of their samples, checking the format so that players
 * can trust the sizes they compute. Loading by resource path goes through the registered resource
 * kind, which finds the file, reads it whole and passes it to the parser. That registration must
 * therefore come before Load or LoadAll. A malformed file raises an error, while LoadAll reports
 * it and goes on with the next.
 */
#include "Platform/Audio/AudioClip.h"

#include <cstdio>
#include <filesystem>

#include "Platform/Core/Errors.h"
#include "Platform/Core/WholeFile.h"
#include "Platform/Services/ResourceKinds.h"
#include "Platform/Services/Resources.h"

namespace Platform {

namespace {

// Lowest byte first, whatever the machine's own order: 44 AC 00 00 in hexadecimal gives 44100.
// Like the two helpers below it checks no bounds, so the caller must know the bytes are there.
std::uint32_t Read32(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
        static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t Read16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

bool IdIs(std::span<const std::uint8_t> b, std::size_t at, const char* id) {
    for (int i = 0; i < 4; ++i)
        if (b[at + i] != static_cast<std::uint8_t>(id[i])) return false;
    return true;
}

[[noreturn]] void Broken(const std::string& source, const std::string& why) {
    throw FormatError(source + ": not a readable PCM WAV file (" + why + ")");
}

constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatExtensible = 0xFFFE;

} // namespace

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string name, std::span<const std::uint8_t> bytes,
                                              const std::string& source) {
    if (bytes.size() < 12 || !IdIs(bytes, 0, "RIFF") || !IdIs(bytes, 8, "WAVE")) Broken(source, "no RIFF/WAVE header");

    bool haveFormat = false;
    std::uint16_t channels = 0, bits = 0, blockAlign = 0;
    std::uint32_t rate = 0;
    std::span<const std::uint8_t> data;
    bool haveData = false;

    // The first chunk follows the 12-byte header. Each has a 4-byte id and a 4-byte size before
    // its body, and unknown ids are stepped over.
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = Read32(bytes, at + 4);
        const std::size_t body = at + 8;
        // The loop condition keeps body within the file, so this subtraction cannot wrap, and no
        // sum with an untrusted size is needed.
        if (size > bytes.size() - body) Broken(source, "a chunk runs past the end of the file");
        if (IdIs(bytes, at, "fmt ")) {
            // The fields read below end at byte 16 of the chunk.
            if (size < 16) Broken(source, "format chunk too short");
            std::uint16_t format = Read16(bytes, body);
            channels = Read16(bytes, body + 2);
            rate = Read32(bytes, body + 4);
            blockAlign = Read16(bytes, body + 12);
            bits = Read16(bytes, body + 14);
            if (format == FormatExtensible) {
                // The sub-format GUID starts 24 bytes into the chunk; its first two bytes are the format code.
                if (size < 40) Broken(source, "extensible format chunk too short");
                format = Read16(bytes, body + 24);
            }
            if (format != FormatPcm) Broken(source, "encoding " + std::to_string(format) + " is not integer PCM");
            haveFormat = true;
        } else if (IdIs(bytes, at, "data")) {
            // Only a view for now, because the format chunk may come later. If there are several
            // data chunks, the last one counts.
            data = bytes.subspan(body, size);
            haveData = true;
        }
        // A chunk at 12 with 5 bytes of body starts its body at 20, and the next chunk is at 26.
        // If the last pad byte is absent, this lands one past the end and the loop stops.
        at = body + size + (size & 1u); // chunks are padded to even sizes
    }

    if (!haveFormat) Broken(source, "no format chunk");
    if (!haveData) Broken(source, "no data chunk");
    if (channels == 0) Broken(source, "no channels");
    if (rate == 0) Broken(source, "sample rate 0");
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32) Broken(source, std::to_string(bits) + " bits per sample");
    // 16-bit stereo must give 4 bytes a frame. The checks above leave channels and bits above
    // zero, so a block size that passes here is not zero and can divide the data size below.
    if (blockAlign != channels * (bits / 8)) Broken(source, "block size does not match the channels and bits");
    if (data.size() % blockAlign != 0) Broken(source, "data ends inside a sample frame");

    // Uses new because the constructor is private and make_shared could not reach it.
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->MyName = std::move(name);
    clip->MyFrequency = static_cast<int>(rate);
    clip->MyChannels = channels;
    clip->MyBits = bits;
    clip->MyFrames = data.size() / blockAlign;
    clip->MyData.assign(data.begin(), data.end());
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& path) {
    const std::optional<std::string> bytes = WholeFile::Read(path);
    if (!bytes) throw IOError(path + ": cannot be opened");
    const std::span<const std::uint8_t> view(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
    return FromWav(std::filesystem::path(path).stem().string(), view, path);
}

// Scene files and Resources::Load name clips by resource path; the engine's
// start registers the kind.
void AudioClip::RegisterResourceKind() {
    ResourceKinds::Register<AudioClip>("sound clip", [](const std::string& path) -> std::shared_ptr<AudioClip> {
        const auto file = Resources::FindFile(path, {".wav"});
        // A missing file gives none, whereas one that exists but cannot be parsed throws.
        return file ? AudioClip::LoadFile(file->string()) : nullptr;
    });
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& resourcePath) {
    return ResourceKinds::Load<AudioClip>(resourcePath);
}

std::vector<std::shared_ptr<AudioClip>> AudioClip::LoadAll(const std::string& resourceFolder) {
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (const std::string& file : Resources::ListFiles(resourceFolder)) {
        if (!file.ends_with(".wav")) continue;
        // The try sits inside the loop so that one bad file costs only its own clip.
        try {
            if (auto clip = Load(Resources::WithoutExtension(file))) clips.push_back(std::move(clip));
        } catch (const Error& e) {
            std::fprintf(stderr, "Skipped sound clip: %s\n", e.what());
        }
    }
    return clips;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::size_t frames, int channels, int frequency) {
    if (channels <= 0 || frequency <= 0)
        throw ArgumentError("AudioClip::Create: channels and frequency must be positive");
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->MyName = std::move(name);
    clip->MyFrequency = frequency;
    clip->MyChannels = channels;
    clip->MyBits = 16;
    clip->MyFrames = frames;
    // Two bytes a sample, all zero, which is silence for signed 16-bit samples.
    clip->MyData.assign(frames * static_cast<std::size_t>(channels) * 2, 0);
    return clip;
}

float AudioClip::Length() const {
    // Divides as double before narrowing: 66150 frames at 44100 Hz give 1.5 seconds. A frequency
    // of 0 gives 0 instead of a division by zero.
    return MyFrequency > 0 ? static_cast<float>(static_cast<double>(MyFrames) / MyFrequency) : 0.0f;
}

} // namespace Platform
