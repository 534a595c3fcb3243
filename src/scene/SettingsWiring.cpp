/*
 * Lays out the settings window from top to bottom, then joins its controls to one settings screen
 * component. Controls are built first, because the screen is given pointers to them and the
 * listeners need both sides. A press or a finished name edit calls the screen, which holds the
 * switches and the version text it works on. The sound manager is copied from the scene
 * description, so it has to be set there before this runs.
 */
#include "scene/SettingsWiring.h"
#include "scene/SceneParts.h"

#include <string>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/TextInput.h"
#include "platform/Platform.h"
#include "scene/GameSceneBuilder.h"
#include "scene/Palette.h"
#include "state/DataManager.h"
#include "ui/LinkSettings.h"
#include "ui/SettingsScreen.h"
#include "ui/Switch.h"

namespace quorvane {

namespace {

using namespace scene_parts;
using namespace palette;

// Positions are centres: a title 5.6 wide at -1.6 ends at 1.2, and a switch 2.1 wide at 3.0 starts
// at 1.95, so the two do not meet.
constexpr float LABEL_X = -1.6f;
constexpr float SWITCH_X = 3.0f;
constexpr Vector2 SWITCH_SIZE{2.1f, 0.95f};

// One of the two pictures of a switch: a coloured track with its knob at one end and its word at the other.
Image* AddSwitchPicture(Button& button, const std::string& name, bool on) {
    // Smaller than the button by 0.12 each way, which leaves a rim of 0.06 of the button's own
    // colour round the track.
    const Vector2 size{SWITCH_SIZE.x - 0.12f, SWITCH_SIZE.y - 0.12f};
    Image* track = AddDecoration(button, name, "rounded", on ? BUY : LOCK, {0, 0, 0}, size);
    // Puts the knob's centre half a track height from the end. The track is 1.98 by 0.83, so knobX
    // is 0.575 when on and -0.575 when off; the knob, 0.69 across, keeps a gap of 0.07 to the end.
    // The word goes to the other side, at -0.431 when on.
    const float knobX = (size.x - size.y) / 2 * (on ? 1.0f : -1.0f);
    AddDecoration(*track, name + ".knob", "circle", WHITE, {knobX, 0, 0}, {size.y - 0.14f, size.y - 0.14f});
    AddText(*track, name + ".label", on ? "ON" : "OFF", 0.34f, {-knobX * 0.75f, 0, 0}, {1.0f, 0.5f});
    return track;
}

// A labelled row with a switch at its right; the switch's button is `name`, its pictures name.on/name.off.
Switch* AddSwitchRow(GameScene& g, Element& window, const std::string& name, const std::string& label,
                     float y, Button*& button) {
    AddText(window, name + ".title", label, 0.46f, {LABEL_X, y, 0}, {5.6f, 0.7f}, INK, true,
            TextAlignment::Left);
    // Handed back through the reference, since the caller adds the press listener to the button
    // while the returned switch goes to the settings screen.
    button = AddButton(window, name, "rounded", CARD_EDGE, {SWITCH_X, y, 0}, SWITCH_SIZE);
    auto* s = g.scene->AddComponent<Switch>(button);
    // Both pictures lie on the same spot and neither is hidden here; which one shows is left to
    // the switch component.
    s->onImage = AddSwitchPicture(*button, name + ".on", true);
    s->offImage = AddSwitchPicture(*button, name + ".off", false);
    return s;
}

Button* AddLinkButton(Element& window, const std::string& name, const std::string& label, float y) {
    Button* b = AddButton(window, name, "rounded", BUTTON, {0, y, 0}, {7.6f, 0.95f});
    AddText(*b, name + ".label", label, 0.42f, {0, 0, 0}, {7.2f, 0.6f});
    return b;
}

}  // namespace

SettingsParts WireSettings(GameScene& g) {
    SettingsParts parts;
    Element* window = g.WindowByKey("settings");
    if (window == nullptr) {
        // Every pointer is still null here, so callers have to check before using a part.
        return parts;
    }
    Text* version = AddText(*window, "versionText", "", 0.36f, {0, 4.75f, 0}, {8.6f, 0.5f}, INK_SOFT, false);
    parts.soundSwitch = AddSwitchRow(g, *window, "soundSwitch", "SOUND", 3.55f, parts.soundBtn);
    parts.musicSwitch = AddSwitchRow(g, *window, "musicSwitch", "MUSIC", 2.25f, parts.musicBtn);
    parts.unlimitedMoneySwitch =
        AddSwitchRow(g, *window, "unlimitedMoneySwitch", "UNLIMITED MONEY", 0.95f, parts.unlimitedMoneyBtn);

    AddText(*window, "nameInputField.title", "NAME", 0.46f, {LABEL_X, -0.3f, 0}, {5.6f, 0.7f}, INK, true,
            TextAlignment::Left);
    parts.nameInputField = Add<TextInput>(*window, "nameInputField", {0, -1.25f, 0}, {7.6f, 0.95f});
    parts.nameInputField->picture = "rounded";
    parts.nameInputField->color = CARD_EDGE;
    parts.nameInputField->textColor = INK;
    parts.nameInputField->fontSize = 0.44f;
    parts.nameInputField->placeholder = "Your name";
    // Typing stops where the saved record's limit is, so a name kept is the name typed.
    parts.nameInputField->characterLimit = DataManager::MAX_USERNAME_CHARACTERS;

    parts.privacyBtn = AddLinkButton(*window, "privacyBtn", "PRIVACY POLICY", -2.75f);
    parts.termsBtn = AddLinkButton(*window, "termsBtn", "TERMS OF SERVICE", -3.95f);
    parts.feedbackBtn = AddLinkButton(*window, "feedbackBtn", "SEND FEEDBACK", -5.15f);

    // Scene-wide, so that the panel shows the flags and the name from the first frame on.
    SettingsScreen* s = g.scene->AddComponent<SettingsScreen>();
    parts.settingsScreen = s;
    s->soundSwitch = parts.soundSwitch;
    s->musicSwitch = parts.musicSwitch;
    s->unlimitedMoneySwitch = parts.unlimitedMoneySwitch;
    s->soundManager = g.soundManager;
    s->versionText = version;
    s->nameInputField = parts.nameInputField;
    // Read once, during wiring: the screen keeps these values, and a later change of the
    // environment does not reach it. Without a platform the log is passed as null.
    const LinkSettings links = LinkSettings::FromEnvironment(
        nullptr, Platform::instance != nullptr ? Platform::instance->log : nullptr);
    s->privacyUrl = links.privacyUrl;
    s->termsUrl = links.termsUrl;
    s->feedbackEmail = links.feedbackEmail;

    // The listeners hold the screen by raw pointer, so it has to live as long as the controls can
    // fire.
    parts.soundBtn->onClick.AddListener([s] { s->SwitchSound(); });
    parts.musicBtn->onClick.AddListener([s] { s->SwitchMusic(); });
    parts.unlimitedMoneyBtn->onClick.AddListener([s] { s->SwitchUnlimitedMoney(); });
    // Runs when editing ends, not at each keystroke, so a half-typed name is not handed over.
    parts.nameInputField->onEndEdit.AddListener([s](const std::string& name) { s->SetUsername(name); });
    parts.privacyBtn->onClick.AddListener([s] { s->OpenPrivacy(); });
    parts.termsBtn->onClick.AddListener([s] { s->OpenTerms(); });
    parts.feedbackBtn->onClick.AddListener([s] { s->SendEmailFeedback(); });
    return parts;
}

}  // namespace quorvane
