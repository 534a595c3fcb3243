/*
 * Checks the settings panel together with the static helpers it relies on: URL escaping, the
 * feedback link, the version text and the validation of configured link addresses. The helper
 * tests call their function directly on table rows and need no game. The panel tests start a game
 * on a shaped save record and press the panel's own buttons. They then compare what should have
 * moved together: the stored record, the switch pictures, the audio channels, the name field, the
 * banner text and the links handed to the fake platform.
 */
#include "ui/SettingsScreen.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

#include "board/BoardManager.h"
#include "common/GameFixture.h"
#include "economy/Utils.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "engine/TextInput.h"
#include "platform/fake/MemoryLog.h"
#include "ui/GameVersion.h"
#include "ui/LinkSettings.h"
#include "ui/Switch.h"

namespace quorvane {
namespace {

// `name` becomes the last part of the test's name, so it may hold only letters, digits and
// underscores and must be unique within its table. The same goes for the other case structs here.
struct EscapeCase {
    const char* name;
    const char* input;
    const char* escaped;
};

class MyEscapeURLTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(MyEscapeURLTest, EscapesEveryByteOutsideTheSafeSetAndBlanksAsPercent20) {
    // Escaping works byte by byte with upper-case hex digits. '[' is 0x5B and becomes %5B; the two
    // UTF-8 bytes C3 A9 of one accented letter become two escapes, %C3%A9.
    EXPECT_EQ(SettingsScreen::MyEscapeURL(GetParam().input), GetParam().escaped);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, MyEscapeURLTest,
    ::testing::Values(EscapeCase{"Subject", "[Quorvane] Feedback", "%5BQuorvane%5D%20Feedback"},
                      EscapeCase{"SafeCharactersStay", "az-AZ_09.~", "az-AZ_09.~"},
                      EscapeCase{"PlusIsEscapedNotTurnedIntoABlank", "a+b c", "a%2Bb%20c"},
                      EscapeCase{"LinkSeparators", "?&=#%/:@", "%3F%26%3D%23%25%2F%3A%40"},
                      EscapeCase{"LineBreakAndBlank", "\r\n ", "%0D%0A%20"},
                      EscapeCase{"Utf8Bytes", "caf\xC3\xA9 \xE2\x82\xAC", "caf%C3%A9%20%E2%82%AC"},
                      EscapeCase{"Empty", "", ""}),
    [](const ::testing::TestParamInfo<EscapeCase>& info) { return info.param.name; });

TEST(FeedbackLinkTest, IsTheMailtoLinkWithTheEscapedSubjectAndVersionBody) {
    const std::string link = SettingsScreen::FeedbackLink("help@example.org", "0.1.0 (abc123)");
    // The body decodes to "Version: 0.1.0 (abc123)", a CR LF line break and one blank, so the
    // player's own text starts on a new line. The '=' and '&' that separate the link's fields stay
    // unescaped, while the same characters inside a value would not.
    EXPECT_EQ(link,
              "mailto:help@example.org?subject=%5BQuorvane%5D%20Feedback"
              "&body=Version%3A%200.1.0%20%28abc123%29%0D%0A%20");
    // A plus stands for a blank only in form encoding; in a mailto link it is a literal plus and
    // would show up in the subject.
    EXPECT_EQ(link.find('+'), std::string::npos);
    EXPECT_EQ(link.find(' '), std::string::npos);
}

TEST(GameVersionTest, NamesTheReleaseAndTheCommitOfTheBuild) {
    // regex_match needs the whole text to fit, so anything before the version or after the closing
    // bracket fails. The commit is 7 to 40 lower-case hex digits, or the word "unknown".
    EXPECT_TRUE(
        std::regex_match(GameVersion::Text(), std::regex(R"(\d+\.\d+\.\d+ \(([0-9a-f]{7,40}|unknown)\))")))
        << GameVersion::Text();
}

struct AddressCase {
    const char* name;
    const char* value;
    bool web;
    bool mail;
};

class LinkAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(LinkAddressTest, OnlyPlainWebAndMailAddressesAreTaken) {
    EXPECT_EQ(LinkSettings::IsWebAddress(GetParam().value), GetParam().web);
    EXPECT_EQ(LinkSettings::IsMailAddress(GetParam().value), GetParam().mail);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, LinkAddressTest,
    ::testing::Values(AddressCase{"Https", "https://example.org/privacy?x=1", true, false},
                      AddressCase{"Http", "http://example.org", true, false},
                      AddressCase{"NoHost", "https://", false, false},
                      AddressCase{"OtherScheme", "file:///etc/passwd", false, false},
                      AddressCase{"SchemeNotAtStart", "xhttps://example.org", false, false},
                      AddressCase{"Blank", "https://example.org/a b", false, false},
                      AddressCase{"Mailbox", "team.feedback+game@mail.example.org", false, true},
                      AddressCase{"MailboxWithExtraHeader", "a@example.org?cc=b@example.org", false, false},
                      AddressCase{"MailboxWithTwoAts", "a@b@example.org", false, false},
                      AddressCase{"MailboxWithoutName", "@example.org", false, false},
                      AddressCase{"MailboxWithBlank", "a b@example.org", false, false}),
    [](const ::testing::TestParamInfo<AddressCase>& info) { return info.param.name; });

TEST(LinkSettingsTest, TheEnvironmentSetsTheAddressesAndARejectedValueKeepsTheDefault) {
    const std::map<std::string, const char*> env = {{"QUORVANE_PRIVACY_URL", "https://a.example/p"},
                                                    {"QUORVANE_TERMS_URL", "javascript:alert(1)"},
                                                    {"QUORVANE_FEEDBACK_EMAIL", "me@a.example"}};
    MemoryLog log;
    // The lookup stands in for getenv: it returns null for a name that is not set. The pointers
    // come from string literals, so they stay valid after the call.
    const LinkSettings s = LinkSettings::FromEnvironment(
        [&](const char* name) {
            auto it = env.find(name);
            return it != env.end() ? it->second : nullptr;
        },
        &log);
    EXPECT_EQ(s.privacyUrl, "https://a.example/p");
    EXPECT_EQ(s.termsUrl, LinkSettings::DEFAULT_TERMS_URL);
    EXPECT_EQ(s.feedbackEmail, "me@a.example");
    // Two of the three values are accepted without a word; the one warning belongs to the terms
    // address and names its variable.
    EXPECT_EQ(log.WarningCount(), 1);
    EXPECT_TRUE(log.Contains("QUORVANE_TERMS_URL", true));

    // Null for each name means nothing is configured, which leaves the defaults in place. The log
    // argument may be left out.
    const LinkSettings none = LinkSettings::FromEnvironment([](const char*) { return nullptr; });
    EXPECT_EQ(none.privacyUrl, LinkSettings::DEFAULT_PRIVACY_URL);
    EXPECT_EQ(none.feedbackEmail, LinkSettings::DEFAULT_FEEDBACK_EMAIL);
}

// The settings panel in the real game scene.
class SettingsScreenTest : public test::GameFixture {
  protected:
    SettingsScreen& Settings() { return *game.settings.settingsScreen; }
    // Starts the game on the record `shape` leaves and opens the settings panel.
    void OpenSettings(const std::function<void(Data&)>& shape = {}) {
        StartWith(shape);
        ASSERT_TRUE(game.settingsBtn->Press());
        Frame();
    }
    // Requires exactly one picture to be active, and the right one. With both shown or both hidden
    // the result is false whichever state is asked for.
    static bool Shows(const Switch& s, bool on) {
        return s.onImage->IsActiveSelf() == on && s.offImage->IsActiveSelf() == !on;
    }
};

TEST_F(SettingsScreenTest, TheSoundSwitchesFlipTheirFlagTheirPictureAndTheChannelAtOnce) {
    OpenSettings();
    const SettingsParts& p = game.settings;
    ASSERT_TRUE(Shows(*p.soundSwitch, true));
    ASSERT_TRUE(Shows(*p.musicSwitch, true));

    ASSERT_TRUE(p.soundBtn->Press());
    EXPECT_FALSE(D().soundOn);
    EXPECT_TRUE(Shows(*p.soundSwitch, false));
    EXPECT_TRUE(audio.Effects().IsMuted()) << "muted at once, not at the next start";
    EXPECT_FALSE(audio.Music().IsMuted());

    ASSERT_TRUE(p.musicBtn->Press());
    EXPECT_FALSE(D().musicOn);
    EXPECT_TRUE(Shows(*p.musicSwitch, false));
    EXPECT_TRUE(audio.Music().IsMuted());

    // Sound goes back on while music is still off, so a handler that applied one flag to both
    // channels would be caught here.
    ASSERT_TRUE(p.soundBtn->Press());
    EXPECT_TRUE(D().soundOn);
    EXPECT_TRUE(Shows(*p.soundSwitch, true));
    EXPECT_FALSE(audio.Effects().IsMuted());
    EXPECT_TRUE(audio.Music().IsMuted()) << "each switch has its own channel";
}

TEST_F(SettingsScreenTest, UnlimitedMoneyPaysEveryPriceAndTheStoredCoinsShowAgainBelowZero) {
    OpenSettings([](Data& d) { d.coins = 40; });
    const double price = BoardManager::GetObjectPrice(0);
    // The price has to exceed the 40 stored coins; otherwise the purchase below would succeed
    // without the switch and prove nothing.
    ASSERT_GT(price, 40);
    ASSERT_TRUE(game.settings.unlimitedMoneyBtn->Press());
    EXPECT_TRUE(Shows(*game.settings.unlimitedMoneySwitch, true));
    Frame();
    EXPECT_EQ(game.coinText->text, "UNLIMITED");
    EXPECT_EQ(game.gemText->text, "UNLIMITED");

    BoardManager::instance->BuyNewObject(0, false);
    // The purchase is still charged to the stored coins, which drop below zero; only the label
    // hides that while the switch is on.
    EXPECT_EQ(D().coins, 40 - price);

    ASSERT_TRUE(game.settings.unlimitedMoneyBtn->Press());
    EXPECT_FALSE(D().unlimitedMoney);
    EXPECT_TRUE(Shows(*game.settings.unlimitedMoneySwitch, false));
    // The money labels are compared after a further frame, whereas the switch pictures are checked
    // straight after the press.
    Frame();
    EXPECT_EQ(game.coinText->text, Utils::FormatedNumber(40 - price));
    EXPECT_EQ(game.gemText->text, std::to_string(D().gems));
}

TEST_F(SettingsScreenTest, ThePanelReadsTheFlagsTheNameAndTheVersionOnceWhenItStarts) {
    // The settings button is not pressed in this test, so the panel must have read the record when
    // the game started, not when it is opened.
    StartWith([](Data& d) {
        d.soundOn = false;
        d.unlimitedMoney = true;
        d.username = "Ada Lovelace";
    });
    const SettingsParts& p = game.settings;
    EXPECT_TRUE(Shows(*p.soundSwitch, false));
    EXPECT_TRUE(Shows(*p.musicSwitch, true));
    EXPECT_TRUE(Shows(*p.unlimitedMoneySwitch, true));
    EXPECT_EQ(p.nameInputField->text, "Ada Lovelace");
    EXPECT_EQ(Settings().versionText->text, GameVersion::Text());

    // Changes from elsewhere do not reach the panel: only its own switches change what it shows.
    D().soundOn = true;
    // From here the record and the panel disagree on purpose: sound is stored as on while its
    // switch still shows off, and the field keeps the earlier name.
    DataManager::UpdateUsername("Someone else");
    Frame();
    EXPECT_TRUE(Shows(*p.soundSwitch, false));
    EXPECT_EQ(p.nameInputField->text, "Ada Lovelace");
}

struct EnteredName {
    const char* name;
    // A std::string rather than a pointer, because the too-long case is built at run time.
    std::string entered;
    // Whether the name is stored; otherwise the stored name stays and the banner says why.
    bool stored;
};

// Uses WithParamInterface because the fixture already derives from ::testing::Test; TestWithParam
// would bring in a second copy of that base.
class SettingsNameTest : public SettingsScreenTest, public ::testing::WithParamInterface<EnteredName> {};

TEST_P(SettingsNameTest, TheNameIsStoredOnlyWhenTheLeaderboardTakesIt) {
    OpenSettings([](Data& d) { d.username = "Ada Lovelace"; });
    TextInput& field = *game.settings.nameInputField;
    // Setting the text directly goes round the filtering that Type() does, so control characters
    // and 33-character names reach the check made when editing ends.
    field.text = GetParam().entered;
    field.Focus();
    field.EndEdit();
    const std::string kept = GetParam().stored ? GetParam().entered : "Ada Lovelace";
    EXPECT_EQ(DataManager::GetUsername(), kept);
    EXPECT_EQ(field.text, kept) << "the field shows the name the leaderboard gets";
    // The banner text may not exist yet if nothing has been announced, so null counts as an empty
    // banner.
    const std::string banner = game.infoText != nullptr ? game.infoText->text : "";
    EXPECT_EQ(banner, GetParam().stored ? "" : SettingsScreen::NAME_REFUSED);
}

// Accepted names are kept exactly as entered, outer and doubled blanks included, yet a name of
// blanks alone is refused. The refused Unicode cases hold characters that are invisible or reorder
// the text around them.
INSTANTIATE_TEST_SUITE_P(Names, SettingsNameTest,
                         ::testing::Values(EnteredName{"Plain", "Grace", true},
                                           EnteredName{"BlanksKeptAsEntered", "  two  blanks ", true},
                                           EnteredName{"Accented", "\xC3\x89lodie", true},
                                           EnteredName{"Empty", "", false},
                                           EnteredName{"OnlyBlanks", "   ", false},
                                           EnteredName{"NextLineControl", "Ann\u0085", false},
                                           EnteredName{"ZeroWidthSpace", "A\u200Bnn", false},
                                           EnteredName{"DirectionOverride", "\u202Enna", false},
                                           EnteredName{"TooLong", std::string(33, 'x'), false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsScreenTest, TypingStopsAtTheLongestNameAndDropsControlCharacters) {
    OpenSettings();
    TextInput& field = *game.settings.nameInputField;
    field.text.clear();
    field.Focus();
    // The two control characters must not use up room: 'A' takes one place and
    // MAX_USERNAME_CHARACTERS - 1 of the x's fill the rest, so the surplus x's are dropped.
    field.Type("A\u0085\x1b" + std::string(DataManager::MAX_USERNAME_CHARACTERS + 5, 'x'));
    field.EndEdit();
    EXPECT_EQ(DataManager::GetUsername(), "A" + std::string(DataManager::MAX_USERNAME_CHARACTERS - 1, 'x'));
}

TEST_F(SettingsScreenTest, TheLinkButtonsHandTheirAddressesToTheSystemsHandler) {
    OpenSettings();
    // Set after the start, so the expected links do not depend on the configured addresses.
    Settings().privacyUrl = "https://a.example/privacy";
    Settings().termsUrl = "https://a.example/terms";
    Settings().feedbackEmail = "me@a.example";
    ASSERT_TRUE(game.settings.privacyBtn->Press());
    ASSERT_TRUE(game.settings.termsBtn->Press());
    ASSERT_TRUE(game.settings.feedbackBtn->Press());
    // Links are compared in the order of the presses. The first two go out unchanged; the mailbox
    // is first turned into a full mailto link carrying the running version.
    EXPECT_EQ(platform.links.opened,
              (std::vector<std::string>{"https://a.example/privacy", "https://a.example/terms",
                                        SettingsScreen::FeedbackLink("me@a.example", GameVersion::Text())}));
}

// A link nothing opens tells the player so: at once when the handler knows at once, else when it learns it.
TEST_F(SettingsScreenTest, ALinkThatCannotOpenSaysSoOnTheBanner) {
    OpenSettings();
    Settings().privacyUrl = "https://a.example/privacy";
    auto banner = [&] { return game.infoText != nullptr ? game.infoText->text : std::string(); };
    platform.links.failAtOnce = true;
    ASSERT_TRUE(game.settings.privacyBtn->Press());
    EXPECT_EQ(banner(), SettingsScreen::LINK_FAILED);

    // Emptied before each further step, so a message left from the previous one cannot satisfy the
    // next check.
    game.infoText->text.clear();
    platform.links.failAtOnce = false;
    platform.links.failLater = true;
    ASSERT_TRUE(game.settings.termsBtn->Press());
    EXPECT_EQ(banner(), "") << "nothing known yet";
    // Poll() delivers the late result, and the banner may appear only then.
    platform.links.Poll();
    EXPECT_EQ(banner(), SettingsScreen::LINK_FAILED);

    game.infoText->text.clear();
    platform.links.failLater = false;
    ASSERT_TRUE(game.settings.privacyBtn->Press());
    platform.links.Poll();
    EXPECT_EQ(banner(), "") << "a link that opened says nothing";
}

}  // namespace
}  // namespace quorvane
