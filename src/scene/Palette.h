#pragma once

#include "engine/Color.h"

// The colours the scene draws its elements in, by what they colour. Pictures are white; these tint them.
namespace quorvane::palette {

inline constexpr Color WHITE = Color::White();

// The screen behind everything, the top and bottom bars, the board's frame and its spots.
inline constexpr Color BACKGROUND{0.13f, 0.11f, 0.27f, 1};
inline constexpr Color BAR{0.08f, 0.07f, 0.18f, 1};
inline constexpr Color BOARD_FRAME{0.20f, 0.17f, 0.40f, 1};
inline constexpr Color SPOT{0.31f, 0.27f, 0.56f, 1};

// The counters' and the loader's pills, on the dark bars and background.
inline constexpr Color COUNTER_PILL{0.04f, 0.03f, 0.10f, 0.65f};
// The tutorial's text pill lies over the level pill: opaque, so that only its own text reads.
inline constexpr Color TUTORIAL_PILL{0.04f, 0.03f, 0.10f, 1};
// The message banner's backdrop.
inline constexpr Color BANNER{0.07f, 0.06f, 0.16f, 1};

inline constexpr Color GOLD{1.00f, 0.80f, 0.25f, 1};
// The coin pop's text and its dark outline, which keeps it readable on every tile and picture.
inline constexpr Color POP_TEXT{1.00f, 0.86f, 0.30f, 1};
inline constexpr Color POP_OUTLINE{0.08f, 0.05f, 0.16f, 1};
// A piece's rim, its tier badge and the alert badges.
inline constexpr Color RIM{0.85f, 0.86f, 0.95f, 1};
inline constexpr Color BADGE{0.93f, 0.28f, 0.36f, 1};
// The badge counting down the seconds before a closed box opens.
inline constexpr Color COUNTDOWN{0.08f, 0.07f, 0.18f, 0.85f};
// The see-through copy of a piece's picture left on its spot.
inline constexpr Color SEE_THROUGH{1, 1, 1, 0.35f};
// The glare behind a special piece.
inline constexpr Color GLARE{1, 0.9f, 0.5f, 0.8f};
// The glow behind a newly made special piece's announcement.
inline constexpr Color SPECIAL_GLOW{0.55f, 0.85f, 1.0f, 1};
// The glow round the floating present, in the teal of its paper.
inline constexpr Color PRESENT_GLOW{0.45f, 1.0f, 0.9f, 0.9f};

// Buttons: buying with coins (and every confirm button), the bar's buttons, the boost, the delete
// target, buying with gems, a locked row.
inline constexpr Color BUY{0.16f, 0.74f, 0.38f, 1};
inline constexpr Color BUTTON{0.27f, 0.50f, 0.93f, 1};
inline constexpr Color BOOST{0.96f, 0.55f, 0.13f, 1};
inline constexpr Color DELETE{0.70f, 0.18f, 0.26f, 1};
// The delete target while a dragged piece is over it, ready to take it.
inline constexpr Color DELETE_READY{0.96f, 0.30f, 0.36f, 1};
inline constexpr Color GEM_BUY{0.55f, 0.30f, 0.90f, 1};
inline constexpr Color LOCK{0.45f, 0.45f, 0.52f, 1};
// A buy button whose price the player cannot pay yet, and its price.
inline constexpr Color SHORT{0.42f, 0.52f, 0.47f, 1};
inline constexpr Color PRICE_SHORT{1, 1, 1, 0.6f};
// The cover of a bar button whose feature is still locked.
inline constexpr Color FEATURE_LOCK{0.33f, 0.33f, 0.42f, 1};

// Panels: the dimmed board behind them, the light window, its header and close control.
inline constexpr Color DIM{0, 0, 0, 0.6f};
inline constexpr Color WINDOW{0.95f, 0.94f, 0.99f, 1};
inline constexpr Color WINDOW_TITLE{0.20f, 0.17f, 0.40f, 1};
inline constexpr Color CLOSE{0.90f, 0.26f, 0.30f, 1};
// Text on a light window, and its softer second line.
inline constexpr Color INK{0.20f, 0.17f, 0.40f, 1};
inline constexpr Color INK_SOFT{0.42f, 0.39f, 0.60f, 1};
// Amounts of coins on a light window: a deep amber that reads on white.
inline constexpr Color AMOUNT{0.86f, 0.50f, 0.02f, 1};

// A shop row: its card, the card's edge, the disc behind the picture.
inline constexpr Color CARD{1.00f, 1.00f, 1.00f, 1};
inline constexpr Color CARD_EDGE{0.80f, 0.78f, 0.92f, 1};
inline constexpr Color PICTURE_BACK{0.88f, 0.87f, 0.97f, 1};
// A secret object: its own picture, tinted to a dark silhouette.
inline constexpr Color SILHOUETTE{0.07f, 0.06f, 0.16f, 1};

// The loader bar's empty part.
inline constexpr Color LOADER_BACK{1, 1, 1, 0.15f};

// The full-screen ad: its backdrop, the glows behind its TVs and its call to play, its time bar's empty part,
// its skip control.
inline constexpr Color AD_BACK{0.02f, 0.02f, 0.06f, 1};
inline constexpr Color AD_GLOW{1.00f, 0.80f, 0.25f, 0.55f};
inline constexpr Color AD_BACK_GLOW{0.45f, 0.25f, 0.85f, 0.45f};
inline constexpr Color AD_BAR_BACK{1, 1, 1, 0.2f};
inline constexpr Color AD_SKIP{1, 1, 1, 0.22f};

}  // namespace quorvane::palette
