/*
 * Declares a set of stateless drawing functions that share one form: the caller hands over a pen
 * to draw with and the box to fill, and gets nothing back. The class has no data members and its
 * functions are static, so no object is needed and a picture is chosen simply by naming its
 * function.
 */
#pragma once

#include "art/Box.h"
#include "art/Pen.h"

namespace quorvane::art {

// What the sets' screens show, one painter per picture, each filling the box of its glass (clipped to it).
class ScreenContents {
  public:
    // The pen is taken by non-const reference because drawing may change it, while the box is
    // read-only, so one box can serve several calls. With the signature shared, a plain void
    // (*)(Pen&, const Box&) can point to any painter.
    static void SepiaGlow(Pen& pen, const Box& b);
    static void TestPattern(Pen& pen, const Box& b);
    static void SepiaSkyline(Pen& pen, const Box& b);
    // The capital S matters: in lower case this would be the keyword.
    static void Static(Pen& pen, const Box& b);
    static void GreySmiley(Pen& pen, const Box& b);
    static void GreyWaves(Pen& pen, const Box& b);
    static void GreyHeart(Pen& pen, const Box& b);
    static void Rocket(Pen& pen, const Box& b);
    static void ColourBars(Pen& pen, const Box& b);
    static void SunnySky(Pen& pen, const Box& b);
    static void Daisy(Pen& pen, const Box& b);
    static void DiscoBall(Pen& pen, const Box& b);
    static void BluePlay(Pen& pen, const Box& b);
    static void Invader(Pen& pen, const Box& b);
    static void Goldfish(Pen& pen, const Box& b);
    static void Football(Pen& pen, const Box& b);
    static void Mountains(Pen& pen, const Box& b);
    static void Fireworks(Pen& pen, const Box& b);
    static void Ocean(Pen& pen, const Box& b);
    static void Plasma(Pen& pen, const Box& b);
    static void Aurora(Pen& pen, const Box& b);
    static void TreePainting(Pen& pen, const Box& b);
    static void NeonSwirl(Pen& pen, const Box& b);
    static void MusicNotes(Pen& pen, const Box& b);
    static void WireGlobe(Pen& pen, const Box& b);
    // A blue butterfly over a meadow at dusk.
    static void Butterfly(Pen& pen, const Box& b);
    static void RingedPlanet(Pen& pen, const Box& b);
    static void Radar(Pen& pen, const Box& b);
    static void MoonStars(Pen& pen, const Box& b);
    static void RobotFace(Pen& pen, const Box& b);
    static void Spectrum(Pen& pen, const Box& b);
    static void Rainbow(Pen& pen, const Box& b);
    static void ClockFace(Pen& pen, const Box& b);
    static void PlasmaOrb(Pen& pen, const Box& b);
    static void Vortex(Pen& pen, const Box& b);
    static void Tesseract(Pen& pen, const Box& b);
    static void Nebula(Pen& pen, const Box& b);
    static void Galaxy(Pen& pen, const Box& b);
    static void Horizon(Pen& pen, const Box& b);
    // Nothing in this class lists or counts the painters, so a new one must be named by its
    // callers.
    static void Earth(Pen& pen, const Box& b);
};

}  // namespace quorvane::art
