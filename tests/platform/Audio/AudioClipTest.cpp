/*
 * Builds small WAV files in memory, valid or spoiled in one respect, and checks what AudioClip
 * reads from them or how it refuses them. The Put helpers append fields to a byte vector, and
 * MakeWav assembles the chunks that a WavLayout describes. The last two tests go through real
 * files instead: one in a temporary folder and the sounds in the source tree.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Core/Errors.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// WAV numbers are little-endian, so the low byte goes first: 22050 is 0x5622 and is stored as 22
// 56. Put32 keeps the same order by writing its low half first.
void Put16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
// Reads exactly four characters, so `id` must have at least that many, and a shorter chunk name
// needs its trailing space, as in "fmt ".
void PutId(Bytes& b, const char* id) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(id[i]));
}

// The defaults describe a valid clip of one second: 22050 mono frames of 2 bytes. A test changes
// just the fields it is about.
struct WavLayout {
    std::uint16_t format = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 22050;
    std::uint16_t bits = 16;
    std::uint32_t dataBytes = 22050 * 2;
    bool withFormat = true;
    bool withData = true;
    bool oddChunkFirst = false; // an odd-sized chunk before "fmt " (padded)
};

// The body is built first because the RIFF header stores its size, which counts everything after
// the size field, "WAVE" included.
Bytes MakeWav(const WavLayout& s) {
    Bytes body;
    PutId(body, "WAVE");
    if (s.oddChunkFirst) {
        PutId(body, "LIST");
        Put32(body, 3);
        // The chunk declares 3 bytes but takes up 4, since the padding byte is not part of the
        // declared size.
        body.insert(body.end(), {'a', 'b', 'c', 0});
    }
    if (s.withFormat) {
        PutId(body, "fmt ");
        Put32(body, 16);
        Put16(body, s.format);
        Put16(body, s.channels);
        Put32(body, s.rate);
        // Bytes a second, then bytes a frame: 16-bit stereo at 44100 gives 176400 and 4.
        Put32(body, s.rate * s.channels * (s.bits / 8));
        Put16(body, s.channels * (s.bits / 8));
        Put16(body, s.bits);
    }
    if (s.withData) {
        PutId(body, "data");
        Put32(body, s.dataBytes);
        body.insert(body.end(), s.dataBytes, 0);
    }
    Bytes out;
    PutId(out, "RIFF");
    Put32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

} // namespace

TEST(AudioClip, ReadsPcmFormatsAndLength) {
    struct Case {
        std::uint16_t channels, bits;
        std::uint32_t rate, dataBytes;
        float seconds;
    };
    // The length is dataBytes / (rate * bytes a frame). For 24-bit stereo at 48000 a frame has 6
    // bytes, so 576000 bytes last 576000 / 288000 = 2 s. The last case shows that an empty data
    // chunk is accepted and gives a length of zero.
    const Case cases[] = {
        {1, 16, 22050, 22050 * 2, 1.0f}, {2, 16, 44100, 44100 * 4 / 2, 0.5f},
        {1, 8, 8000, 2000, 0.25f},       {2, 24, 48000, 48000 * 6 * 2, 2.0f},
        {1, 32, 16000, 0, 0.0f},
    };
    for (const Case& c : cases) {
        WavLayout layout;
        layout.channels = c.channels;
        layout.bits = c.bits;
        layout.rate = c.rate;
        layout.dataBytes = c.dataBytes;
        auto clip = Platform::AudioClip::FromWav("Pop", MakeWav(layout), "Pop.wav");
        EXPECT_EQ(clip->Name(), "Pop");
        EXPECT_EQ(clip->Channels(), c.channels);
        EXPECT_EQ(clip->BitsPerSample(), c.bits);
        EXPECT_EQ(clip->Frequency(), static_cast<int>(c.rate));
        EXPECT_FLOAT_EQ(clip->Length(), c.seconds) << c.bits << " bits, " << c.channels << " channels";
        EXPECT_EQ(clip->Data().size(), c.dataBytes);
    }
}

// A reader that took the declared size of 3 literally would look for the next chunk at the padding
// byte and miss "fmt ".
TEST(AudioClip, SkipsOtherChunksWithTheirPadding) {
    WavLayout layout;
    layout.oddChunkFirst = true;
    EXPECT_FLOAT_EQ(Platform::AudioClip::FromWav("x", MakeWav(layout), "x.wav")->Length(), 1.0f);
}

TEST(AudioClip, RejectsWhatIsNotReadablePcm) {
    struct Case {
        const char* what;
        Bytes bytes;
    };
    WavLayout floatFormat;
    floatFormat.format = 3;
    WavLayout noFormat;
    noFormat.withFormat = false;
    WavLayout noData;
    noData.withData = false;
    WavLayout twelveBits;
    twelveBits.bits = 12;
    WavLayout noChannels;
    noChannels.channels = 0;
    WavLayout halfFrame;
    // One and a half frames, as a mono 16-bit frame has 2 bytes.
    halfFrame.dataBytes = 3;
    Bytes truncated = MakeWav({});
    // The data chunk still declares 44100 bytes, but 44090 are left.
    truncated.resize(truncated.size() - 10);
    Bytes notRiff = MakeWav({});
    notRiff[0] = 'X';

    const Case cases[] = {
        {"float samples", MakeWav(floatFormat)},
        {"no format chunk", MakeWav(noFormat)},
        {"no data chunk", MakeWav(noData)},
        {"12 bits", MakeWav(twelveBits)},
        {"no channels", MakeWav(noChannels)},
        {"half a frame", MakeWav(halfFrame)},
        {"truncated", truncated},
        {"not RIFF", notRiff},
        {"empty", {}},
    };
    for (const Case& c : cases) {
        // Caught by hand rather than with EXPECT_THROW, because the message must also name the
        // file that failed.
        try {
            Platform::AudioClip::FromWav("Broken", c.bytes, "Sounds/Broken.wav");
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const Platform::FormatError& e) {
            EXPECT_NE(std::string(e.what()).find("Sounds/Broken.wav"), std::string::npos) << e.what();
        }
    }
}

TEST(AudioClip, LoadFileNamesTheClipAfterTheFile) {
    // The process id keeps test runs at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("clip_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The inner dot shows that just the last extension is taken off the name.
    const auto path = dir / "Level.Up.wav";
    {
        const Bytes bytes = MakeWav({});
        // The stream is a temporary, closed at the end of this statement, so the bytes are on file
        // before LoadFile opens it.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    EXPECT_EQ(Platform::AudioClip::LoadFile(path.string())->Name(), "Level.Up");
    EXPECT_THROW(Platform::AudioClip::LoadFile((dir / "missing.wav").string()), Platform::IOError);
    std::filesystem::remove_all(dir);
}

TEST(AudioClip, TheGeneratedClipsAreReadable) {
    const std::filesystem::path dir = std::filesystem::path(STICKMAN_SOURCE_DIR) / "Assets/Resources/Sounds";
    std::vector<std::shared_ptr<Platform::AudioClip>> clips;
    for (const char* name :
         {"ButtonTap", "InGame_Music", "Walk", "Pop", "ColorChange", "Jump", "Tada", "CountDown1", "CountDown2",
          "Woosh", "LevelUp", "PowerUp", "CommercialBreak", "Notification", "Fireworks", "PowerUp_Use", "Wrong"}) {
        auto clip = Platform::AudioClip::LoadFile((dir / (std::string(name) + ".wav")).string());
        EXPECT_EQ(clip->Name(), name);
        EXPECT_GT(clip->Length(), 0.05f) << name;
        // Compares the raw bytes with the clips loaded before, so two names cannot share one
        // sound. The clip joins the list afterwards, or it would meet itself.
        for (const auto& other : clips)
            EXPECT_NE(clip->Data(), other->Data()) << name << " sounds like " << other->Name();
        clips.push_back(clip);
    }
    std::uintmax_t bytes = 0;
    // Counts whatever lies in the folder, not just the names listed above, against a limit of 3
    // MiB.
    for (const auto& file : std::filesystem::directory_iterator(dir)) bytes += file.file_size();
    EXPECT_LT(bytes, 3u * 1024 * 1024);
    const float music = Platform::AudioClip::LoadFile((dir / "InGame_Music.wav").string())->Length();
    EXPECT_GE(music, 20.0f);
    EXPECT_LE(music, 40.0f);
}
