/*
 * Mixes playing clips into one float buffer. Convert first brings a clip to the mixer's rate and
 * channel count, so that Mix only has to scale and add. Play and PlayOneShot put the converted
 * samples in a voice list kept oldest first, Mix moves each voice's position forward and drops
 * those that have ended. Samples must come from a mixer of the same format, because Mix does not
 * check them.
 */
#include "Platform/Audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Core/Errors.h"

namespace Platform {

namespace {

float ClampVolume(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

// One stored sample as -1..1. WAV keeps 8-bit samples unsigned, wider ones signed.
float SampleAt(const std::uint8_t* p, int bits) {
    // Each width is divided by half its range, so the lowest value gives exactly -1 and the
    // highest falls just short of 1. An 8-bit 0 gives -1, 128 gives 0 and 255 about 0.992.
    switch (bits) {
    case 8: return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    case 16: return static_cast<float>(static_cast<std::int16_t>(p[0] | p[1] << 8)) / 32768.0f;
    case 24: {
        // The three bytes go into the top of a 32-bit word so that the sample's sign bit becomes
        // the word's. Shifting back by 8 keeps the sign: FF FF FF becomes -256, then -1.
        const std::int32_t v =
            static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) << 8 | static_cast<std::uint32_t>(p[1]) << 16 |
                                      static_cast<std::uint32_t>(p[2]) << 24);
        return static_cast<float>(v >> 8) / 8388608.0f;
    }
    case 32: {
        const std::int32_t v =
            static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                                      static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
        // Goes through double because a float cannot hold every 32-bit integer exactly.
        return static_cast<float>(static_cast<double>(v) / 2147483648.0);
    }
    default: return 0.0f;
    }
}

} // namespace

AudioMixer::AudioMixer(int frequency, int channels) : MyFrequency(frequency), MyChannels(channels) {
    if (frequency < 1 || channels < 1) throw ArgumentError("A mixer needs a frequency and channels above 0.");
}

std::shared_ptr<const AudioMixer::Samples> AudioMixer::Convert(const AudioClip& clip) const {
    auto out = std::make_shared<Samples>();
    const int inChannels = clip.Channels();
    const std::size_t inFrames = clip.Frames();
    const int bytes = clip.BitsPerSample() / 8;
    // The empty result is not an error: Add ignores it, so such a clip simply makes no sound.
    if (inFrames == 0 || inChannels < 1 || clip.Frequency() < 1) return out;
    const std::uint8_t* data = clip.Data().data();
    const std::size_t frameBytes = static_cast<std::size_t>(inChannels) * bytes;

    // The clip's frames in the mixer's channel layout, at the clip's rate.
    std::vector<float> mapped(inFrames * MyChannels);
    std::vector<float> frame(inChannels);
    for (std::size_t f = 0; f < inFrames; ++f) {
        const std::uint8_t* p = data + f * frameBytes;
        for (int c = 0; c < inChannels; ++c) frame[c] = SampleAt(p + c * bytes, clip.BitsPerSample());
        float* target = &mapped[f * MyChannels];
        if (inChannels == 1) {
            std::fill(target, target + MyChannels, frame[0]);
        } else if (MyChannels == 1) {
            float sum = 0;
            for (float s : frame) sum += s;
            target[0] = sum / static_cast<float>(inChannels);
        } else {
            // Stereo into four channels gives left, right, left, right; four channels into stereo
            // keep the first two.
            for (int c = 0; c < MyChannels; ++c) target[c] = frame[c % inChannels];
        }
    }
    if (clip.Frequency() == MyFrequency) {
        out->data = std::move(mapped);
        out->frames = inFrames;
        return out;
    }
    // Input frames per output frame. From 22050 to 44100 Hz the step is 0.5, so 100 frames become
    // 200, and output frame 3 reads position 1.5, halfway between input frames 1 and 2.
    const double step = static_cast<double>(clip.Frequency()) / MyFrequency;
    const auto outFrames = static_cast<std::size_t>(std::llround(static_cast<double>(inFrames) / step));
    // A very short clip could round to no frames at all, so at least one is kept.
    out->frames = std::max<std::size_t>(outFrames, 1);
    out->data.resize(out->frames * MyChannels);
    for (std::size_t f = 0; f < out->frames; ++f) {
        const double at = static_cast<double>(f) * step;
        // Both indexes stop at the last input frame, so the tail repeats it instead of reading
        // past the end.
        const std::size_t i = std::min(static_cast<std::size_t>(at), inFrames - 1);
        const std::size_t j = std::min(i + 1, inFrames - 1);
        const auto t = static_cast<float>(at - static_cast<double>(i));
        for (int c = 0; c < MyChannels; ++c)
            out->data[f * MyChannels + c] = mapped[i * MyChannels + c] * (1 - t) + mapped[j * MyChannels + c] * t;
    }
    return out;
}

// The pointer goes into the voice list, so it holds only until a voice is added or removed. Play
// keeps at most one such voice per source.
AudioMixer::Voice* AudioMixer::MainVoice(SourceId source) {
    for (Voice& v : MyVoices)
        if (v.source == source && !v.oneShot) return &v;
    return nullptr;
}

void AudioMixer::Add(Voice voice) {
    if (!voice.samples || voice.samples->frames == 0) return;
    if (MyVoices.size() >= MaxVoices) {
        // The list is in order of age, so the first one-shot found is the oldest. Long-running
        // clips such as loops are given up only when all the voices are clips of this kind.
        auto oldest = std::find_if(MyVoices.begin(), MyVoices.end(), [](const Voice& v) { return v.oneShot; });
        MyVoices.erase(oldest != MyVoices.end() ? oldest : MyVoices.begin());
    }
    MyVoices.push_back(std::move(voice));
}

void AudioMixer::Play(SourceId source, std::shared_ptr<const Samples> samples, bool loop, float volume) {
    // The old clip goes before Add looks at the new one, so playing an empty clip still silences
    // the old one. One-shots of the source play on.
    std::erase_if(MyVoices, [source](const Voice& v) { return v.source == source && !v.oneShot; });
    Add(Voice{source, std::move(samples), 0, loop, ClampVolume(volume), false});
}

void AudioMixer::PlayOneShot(SourceId source, std::shared_ptr<const Samples> samples, float volume) {
    Add(Voice{source, std::move(samples), 0, false, ClampVolume(volume), true});
}

void AudioMixer::Stop(SourceId source) {
    std::erase_if(MyVoices, [source](const Voice& v) { return v.source == source; });
}

void AudioMixer::SetVolume(SourceId source, float volume) {
    if (Voice* v = MainVoice(source)) v->volume = ClampVolume(volume);
}

void AudioMixer::SetLoop(SourceId source, bool loop) {
    if (Voice* v = MainVoice(source)) v->loop = loop;
}

void AudioMixer::SetMasterVolume(float volume) { MyMasterVolume = ClampVolume(volume); }

void AudioMixer::Mix(float* out, std::size_t frames) {
    const std::size_t channels = static_cast<std::size_t>(MyChannels);
    std::fill(out, out + frames * channels, 0.0f);
    for (Voice& v : MyVoices) {
        const float gain = v.volume * MyMasterVolume;
        // Needs no null check, since Add lets in no voice without samples.
        const Samples& s = *v.samples;
        std::size_t written = 0;
        // Goes round more than once when a loop wraps within the buffer. A looping clip of 100
        // frames at position 90, asked for 30, writes 10, returns to 0, writes 20 and stays at 20.
        while (written < frames && v.position < s.frames) {
            const std::size_t run = std::min(frames - written, s.frames - v.position);
            const float* from = &s.data[v.position * channels];
            float* to = out + written * channels;
            // A muted voice skips the adding but still moves on, so it is in the right place when
            // its volume comes back.
            if (gain > 0)
                for (std::size_t i = 0; i < run * channels; ++i) to[i] += from[i] * gain;
            written += run;
            v.position += run;
            if (v.position == s.frames && v.loop) v.position = 0;
        }
    }
    // A looping voice was set back to 0 at its end, so only finished voices match. Removing them
    // after the loop keeps the iteration over the list valid.
    std::erase_if(MyVoices, [](const Voice& v) { return v.position >= v.samples->frames; });
    // Clips the finished sum, not each voice, so loud voices of opposite sign can still cancel
    // out.
    for (std::size_t i = 0; i < frames * channels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

// Counts one-shots as well as the source's own clip, and stays true for a muted voice that has not
// ended.
bool AudioMixer::IsSounding(SourceId source) const {
    return std::any_of(MyVoices.begin(), MyVoices.end(), [source](const Voice& v) { return v.source == source; });
}

} // namespace Platform
