#pragma once

#include <array>
#include <string_view>

namespace quorvane {

// The animation states, triggers, parameters and animated parts that the scene defines, the game plays
// and the drawing moves, named once: a misspelt name is a compile error instead of a state that silently
// plays as an instant one.
class AnimationNames {
  public:
    // A piece, a box or a spot pops in; also the trigger that plays it.
    static constexpr const char* ENTRY = "Entry";
    // Two pieces become one.
    static constexpr const char* MERGE = "Merge";
    // A piece pays its coins.
    static constexpr const char* COINS_POP = "CoinsPop";
    // A closed box shakes before it opens.
    static constexpr const char* OPEN_SHAKE = "OpenShake";
    // The present bobs while it waits to be tapped.
    static constexpr const char* FLOATING = "Floating";
    // A panel's window opens.
    static constexpr const char* PANEL_OPEN = "PanelOpen";
    // The remains of a closed panel fade out.
    static constexpr const char* PANEL_CLOSE = "PanelClose";
    // A banner presents a message for a moment.
    static constexpr const char* SHOW_INFO = "ShowInfo";
    // A piece dropped in the bin goes into it.
    static constexpr const char* TRASHED = "Trashed";
    // Every state above.
    static constexpr std::array<std::string_view, 9> STATES = {
        ENTRY, MERGE, COINS_POP, OPEN_SHAKE, FLOATING, PANEL_OPEN, PANEL_CLOSE, SHOW_INFO, TRASHED};

    // The float parameter that scales the coin pop's speed with the income multiplier.
    static constexpr const char* SPEED = "Speed";

    // The two halves that slide together during MERGE.
    static constexpr const char* MERGE_LEFT = "merge1";
    static constexpr const char* MERGE_RIGHT = "merge2";
    // The group of the earning text that COINS_POP shows and moves.
    static constexpr const char* COINS_POP_PART = "CoinsPop";
};

}  // namespace quorvane
