/*
 * Fills the settings panel from the saved data and writes the player's changes back. Each switch
 * method flips its flag in DataManager's data, then updates the switch and what depends on the
 * flag, so DataManager's instance must exist before these methods and Start run. The links all go
 * through Open, and the feedback mail's subject and body are escaped on the way.
 */
#include "ui/SettingsScreen.h"

#include "earnings/GemsDisplayManager.h"
#include "engine/Text.h"
#include "engine/TextInput.h"
#include "online/PlayerName.h"
#include "platform/LinkHandler.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "state/DataManager.h"
#include "ui/GameVersion.h"
#include "ui/InfoPanel.h"
#include "ui/SoundManager.h"
#include "ui/Switch.h"

namespace quorvane {

namespace {

void Show(Switch* s, bool state) {
    if (s != nullptr) {
        s->SetButtonState(state);
    }
}

bool IsUnreserved(unsigned char c) {
    // ASCII ranges only: the bytes of a multi-byte UTF-8 letter are 0x80 or more, so they count as
    // reserved and get escaped.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~';
}

// The form escape: unreserved bytes as they are, a blank as "+", every other byte "%XX".
std::string FormEscape(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    // The longest result is three characters for each byte.
    out.reserve(text.size() * 3);
    for (char ch : text) {
        // Where char is signed, a byte such as 0xC3 would be negative and c >> 4 would index
        // outside HEX; as unsigned it gives 12 and 3, "%C3".
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            out += ch;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 0xF];
        }
    }
    return out;
}

}  // namespace

void SettingsScreen::Start() {
    if (versionText != nullptr) {
        versionText->text = GameVersion::Text();
    }
    const Data& data = DataManager::instance->data;
    Show(soundSwitch, data.soundOn);
    Show(musicSwitch, data.musicOn);
    Show(unlimitedMoneySwitch, data.unlimitedMoney);
    if (nameInputField != nullptr) {
        nameInputField->text = DataManager::GetUsername();
    }
}

void SettingsScreen::SwitchSound() {
    // A reference, so the flip lands in the shared data itself, before RefreshAudioMute runs.
    bool& on = DataManager::instance->data.soundOn;
    on = !on;
    Show(soundSwitch, on);
    if (soundManager != nullptr) {
        soundManager->RefreshAudioMute();
    }
}

void SettingsScreen::SwitchMusic() {
    bool& on = DataManager::instance->data.musicOn;
    on = !on;
    Show(musicSwitch, on);
    if (soundManager != nullptr) {
        soundManager->RefreshAudioMute();
    }
}

void SettingsScreen::SwitchUnlimitedMoney() {
    bool& on = DataManager::instance->data.unlimitedMoney;
    on = !on;
    Show(unlimitedMoneySwitch, on);
    // The coin counter follows the flag every frame; the gem counters change only when told.
    if (GemsDisplayManager::instance != nullptr) {
        GemsDisplayManager::instance->RefreshAll();
    }
}

void SettingsScreen::SetUsername(const std::string& newUsername) {
    // A name the leaderboard refuses would fail every request from now on: the stored name stays.
    if (const std::string problem = PlayerName::Problem(newUsername); !problem.empty()) {
        // The field still holds the refused text, so it is set back to the stored name.
        if (nameInputField != nullptr) {
            nameInputField->text = DataManager::GetUsername();
        }
        LogInfo("The name was not changed: the name " + problem + ".");
        InfoPanel::ShowInfo(NAME_REFUSED);
        return;
    }
    DataManager::UpdateUsername(newUsername);
}

void SettingsScreen::OpenPrivacy() {
    Open(privacyUrl);
}

void SettingsScreen::OpenTerms() {
    Open(termsUrl);
}

void SettingsScreen::SendEmailFeedback() {
    Open(FeedbackLink(feedbackEmail, GameVersion::Text()));
}

std::string SettingsScreen::MyEscapeURL(std::string_view url) {
    std::string escaped = FormEscape(url);
    std::string out;
    out.reserve(escaped.size());
    for (char c : escaped) {
        // A plus sign in the input is already "%2B" here, so each "+" left stands for a blank: "a
        // +b" becomes "a+%2Bb", then "a%20%2Bb".
        if (c == '+') {
            out += "%20";
        } else {
            out += c;
        }
    }
    return out;
}

std::string SettingsScreen::FeedbackLink(const std::string& address, const std::string& version) {
    const std::string subject = MyEscapeURL(FEEDBACK_SUBJECT);
    // The line break and the blank after it are escaped too, so the body ends in "%0D%0A%20". The
    // address is joined as it stands and relies on the mailbox rule of LinkSettings.
    const std::string body = MyEscapeURL("Version: " + version + "\r\n ");
    return "mailto:" + address + "?subject=" + subject + "&body=" + body;
}

void SettingsScreen::Open(const std::string& url) {
    if (Platform::instance == nullptr || Platform::instance->links == nullptr) {
        return;
    }
    // The handler's log line says why; the player learns that nothing opened, at once or when it is known.
    const auto tell = [] { InfoPanel::ShowInfo(LINK_FAILED); };
    // False means the link failed at once, so the player is told here; the handler also gets the
    // callback for a failure known later. It captures nothing, so it may outlive this call and the
    // panel.
    if (!Platform::instance->links->OpenURL(url, tell)) {
        tell();
    }
}

}  // namespace quorvane
