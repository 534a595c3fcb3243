#pragma once

namespace quorvane {

// Keeps the sound library's own error lines out of the terminal: on a machine without a sound card ALSA
// writes a dozen of them straight to standard error while SDL looks for a device, and the game already
// says once in its log that it plays without sound.
class AlsaMessages {
  public:
    // Routes ALSA's error lines to nowhere, if ALSA is on this machine; safe to call from any thread and
    // more than once.
    static void Silence();
};

}  // namespace quorvane
