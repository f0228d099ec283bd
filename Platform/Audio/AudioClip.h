#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Platform {

// A sound as integer PCM samples, shared by every source that plays it.
class AudioClip {
public:
    // Parses a RIFF/WAVE file of integer PCM (8, 16, 24 or 32 bits, any channel
    // count). `source` names the file in the FormatError raised for anything
    // else: another encoding, a missing or short chunk, a truncated file.
    static std::shared_ptr<AudioClip> FromWav(std::string name, std::span<const std::uint8_t> bytes,
                                              const std::string& source);
    // Reads a WAV file from disk; its name is the file name without extension.
    // IOError when it cannot be read, FormatError as above.
    static std::shared_ptr<AudioClip> LoadFile(const std::string& path);
    // The clip at a resource path without extension ("Sounds/Pop"); none when
    // absent. The same path gives the same clip. FormatError as above.
    static std::shared_ptr<AudioClip> Load(const std::string& resourcePath);
    // Makes .wav files of the resource folder loadable by path; the engine's
    // start does it.
    static void RegisterResourceKind();
    // Every ".wav" clip of a resource folder, in file-name order. A file that is not a
    // readable PCM WAV is skipped with a one-line report on standard error.
    static std::vector<std::shared_ptr<AudioClip>> LoadAll(const std::string& resourceFolder);
    // A silent 16-bit clip of `frames` frames.
    static std::shared_ptr<AudioClip> Create(std::string name, std::size_t frames, int channels, int frequency);

    const std::string& Name() const { return MyName; }
    // Seconds.
    float Length() const;
    int Frequency() const { return MyFrequency; }
    int Channels() const { return MyChannels; }
    int BitsPerSample() const { return MyBits; }
    std::size_t Frames() const { return MyFrames; }
    // The samples as stored in the file: little-endian, interleaved.
    const std::vector<std::uint8_t>& Data() const { return MyData; }

private:
    AudioClip() = default;
    std::string MyName;
    int MyFrequency = 0;
    int MyChannels = 0;
    int MyBits = 0;
    std::size_t MyFrames = 0;
    std::vector<std::uint8_t> MyData;
};

} // namespace Platform
