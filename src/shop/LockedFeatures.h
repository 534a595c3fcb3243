#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/Component.h"

namespace quorvane {

class Element;
class Group;
class NewFeatureUnlockedScreen;
class ScreenManager;

// The features that open at a player level, in the order of FEATURES_LEVEL_REQUIRED.
enum class Feature { Spin, Daily, Tasks };

// Notes which feature a new highest tier unlocks, shows the waiting unlock announcements when asked to,
// and fades each feature's alert badge in only once the feature is open.
// A feature's id is its index into FEATURES_LEVEL_REQUIRED and into the lists below (Id).
class LockedFeatures : public Component {
  public:
    // Number of features that open at a level.
    static constexpr int FEATURE_COUNT = static_cast<int>(Feature::Tasks) + 1;
    // The id of a feature.
    static constexpr std::size_t Id(Feature feature) { return static_cast<std::size_t>(feature); }
    // The key recorded while an unlock announcement is on screen.
    static constexpr const char* FEATURE_UNLOCK_SCREEN = "featureunlock";

    // Feature id -> an unlock announcement is waiting (in memory only).
    std::array<bool, FEATURE_COUNT> pendingScreens{};
    // The features' alert badges, by feature id; null entries are skipped.
    std::vector<Group*> featureBadges;
    // The features' lock overlays (a padlock and the level needed), by feature id, shown while the
    // feature is locked; null entries are skipped.
    std::vector<Element*> featureLocks;
    // Navigation, for the screen key; may be null.
    ScreenManager* screenManager = nullptr;
    // The announcement panel; may be null.
    NewFeatureUnlockedScreen* featureUnlockedScreen = nullptr;

    // Sets the badges' opacity and the locks from the state.
    void Start() override;

    // Flags every feature whose level is exactly `highest` + 1 (the new highest tier index), and takes
    // the lock off every feature now open.
    void CheckNewHighest(int32_t highest);
    // Shows the waiting announcements in feature order, clearing their flags; the last stays on screen.
    void CheckUnlockedScreen();
    // Badge i opaque when the level reaches FEATURES_LEVEL_REQUIRED[i], else transparent.
    void RefreshAlertVisibility();
    // Lock i shown exactly while the level is below FEATURES_LEVEL_REQUIRED[i].
    void RefreshLocks();
    // The new-object announcement was closed: the moment to announce a feature its merge unlocked. The
    // announcement opens in the next frame, after the back operation has closed the panels, and the
    // badges refresh with it.
    void OnNewObjectClosed();
    // Whether any announcement is waiting.
    bool HasPendingScreen() const;
};

}  // namespace quorvane
