#pragma once

#include "art/Pen.h"

namespace quorvane::art {

// Tiers 11 to 20: the colour tube years, from the avocado set to the first flat walls. Each painter draws its
// set in the 256-unit square.
class RetroSets {
  public:
    static void AvocadoSet(Pen& pen);
    static void DiscoCube(Pen& pen);
    static void VideoCombo(Pen& pen);
    static void PixelMonitor(Pen& pen);
    static void PocketTele(Pen& pen);
    static void SilverCrt(Pen& pen);
    static void BigBlackTube(Pen& pen);
    static void ProjectionBox(Pen& pen);
    static void FlatLcd(Pen& pen);
    static void PlasmaWall(Pen& pen);
};

}  // namespace quorvane::art
