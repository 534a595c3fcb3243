#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quorvane {

// A clip as raw samples: signed 16-bit, interleaved stereo (left, right).
struct Pcm {
    int sampleRate = 0;
    std::vector<int16_t> samples;

    int Frames() const { return static_cast<int>(samples.size() / 2); }
    double Seconds() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0; }
};

// The game's sounds, made by our own code at start-up: six short effects and a calm looping track.
// Everything is deterministic, so two runs sound (and test) the same.
class SoundSynth {
  public:
    static constexpr int SAMPLE_RATE = 44100;

    // The clip names the game scene uses.
    static constexpr const char* BUY = "buy";
    static constexpr const char* CLICK = "click";
    static constexpr const char* COIN = "coin";
    static constexpr const char* MERGE = "merge";
    static constexpr const char* BOX_OPEN = "boxOpen";
    static constexpr const char* BOX_DROP = "boxDrop";
    static constexpr const char* MUSIC = "music";

    // A rising two-tone chime.
    static Pcm BuySound();
    // A short soft tick.
    static Pcm ClickSound();
    // A bright metallic ping over a fast arpeggio.
    static Pcm CoinCollect();
    // A whoosh that opens into a chord.
    static Pcm MergeSound();
    // A pop with a sparkle.
    static Pcm BoxOpen();
    // A soft thud.
    static Pcm BoxDrop();
    // Four calm bars that loop without a seam: the end wraps into the start.
    static Pcm Music();

    // Every clip with its name, the music last.
    static std::vector<std::pair<std::string, Pcm>> AllClips();
};

}  // namespace quorvane
