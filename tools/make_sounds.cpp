// Synthesises the game's sound clips as 16-bit PCM mono WAV files.
//
// Rerun with tools/make_sounds.sh (it builds this file and writes every clip
// into Assets/Resources/Sounds/). The output is deterministic: the same source
// gives byte-identical files, so regenerated clips only show up in a diff when
// a recipe changed.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int Rate = 22050;
constexpr double Pi = 3.14159265358979323846;

using Buffer = std::vector<double>;

Buffer Silence(double seconds) { return Buffer(static_cast<std::size_t>(std::lround(seconds * Rate)), 0.0); }

// Fixed-seed noise so reruns give the same bytes.
struct Noise {
    std::uint32_t state;
    explicit Noise(std::uint32_t seed) : state(seed) {}
    double Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
    }
};

enum class Wave { Sine, Triangle, Square, Saw };

double Osc(Wave wave, double phase) {
    const double p = phase - std::floor(phase);
    switch (wave) {
    case Wave::Sine: return std::sin(2 * Pi * p);
    case Wave::Triangle: return 4 * std::abs(p - 0.5) - 1;
    case Wave::Square: return p < 0.5 ? 0.8 : -0.8;
    case Wave::Saw: return 2 * p - 1;
    }
    return 0;
}

// Attack, then exponential decay with the given time constant; a short linear
// fade at the end keeps the tail click-free.
double Envelope(double t, double length, double attack, double decay) {
    if (t < 0 || t >= length) return 0;
    double a = attack > 0 && t < attack ? t / attack : 1.0;
    double d = decay > 0 ? std::exp(-(t - std::min(t, attack)) / decay) : 1.0;
    const double fade = std::min(0.01, length * 0.2);
    double f = t > length - fade ? (length - t) / fade : 1.0;
    return a * d * f;
}

double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

struct Tone {
    Wave wave = Wave::Sine;
    double start = 0; // seconds into the buffer
    double length = 0.2;
    double freq = 440; // start frequency
    double freqEnd = 0; // 0: no sweep
    double gain = 0.5;
    double attack = 0.005;
    double decay = 0.1; // 0: sustain at full level
    double vibratoHz = 0;
    double vibratoDepth = 0; // fraction of the frequency
};

// Adds a tone; with `wrap` the samples past the end continue at the start,
// which makes a loop seamless.
void AddTone(Buffer& b, const Tone& tone, bool wrap = false) {
    const std::size_t n = static_cast<std::size_t>(tone.length * Rate);
    const std::size_t first = static_cast<std::size_t>(std::lround(tone.start * Rate));
    double phase = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / Rate;
        double f = tone.freq;
        if (tone.freqEnd > 0) f = tone.freq * std::pow(tone.freqEnd / tone.freq, t / tone.length);
        if (tone.vibratoHz > 0) f *= 1 + tone.vibratoDepth * std::sin(2 * Pi * tone.vibratoHz * t);
        phase += f / Rate;
        std::size_t at = first + i;
        if (at >= b.size()) {
            if (!wrap) break;
            at %= b.size();
        }
        b[at] += tone.gain * Envelope(t, tone.length, tone.attack, tone.decay) * Osc(tone.wave, phase);
    }
}

// Noise burst through a one-pole low-pass whose cutoff may sweep.
void AddNoise(Buffer& b, Noise& noise, double start, double length, double gain, double attack, double decay,
              double cutoff, double cutoffEnd = 0, bool wrap = false) {
    const std::size_t n = static_cast<std::size_t>(length * Rate);
    const std::size_t first = static_cast<std::size_t>(std::lround(start * Rate));
    double y = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / Rate;
        double c = cutoff;
        if (cutoffEnd > 0) c = cutoff * std::pow(cutoffEnd / cutoff, t / length);
        const double alpha = 1 - std::exp(-2 * Pi * c / Rate);
        y += alpha * (noise.Next() - y);
        std::size_t at = first + i;
        if (at >= b.size()) {
            if (!wrap) break;
            at %= b.size();
        }
        b[at] += gain * Envelope(t, length, attack, decay) * y;
    }
}

// A struck bell: a few inharmonic partials that die away at different rates.
void AddBell(Buffer& b, double start, double freq, double length, double gain) {
    const double ratios[] = {1.0, 2.0, 2.76, 4.07};
    const double gains[] = {1.0, 0.5, 0.3, 0.15};
    for (int i = 0; i < 4; ++i) {
        AddTone(b, {Wave::Sine, start, length, freq * ratios[i], 0, gain * gains[i], 0.002, length / (2.0 + i)});
    }
}

void Normalise(Buffer& b, double peak) {
    double m = 0;
    for (double v : b) m = std::max(m, std::abs(v));
    if (m > 0)
        for (double& v : b) v *= peak / m;
}

void Put16(std::vector<unsigned char>& out, std::uint16_t v) {
    out.push_back(static_cast<unsigned char>(v & 0xFF));
    out.push_back(static_cast<unsigned char>(v >> 8));
}
void Put32(std::vector<unsigned char>& out, std::uint32_t v) {
    Put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<std::uint16_t>(v >> 16));
}

bool WriteWav(const std::string& path, const Buffer& b) {
    std::vector<unsigned char> out;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(b.size() * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    Put32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, 1); // mono
    Put32(out, Rate);
    Put32(out, Rate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Put32(out, dataBytes);
    for (double v : b) {
        const long s = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
        Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(s)));
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    return std::fclose(f) == 0 && ok;
}

// ---- the clips ----

Buffer ButtonTap() {
    Buffer b = Silence(0.09);
    Noise n(1);
    AddTone(b, {Wave::Sine, 0, 0.09, 1400, 900, 0.8, 0.001, 0.02});
    AddNoise(b, n, 0, 0.02, 0.3, 0.0005, 0.004, 6000);
    return b;
}

Buffer Walk() {
    // Four soft steps; the clip loops cleanly while stickmen are moving.
    Buffer b = Silence(0.6);
    Noise n(2);
    for (int i = 0; i < 4; ++i) {
        const double t = i * 0.15;
        AddNoise(b, n, t, 0.09, 0.9, 0.002, 0.025, 900);
        AddTone(b, {Wave::Sine, t, 0.08, i % 2 ? 150.0 : 170.0, 90, 0.5, 0.002, 0.03});
    }
    return b;
}

Buffer Pop() {
    Buffer b = Silence(0.16);
    AddTone(b, {Wave::Sine, 0, 0.16, 380, 1300, 0.9, 0.002, 0.05});
    AddTone(b, {Wave::Triangle, 0, 0.05, 2400, 1800, 0.2, 0.001, 0.01});
    return b;
}

Buffer ColorChange() {
    Buffer b = Silence(0.42);
    const double notes[] = {88, 91, 95}; // E6 G6 B6
    for (int i = 0; i < 3; ++i)
        AddTone(b, {Wave::Triangle, i * 0.07, 0.28, MidiToHz(notes[i]), 0, 0.5, 0.003, 0.09, 9, 0.01});
    return b;
}

Buffer Jump() {
    Buffer b = Silence(0.3);
    AddTone(b, {Wave::Square, 0, 0.3, 260, 880, 0.5, 0.004, 0.12});
    AddTone(b, {Wave::Sine, 0, 0.3, 520, 1760, 0.3, 0.004, 0.1});
    return b;
}

Buffer Tada() {
    Buffer b = Silence(1.3);
    // Two pickup notes, then a held major chord.
    AddTone(b, {Wave::Saw, 0.0, 0.12, MidiToHz(67), 0, 0.25, 0.01, 0.1});
    AddTone(b, {Wave::Saw, 0.13, 0.12, MidiToHz(67), 0, 0.25, 0.01, 0.1});
    for (double note : {60.0, 64.0, 67.0, 72.0})
        AddTone(b, {Wave::Saw, 0.28, 1.0, MidiToHz(note), 0, 0.18, 0.02, 0.45, 5, 0.004});
    for (double note : {60.0, 64.0, 67.0, 72.0})
        AddTone(b, {Wave::Sine, 0.28, 1.0, MidiToHz(note + 12), 0, 0.1, 0.02, 0.4});
    return b;
}

Buffer CountDown(double freq, double length) {
    Buffer b = Silence(length);
    AddTone(b, {Wave::Sine, 0, length, freq, 0, 0.8, 0.004, 0});
    AddTone(b, {Wave::Sine, 0, length, freq * 2, 0, 0.15, 0.004, length / 2});
    return b;
}

Buffer Woosh() {
    Buffer b = Silence(0.6);
    Noise n(3);
    // A bell-shaped swell of noise whose brightness rises and falls.
    const std::size_t count = b.size();
    double y = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(count);
        const double cutoff = 300 + 3500 * std::sin(Pi * t);
        const double alpha = 1 - std::exp(-2 * Pi * cutoff / Rate);
        y += alpha * (n.Next() - y);
        b[i] = std::pow(std::sin(Pi * t), 2) * y;
    }
    return b;
}

Buffer LevelUp() {
    Buffer b = Silence(0.75);
    const double notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
        AddTone(
            b, {Wave::Square, i * 0.09, i == 3 ? 0.45 : 0.12, MidiToHz(notes[i]), 0, 0.35, 0.003, i == 3 ? 0.2 : 0.06});
    return b;
}

Buffer PowerUp() {
    Buffer b = Silence(0.85);
    AddTone(b, {Wave::Triangle, 0, 0.85, 300, 1500, 0.6, 0.01, 0.5, 14, 0.03});
    AddTone(b, {Wave::Sine, 0.1, 0.75, 600, 3000, 0.25, 0.01, 0.35, 14, 0.03});
    return b;
}

Buffer CommercialBreak() {
    Buffer b = Silence(1.1);
    AddBell(b, 0.0, MidiToHz(76), 0.9, 0.5); // ding
    AddBell(b, 0.35, MidiToHz(72), 0.75, 0.5); // dong
    return b;
}

Buffer Notification() {
    Buffer b = Silence(0.55);
    AddBell(b, 0.0, MidiToHz(81), 0.3, 0.45);
    AddBell(b, 0.12, MidiToHz(88), 0.43, 0.45);
    return b;
}

Buffer Fireworks() {
    Buffer b = Silence(2.0);
    Noise n(4);
    const double bursts[] = {0.0, 0.45, 0.8, 1.2};
    for (double at : bursts) {
        AddTone(b, {Wave::Sine, at, 0.4, 120, 45, 0.6, 0.002, 0.12}); // boom
        AddNoise(b, n, at, 0.5, 0.7, 0.002, 0.12, 2500, 600);
        // Crackle: short sparse clicks after the burst.
        for (int k = 0; k < 14; ++k) {
            const double t = at + 0.1 + 0.05 * k + 0.02 * n.Next();
            AddNoise(b, n, t, 0.012, 0.5 * std::exp(-k / 7.0), 0.0005, 0.003, 7000);
        }
    }
    return b;
}

Buffer PowerUpUse() {
    Buffer b = Silence(0.5);
    AddTone(b, {Wave::Saw, 0, 0.35, 1500, 300, 0.4, 0.002, 0.15});
    for (int i = 0; i < 5; ++i)
        AddTone(b, {Wave::Sine, 0.15 + 0.06 * i, 0.2, MidiToHz(96 + 2 * i), 0, 0.2, 0.002, 0.05});
    return b;
}

Buffer Wrong() {
    Buffer b = Silence(0.45);
    AddTone(b, {Wave::Square, 0, 0.18, 220, 0, 0.45, 0.003, 0});
    AddTone(b, {Wave::Square, 0.2, 0.25, 165, 0, 0.45, 0.003, 0.2});
    return b;
}

// 24 s at 120 beats a minute: twelve bars of C, Am, F, G. Every note's tail
// wraps round to the start, so the loop point cannot be heard.
Buffer InGameMusic() {
    constexpr double beat = 0.5;
    constexpr int bars = 12;
    Buffer b = Silence(bars * 4 * beat);
    Noise n(5);
    const double roots[] = {48, 45, 41, 43}; // C3 A2 F2 G2
    const double chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    // Melody on eighths, as scale steps of C major pentatonic per bar; -1 is a rest.
    const int phrases[4][8] = {
        {4, 2, 4, 5, 4, 2, 1, -1}, {2, 1, 0, 1, 2, -1, 4, 2}, {0, 1, 2, 4, 5, 4, 2, -1}, {1, 2, 1, 0, 1, -1, 3, 4}};
    const double pentatonic[] = {72, 74, 76, 79, 81, 84};
    for (int bar = 0; bar < bars; ++bar) {
        const int c = bar % 4;
        const double t0 = bar * 4 * beat;
        for (int e = 0; e < 8; ++e) {
            // Bass on eighths, octave jump on the off-beat.
            AddTone(b,
                    {Wave::Triangle, t0 + e * beat / 2, beat / 2, MidiToHz(roots[c] + (e % 2 ? 12 : 0)), 0, 0.35, 0.005,
                     0.18},
                    true);
            // Hi-hat on the off-beats, kick on beats 1 and 3.
            if (e % 2) AddNoise(b, n, t0 + e * beat / 2, 0.05, 0.12, 0.001, 0.012, 8000, 0, true);
            if (e % 4 == 0) AddTone(b, {Wave::Sine, t0 + e * beat / 2, 0.2, 110, 45, 0.6, 0.002, 0.07}, true);
            if (e == 4) AddNoise(b, n, t0 + e * beat / 2, 0.15, 0.25, 0.001, 0.05, 3000, 0, true); // snare
            // Melody from the third bar on, resting in the last bar of each round.
            const int step = phrases[(c + bar / 4) % 4][e];
            if (bar >= 2 && bar % 4 != 3 && step >= 0)
                AddTone(
                    b, {Wave::Square, t0 + e * beat / 2, beat * 0.45, MidiToHz(pentatonic[step]), 0, 0.13, 0.004, 0.12},
                    true);
        }
        // Soft pad chord over the whole bar.
        for (double note : chords[c])
            AddTone(b, {Wave::Saw, t0, 4 * beat, MidiToHz(note), 0, 0.05, 0.15, 0, 4, 0.003}, true);
    }
    return b;
}

struct Clip {
    const char* name;
    std::function<Buffer()> make;
    double peak;
};

} // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : "Assets/Resources/Sounds";
    const Clip clips[] = {
        {"ButtonTap", ButtonTap, 0.8},
        {"Walk", Walk, 0.7},
        {"Pop", Pop, 0.8},
        {"ColorChange", ColorChange, 0.7},
        {"Jump", Jump, 0.7},
        {"Tada", Tada, 0.8},
        {"CountDown1", [] { return CountDown(880, 0.25); }, 0.7},
        {"CountDown2", [] { return CountDown(1320, 0.45); }, 0.7},
        {"Woosh", Woosh, 0.7},
        {"LevelUp", LevelUp, 0.7},
        {"PowerUp", PowerUp, 0.7},
        {"CommercialBreak", CommercialBreak, 0.8},
        {"Notification", Notification, 0.7},
        {"Fireworks", Fireworks, 0.8},
        {"PowerUp_Use", PowerUpUse, 0.7},
        {"Wrong", Wrong, 0.7},
        {"InGame_Music", InGameMusic, 0.55},
    };
    for (const Clip& clip : clips) {
        Buffer b = clip.make();
        Normalise(b, clip.peak);
        const std::string path = dir + "/" + clip.name + ".wav";
        if (!WriteWav(path, b)) {
            std::fprintf(stderr, "make_sounds: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%-16s %6.2f s\n", clip.name, static_cast<double>(b.size()) / Rate);
    }
    return 0;
}
