#pragma once

#include <array>

namespace quorvane {

class Animator;
class Button;
class Element;
class Group;
class Image;
class ParticleEffect;
class Text;

// The elements of one board spot, as the board and its piece view reach them.
struct SpotElements {
    // The spot itself: a child of boardLayout, and the spot's anchor.
    Element* spot = nullptr;
    // The spot's first child; carries the spot's animation controller ("Entry", "Merge", "CoinsPop").
    Element* holder = nullptr;
    Animator* animator = nullptr;
    // The spot's tile, in the board's tile layer under the spots (not in the holder: the holder's
    // animations move only what stands on the tile).
    Image* background = nullptr;
    // Inside holder child 0: see-through copy of the piece's picture that stays at the resting position
    // (under the piece view, so that it stays visible while the piece view is hidden or dragged away).
    Image* transparentImage = nullptr;
    // Holder child 1: the piece view; its own draw order (2 at rest).
    Group* piece = nullptr;
    Image* rim = nullptr;
    Image* picture = nullptr;
    Image* specialGlare = nullptr;
    ParticleEffect* coinParticles = nullptr;
    ParticleEffect* mergeParticles = nullptr;
    // The coin pop (named "CoinsPop", drawn only while the holder plays that state) and its text, with a
    // dark outline so that it reads on every tile and picture.
    Group* coinPop = nullptr;
    Text* coinPopText = nullptr;
    // The tier badge (parent of tierText).
    Image* tierBadge = nullptr;
    Text* tierText = nullptr;
    // Where the hint hand points at this piece.
    Element* helpingHandSpot = nullptr;
    // Holder child 2: the merge images' group (shown on its own while the merged piece is still hidden).
    Group* mergeImages = nullptr;
    Image* merge1 = nullptr;
    Image* merge2 = nullptr;
    // Holder child 3 and 4: the closed box and golden box views, with their own "Entry" and "OpenShake".
    Button* box = nullptr;
    Button* goldenBox = nullptr;
    // Each box's countdown badge (its text the seconds left before the box opens).
    Element* boxCountdown = nullptr;
    Text* boxCountdownTxt = nullptr;
    Element* goldenBoxCountdown = nullptr;
    Text* goldenBoxCountdownTxt = nullptr;
};

}  // namespace quorvane
