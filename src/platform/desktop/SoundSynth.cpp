#include "platform/desktop/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace quorvane {

namespace {

constexpr float RATE = static_cast<float>(SoundSynth::SAMPLE_RATE);
constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;

// A sine table read with a 32-bit phase (a full turn is 2^32): the music alone needs millions of sine values,
// and start-up must stay quick.
class SineTable {
  public:
    static constexpr int BITS = 12;
    static constexpr int SIZE = 1 << BITS;
    // The waveform as harmonic levels: {1} is a plain sine.
    explicit SineTable(std::initializer_list<float> harmonics = {1.0f}) {
        for (int i = 0; i <= SIZE; ++i) {
            float v = 0.0f;
            int h = 1;
            for (float level : harmonics)
                v += level * std::sin(TWO_PI * static_cast<float>(h++ * i) / SIZE);
            table_[i] = v;
        }
    }
    float operator()(uint32_t phase) const {
        const uint32_t i = phase >> (32 - BITS);
        const float frac =
            static_cast<float>(phase & ((1u << (32 - BITS)) - 1)) * (1.0f / (1u << (32 - BITS)));
        return table_[i] + (table_[i + 1] - table_[i]) * frac;
    }
    // The phase step of a frequency.
    static uint32_t Step(double freq, float rate) {
        return static_cast<uint32_t>(static_cast<uint64_t>(std::llround(freq / rate * 4294967296.0)));
    }

  private:
    std::array<float, SIZE + 1> table_{};
};

const SineTable& Sine() {
    static const SineTable table;
    return table;
}

// A sine with a faint octave: the pad's voice.
const SineTable& Warm() {
    static const SineTable table({1.0f, 0.12f});
    return table;
}

// Noise that is the same on every run.
class Noise {
  public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

  private:
    uint32_t state_;
};

// A stereo float buffer; when it loops, sound written past the end wraps to the start.
struct Buffer {
    float rate;
    std::vector<float> left, right;
    bool wraps = false;

    explicit Buffer(float seconds, bool wrap = false, float sampleRate = RATE)
        : rate(sampleRate), left(static_cast<size_t>(seconds * rate)), right(left.size()), wraps(wrap) {}

    int ToFrame(float seconds) const { return static_cast<int>(seconds * rate); }
    uint32_t Step(double freq) const { return SineTable::Step(freq, rate); }

    int Size() const { return static_cast<int>(left.size()); }

    // pan from -1 (left) to 1 (right); the centre plays fully on both sides.
    void Add(int i, float value, float pan = 0.0f) {
        Add(i, value, std::min(1.0f, 1.0f - pan), std::min(1.0f, 1.0f + pan));
    }
    void Add(int i, float value, float leftGain, float rightGain) {
        const int n = Size();
        if (i >= n) {
            if (!wraps)
                return;
            i %= n;
        }
        if (i < 0)
            return;
        left[i] += value * leftGain;
        right[i] += value * rightGain;
    }
};

// A struck tone: partials given as (ratio, level, decay seconds), a short attack, exponential decays.
struct Partial {
    float ratio, level, decay;
};

void Strike(Buffer& buf, float start, float freq, float gain, float length,
            std::initializer_list<Partial> partials, float attack = 0.003f, float pan = 0.0f) {
    const SineTable& sine = Sine();
    const int first = buf.ToFrame(start);
    const int count = buf.ToFrame(length);
    const float dt = 1.0f / buf.rate;
    // Decays advance by a fixed factor per sample rather than an exp() per sample: the music has many notes.
    constexpr int MAX_PARTIALS = 4;
    std::array<float, MAX_PARTIALS> level{}, factor{};
    std::array<uint32_t, MAX_PARTIALS> step{}, phase{};
    int used = 0;
    for (const Partial& p : partials) {
        if (used == MAX_PARTIALS)
            break;
        level[used] = p.level;
        factor[used] = std::exp(-1.0f / (p.decay * buf.rate));
        step[used] = buf.Step(static_cast<double>(freq) * p.ratio);
        ++used;
    }
    const float leftGain = std::min(1.0f, 1.0f - pan), rightGain = std::min(1.0f, 1.0f + pan);
    for (int k = 0; k < count; ++k) {
        const float t = static_cast<float>(k) * dt;
        const float env = std::min(1.0f, t / attack);
        float v = 0.0f;
        for (int p = 0; p < used; ++p) {
            v += level[p] * sine(phase[p]);
            phase[p] += step[p];
            level[p] *= factor[p];
        }
        // A short fade at the end so a cut-off tail never clicks.
        const float tail = std::min(1.0f, (length - t) / 0.01f);
        buf.Add(first + k, gain * env * tail * v, leftGain, rightGain);
    }
}

// A tone whose pitch glides exponentially from f0 to f1 over the glide time.
void Glide(Buffer& buf, float start, float f0, float f1, float glide, float gain, float decay, float length) {
    const SineTable& sine = Sine();
    const int first = buf.ToFrame(start);
    const int count = buf.ToFrame(length);
    const float dt = 1.0f / buf.rate;
    uint32_t phase = 0;
    for (int k = 0; k < count; ++k) {
        const float t = static_cast<float>(k) * dt;
        const float u = std::min(1.0f, t / glide);
        const float f = f0 * std::pow(f1 / f0, u);
        phase += buf.Step(f);
        const float env =
            std::min(1.0f, t / 0.002f) * std::exp(-t / decay) * std::min(1.0f, (length - t) / 0.01f);
        buf.Add(first + k, gain * env * sine(phase));
    }
}

// Noise through a one-pole low-pass whose cutoff moves from c0 to c1 (Hz), under a rise-and-fall envelope.
void Swoosh(Buffer& buf, uint32_t seed, float start, float length, float peakAt, float c0, float c1,
            float gain) {
    Noise noise(seed);
    const int first = buf.ToFrame(start);
    const int count = buf.ToFrame(length);
    const float dt = 1.0f / buf.rate;
    float low = 0.0f, lower = 0.0f;
    for (int k = 0; k < count; ++k) {
        const float t = static_cast<float>(k) * dt;
        const float u = t / length;
        const float cutoff = c0 + (c1 - c0) * u;
        const float a = 1.0f - std::exp(-TWO_PI * cutoff * dt);
        low += a * (noise.Next() - low);
        lower += a * (low - lower);
        // Band-pass: what the first stage lets through minus what the second smooths away.
        const float band = low - lower;
        const float env = t < peakAt ? t / peakAt : std::exp(-(t - peakAt) / (0.3f * (length - peakAt)));
        const float pan = 0.6f * (2.0f * u - 1.0f);
        buf.Add(first + k, gain * env * band * 6.0f, pan);
    }
}

// A short noise burst, brightened by a first-difference filter.
void Crack(Buffer& buf, uint32_t seed, float start, float decay, float gain) {
    Noise noise(seed);
    const int first = buf.ToFrame(start);
    const int count = buf.ToFrame(decay * 6.0f);
    const float dt = 1.0f / buf.rate;
    float previous = 0.0f;
    for (int k = 0; k < count; ++k) {
        const float t = static_cast<float>(k) * dt;
        const float n = noise.Next();
        buf.Add(first + k, gain * std::exp(-t / decay) * (n - 0.6f * previous));
        previous = n;
    }
}

int16_t ToSample(float v) {
    const float scaled = std::clamp(v, -1.0f, 1.0f) * 32767.0f;
    return static_cast<int16_t>(scaled >= 0.0f ? scaled + 0.5f : scaled - 0.5f);
}

// Scales the buffer so its loudest sample sits at the given peak, then writes 16-bit stereo at SAMPLE_RATE.
// A buffer made at half the rate is doubled by linear interpolation (a looping one interpolates across its
// seam).
Pcm Finish(const Buffer& buf, float peak) {
    const int n = buf.Size();
    float loudest = 0.0f;
    for (int i = 0; i < n; ++i) {
        loudest = std::max({loudest, std::abs(buf.left[i]), std::abs(buf.right[i])});
    }
    const float scale = loudest > 0.0f ? peak / loudest : 0.0f;
    const int factor = buf.rate < RATE ? 2 : 1;
    Pcm pcm;
    pcm.sampleRate = SoundSynth::SAMPLE_RATE;
    pcm.samples.resize(static_cast<size_t>(n) * 2 * factor);
    for (int i = 0; i < n; ++i) {
        const size_t out = static_cast<size_t>(i) * 2 * factor;
        pcm.samples[out] = ToSample(buf.left[i] * scale);
        pcm.samples[out + 1] = ToSample(buf.right[i] * scale);
        if (factor == 2) {
            const int next = i + 1 < n ? i + 1 : (buf.wraps ? 0 : i);
            pcm.samples[out + 2] = ToSample(0.5f * (buf.left[i] + buf.left[next]) * scale);
            pcm.samples[out + 3] = ToSample(0.5f * (buf.right[i] + buf.right[next]) * scale);
        }
    }
    return pcm;
}

float Note(int midi) {
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

// A bell: a strong fundamental, an octave, and a faint inharmonic shimmer.
std::initializer_list<Partial> BELL = {{1.0f, 1.0f, 0.35f}, {2.0f, 0.35f, 0.18f}, {2.76f, 0.12f, 0.08f}};
// Metal: bright upper partials that die quickly.
std::initializer_list<Partial> METAL = {
    {1.0f, 1.0f, 0.14f}, {2.0f, 0.5f, 0.09f}, {3.01f, 0.35f, 0.06f}, {4.23f, 0.2f, 0.04f}};
// A soft pluck for the music.
std::initializer_list<Partial> PLUCK = {{1.0f, 1.0f, 0.45f}, {2.0f, 0.25f, 0.2f}, {3.0f, 0.08f, 0.1f}};

}  // namespace

Pcm SoundSynth::BuySound() {
    Buffer buf(0.6f);
    Strike(buf, 0.0f, Note(84), 0.8f, 0.5f, BELL);   // C6
    Strike(buf, 0.09f, Note(91), 0.9f, 0.5f, BELL);  // G6, a fifth up
    return Finish(buf, 0.55f);
}

Pcm SoundSynth::ClickSound() {
    Buffer buf(0.04f);
    Strike(buf, 0.0f, 1900.0f, 1.0f, 0.035f, {{1.0f, 1.0f, 0.004f}, {2.4f, 0.3f, 0.002f}}, 0.0005f);
    Crack(buf, 7u, 0.0f, 0.0015f, 0.25f);
    return Finish(buf, 0.3f);
}

Pcm SoundSynth::CoinCollect() {
    Buffer buf(0.45f);
    const int arpeggio[] = {83, 88, 92, 95};  // B5 E6 G#6 B6
    for (int i = 0; i < 4; ++i) {
        Strike(buf, 0.035f * static_cast<float>(i), Note(arpeggio[i]), 0.6f + 0.1f * static_cast<float>(i),
               0.3f, METAL, 0.001f, 0.15f * static_cast<float>(i - 1));
    }
    return Finish(buf, 0.45f);
}

Pcm SoundSynth::MergeSound() {
    Buffer buf(1.0f);
    Swoosh(buf, 11u, 0.0f, 0.45f, 0.25f, 300.0f, 3500.0f, 0.9f);
    const int chord[] = {72, 76, 79, 84};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) {
        Strike(buf, 0.22f + 0.012f * static_cast<float>(i), Note(chord[i]), 0.45f, 0.75f,
               {{1.0f, 1.0f, 0.35f}, {2.0f, 0.2f, 0.15f}}, 0.02f, 0.2f * static_cast<float>(i) - 0.3f);
    }
    return Finish(buf, 0.6f);
}

Pcm SoundSynth::BoxOpen() {
    Buffer buf(0.55f);
    Crack(buf, 23u, 0.0f, 0.006f, 1.0f);
    Glide(buf, 0.0f, 420.0f, 140.0f, 0.05f, 0.9f, 0.04f, 0.12f);
    const float sparkleAt[] = {0.06f, 0.11f, 0.16f, 0.23f};
    const int sparkle[] = {100, 103, 98, 105};  // high E, G, D, A
    for (int i = 0; i < 4; ++i) {
        Strike(buf, sparkleAt[i], Note(sparkle[i]), 0.22f, 0.2f, {{1.0f, 1.0f, 0.05f}, {2.0f, 0.3f, 0.03f}},
               0.001f, i % 2 ? 0.4f : -0.4f);
    }
    return Finish(buf, 0.55f);
}

Pcm SoundSynth::BoxDrop() {
    Buffer buf(0.3f);
    Glide(buf, 0.0f, 150.0f, 55.0f, 0.08f, 1.0f, 0.07f, 0.28f);
    Swoosh(buf, 31u, 0.0f, 0.06f, 0.004f, 900.0f, 200.0f, 0.25f);
    return Finish(buf, 0.6f);
}

Pcm SoundSynth::Music() {
    constexpr float BEAT = 0.75f;  // 80 beats a minute
    constexpr float BAR = 4.0f * BEAT;
    // Cmaj7, Am7, Fmaj7, G6: root of the bass, then the chord tones.
    constexpr int CHORDS[4][5] = {
        {36, 60, 64, 67, 71}, {33, 57, 60, 64, 67}, {29, 57, 60, 65, 69}, {31, 59, 62, 64, 67}};
    // Made at half rate: the track is soft and low, and start-up must stay quick.
    Buffer buf(4.0f * BAR, true, RATE / 2);
    const SineTable& warm = Warm();

    for (int bar = 0; bar < 4; ++bar) {
        const float barStart = BAR * static_cast<float>(bar);

        // The pad: slightly detuned pairs of sines, swelling in and fading over the bar's end.
        const int first = buf.ToFrame(barStart);
        const int count = buf.ToFrame(BAR + 0.6f);
        const float dt = 1.0f / buf.rate;
        for (int voice = 1; voice < 5; ++voice) {
            const double f = Note(CHORDS[bar][voice]);
            const uint32_t step1 = buf.Step(f), step2 = buf.Step(f * 1.004);
            uint32_t p1 = 0, p2 = 0;
            const float pan = 0.3f * static_cast<float>(voice - 2) - 0.15f;
            const float leftGain = std::min(1.0f, 1.0f - pan), rightGain = std::min(1.0f, 1.0f + pan);
            for (int k = 0; k < count; ++k) {
                const float t = static_cast<float>(k) * dt;
                const float env = std::min(1.0f, t / 0.5f) * std::clamp((BAR + 0.6f - t) / 0.9f, 0.0f, 1.0f);
                const float v = warm(p1) + warm(p2);
                p1 += step1;
                p2 += step2;
                buf.Add(first + k, 0.045f * env * v, leftGain, rightGain);
            }
        }

        // The bass on beats one and three.
        for (int beat : {0, 2}) {
            Strike(buf, barStart + BEAT * static_cast<float>(beat), Note(CHORDS[bar][0] + 12), 0.35f, 1.4f,
                   {{1.0f, 1.0f, 0.6f}, {2.0f, 0.15f, 0.3f}}, 0.01f);
        }

        // An arpeggio in eighths, up and back down, with a little swing in the placement across the field.
        constexpr int ORDER[8] = {1, 2, 3, 4, 3, 2, 3, 4};
        for (int step = 0; step < 8; ++step) {
            int midi = CHORDS[bar][ORDER[step]] + 12;
            if (bar == 3 && step >= 6)
                midi += 2;  // lift into the turnaround
            const float pan = step % 2 ? 0.35f : -0.35f;
            const float accent = step % 4 == 0 ? 1.0f : 0.75f;
            Strike(buf, barStart + 0.5f * BEAT * static_cast<float>(step), Note(midi), 0.16f * accent, 1.1f,
                   PLUCK, 0.006f, pan);
        }
    }
    return Finish(buf, 0.35f);
}

std::vector<std::pair<std::string, Pcm>> SoundSynth::AllClips() {
    std::vector<std::pair<std::string, Pcm>> clips;
    clips.emplace_back(BUY, BuySound());
    clips.emplace_back(CLICK, ClickSound());
    clips.emplace_back(COIN, CoinCollect());
    clips.emplace_back(MERGE, MergeSound());
    clips.emplace_back(BOX_OPEN, BoxOpen());
    clips.emplace_back(BOX_DROP, BoxDrop());
    clips.emplace_back(MUSIC, Music());
    return clips;
}

}  // namespace quorvane
