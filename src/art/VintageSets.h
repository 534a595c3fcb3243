#pragma once

#include "art/Pen.h"

namespace quorvane::art {

// The first sets, tiers 1 to 10: wooden cabinets, brass and bakelite. Each painter draws its set in the
// 256-unit square.
class VintageSets {
  public:
    static void CrystalBox(Pen& pen);
    static void WalnutCabinet(Pen& pen);
    static void DecoArch(Pen& pen);
    static void TwinKnob(Pen& pen);
    static void BakeliteBubble(Pen& pen);
    static void RabbitEars(Pen& pen);
    static void HairpinDeluxe(Pen& pen);
    static void SpaceBall(Pen& pen);
    static void ColorConsole(Pen& pen);
    static void SunnyPortable(Pen& pen);
};

}  // namespace quorvane::art
