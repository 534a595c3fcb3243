#pragma once

namespace quorvane {

struct GameScene;
class Button;
class SettingsScreen;
class Switch;
class TextInput;

// The settings components of the game scene, and the controls the wiring made for them.
struct SettingsParts {
    SettingsScreen* settingsScreen = nullptr;
    Switch* soundSwitch = nullptr;
    Switch* musicSwitch = nullptr;
    Switch* unlimitedMoneySwitch = nullptr;
    Button* soundBtn = nullptr;
    Button* musicBtn = nullptr;
    Button* unlimitedMoneyBtn = nullptr;
    TextInput* nameInputField = nullptr;
    Button* privacyBtn = nullptr;
    Button* termsBtn = nullptr;
    Button* feedbackBtn = nullptr;
};

// Fills the settings panel (the version, the three switches, the name field and the three links) and
// creates the settings screen with the addresses of the environment's link settings.
SettingsParts WireSettings(GameScene& g);

}  // namespace quorvane
