#pragma once

#include "art/Pen.h"

namespace quorvane::art {

// Tiers 21 to 30: thin, curved and rolled-up screens, holograms and floating sets. Each painter draws its set
// in the 256-unit square.
class FutureSets {
  public:
    static void CurvedScreen(Pen& pen);
    static void SmartFrame(Pen& pen);
    static void OledWall(Pen& pen);
    static void RollUpScreen(Pen& pen);
    static void HoloProjector(Pen& pen);
    // A pane of glass with the picture inside it, its thick edge showing, on a slim glass foot.
    static void GlassPanel(Pen& pen);
    static void FloatingRing(Pen& pen);
    static void HoverDrone(Pen& pen);
    static void OracleOrb(Pen& pen);
    static void RobotBuddy(Pen& pen);
};

}  // namespace quorvane::art
