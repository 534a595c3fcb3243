#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"

namespace quorvane {

class SoundManager;
class Switch;
class Text;
class TextInput;

// The settings panel: the version, the sound, music and unlimited-money switches, the player's name for
// the leaderboard, and the privacy, terms and feedback links.
class SettingsScreen : public Component {
  public:
    Switch* soundSwitch = nullptr;
    Switch* musicSwitch = nullptr;
    Switch* unlimitedMoneySwitch = nullptr;
    SoundManager* soundManager = nullptr;
    Text* versionText = nullptr;
    TextInput* nameInputField = nullptr;

    // The addresses the links open (settings of the build, see LinkSettings).
    std::string privacyUrl;
    std::string termsUrl;
    std::string feedbackEmail;

    // The subject of the feedback mail, before escaping.
    static constexpr const char* FEEDBACK_SUBJECT = "[Quorvane] Feedback";

    // Shows the version, the three flags and the stored name, once (the started notice).
    void Start() override;

    void SwitchSound();
    void SwitchMusic();
    // Also shows the gem counters again: "UNLIMITED" while on, the stored gems once off.
    void SwitchUnlimitedMoney();
    // What the banner says when a link could not be opened (no browser or mail program took it).
    static constexpr const char* LINK_FAILED = "Could not open the link";
    // What the banner says when the name field holds a name the leaderboard would refuse.
    static constexpr const char* NAME_REFUSED = "This name can't be used on the leaderboard";

    // Stores the name as entered when the leaderboard takes it (PlayerName); otherwise the field shows the
    // stored name again and the banner says why nothing changed.
    void SetUsername(const std::string& newUsername);
    void OpenPrivacy();
    void OpenTerms();
    void SendEmailFeedback();

    // Escapes `url` for a web address: every UTF-8 byte outside letters, digits and "-_.~" becomes "%XX",
    // a blank "+", then every "+" of the result "%20".
    static std::string MyEscapeURL(std::string_view url);
    // The feedback mail link to `address` for the game's version text `version`.
    static std::string FeedbackLink(const std::string& address, const std::string& version);

  private:
    static void Open(const std::string& url);
};

}  // namespace quorvane
