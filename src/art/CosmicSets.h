#pragma once

#include "art/Pen.h"

namespace quorvane::art {

// Tiers 31 to 40: prisms, portals and sets made of the sky itself. Each painter draws its set in the 256-unit
// square.
class CosmicSets {
  public:
    static void NeonPrism(Pen& pen);
    static void DreamCloud(Pen& pen);
    static void ChronoGear(Pen& pen);
    static void EnergyCore(Pen& pen);
    static void QuantumPortal(Pen& pen);
    static void HyperCube(Pen& pen);
    static void NebulaWindow(Pen& pen);
    static void GalaxyScreen(Pen& pen);
    static void EventHorizon(Pen& pen);
    static void StarVision(Pen& pen);
};

}  // namespace quorvane::art
