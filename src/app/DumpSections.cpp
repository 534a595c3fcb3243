/*
 * Builds one JSON object that describes the running game out of named sections, each backed by a
 * function. AddGameSections registers the game's own sections through Add, and Collect later calls
 * every registered function and files its result under the section's name. Nothing is read at
 * registration: the singletons and the caller's functions are consulted during Collect, so
 * sections may be registered before the game's objects exist. A section whose object is absent
 * yields null or an empty value, which keeps its key in the result.
 */
#include "app/DumpSections.h"

#include "online/LeaderboardManager.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/SimulatedAds.h"
#include "platform/desktop/DesktopNotifications.h"
#include "platform/desktop/JsonLinesAnalytics.h"
#include "platform/fake/RecordingLinkHandler.h"
#include "rewards/FloatingPresentManager.h"
#include "rewards/PresentRewardPanel.h"
#include "scene/GameSceneBuilder.h"
#include "state/DataJson.h"
#include "state/DataManager.h"
#include "ui/ScreenManager.h"

namespace quorvane {

// Names stay unique: a second Add under a known name swaps the function and keeps the section's
// original position, so a caller can override a standard section by adding its own after
// AddGameSections. The linear search keeps registration order, which a map keyed by name would
// lose.
void DumpSections::Add(const std::string& name, Source source) {
    for (auto& [n, s] : sections_) {
        if (n == name) {
            s = std::move(source);
            return;
        }
    }
    sections_.emplace_back(name, std::move(source));
}

bool DumpSections::Has(const std::string& name) const {
    for (const auto& [n, s] : sections_) {
        if (n == name) {
            return true;
        }
    }
    return false;
}

// Order is that of each name's first Add; replacing a section does not move it.
std::vector<std::string> DumpSections::Names() const {
    std::vector<std::string> names;
    for (const auto& [n, s] : sections_) {
        names.push_back(n);
    }
    return names;
}

DumpSections::Json DumpSections::Collect() const {
    Json out = Json::object();
    for (const auto& [name, source] : sections_) {
        // A section added with an empty function still gets its key, with null as the value;
        // calling an empty std::function would throw. An exception from a source is not caught
        // here and ends the whole collection.
        out[name] = source ? source() : Json();
    }
    return out;
}

// Each lambda copies just the function it needs out of `sources`, so the struct may go once this
// returns, but whatever those functions refer to must live as long as Collect can be called.
void DumpSections::AddGameSections(DumpSections& sections, GameSources sources) {
    sections.Add("data", [] {
        if (DataManager::instance == nullptr) {
            return Json();
        }
        // Parsed with exceptions on, unlike the analytics lines and request bodies below: this
        // text comes from the game's own serializer.
        return Json::parse(DataJson::ToJson(DataManager::instance->data));
    });
    // The navigation keys of the screen manager; before the game runs both are empty, as at start.
    sections.Add("currentScreen", [] {
        return Json(ScreenManager::instance != nullptr ? ScreenManager::instance->currentScreen : "");
    });
    sections.Add("previousScreen", [] {
        return Json(ScreenManager::instance != nullptr ? ScreenManager::instance->previousScreen : "");
    });
    // The banner's text element holds the last message; it stays empty until the first one.
    sections.Add("info", [infoText = sources.infoText] {
        const std::string* text = infoText ? infoText() : nullptr;
        // Having no text function, a null pointer and an empty string all come out as null, so a
        // reader needs just one test for "no message yet".
        return text != nullptr && !text->empty() ? Json(*text) : Json();
    });
    sections.Add("log", [logLines = sources.logLines] {
        Json lines = Json::array();
        // Without a log function the loop runs over an empty vector, giving an empty array rather
        // than null.
        for (const LogLine& line : logLines ? logLines() : std::vector<LogLine>{}) {
            lines.push_back(Json{{"level", line.warning ? "warning" : "info"}, {"text", line.text}});
        }
        return lines;
    });
    sections.Add("sounds", [playedEffects = sources.playedEffects] {
        return playedEffects ? Json(playedEffects()) : Json::array();
    });
    // The analytics events as the data dir's analytics file holds them, oldest first.
    sections.Add("analytics", [] {
        Json events = Json::array();
        // The cast gives null both for no service and for one of another type; either way the
        // section is an empty array.
        const auto* analytics = Platform::instance != nullptr
                                    ? dynamic_cast<const JsonLinesAnalytics*>(Platform::instance->analytics)
                                    : nullptr;
        if (analytics == nullptr) {
            return events;
        }
        for (const std::string& line : JsonLinesAnalytics::ReadLines(analytics->Path())) {
            // The `false` turns parse exceptions off: a malformed line comes back as a discarded
            // value and is then kept as a plain string. A line cut short to {"a": therefore shows
            // up as that text, and the events after it are still read.
            Json event = Json::parse(line, nullptr, false);
            events.push_back(event.is_discarded() ? Json(line) : event);
        }
        return events;
    });
    // The calls the game made to the ad service, in order.
    sections.Add("ads", [] {
        Json calls = Json::array();
        const auto* ads = Platform::instance != nullptr
                              ? dynamic_cast<const SimulatedAds*>(Platform::instance->ads)
                              : nullptr;
        if (ads == nullptr) {
            return calls;
        }
        for (const AdCall& call : ads->Calls()) {
            calls.push_back(Json{{"operation", call.operation}, {"placement", call.placement}});
        }
        return calls;
    });
    // The floating present's countdown and the present reward panel's offer (an offer outlives its panel
    // until the next one replaces it).
    sections.Add("present", [gameOf = sources.game] {
        // Asked anew at each collection, so the section follows the current game scene and no
        // pointer to an earlier one is kept.
        const GameScene* game = gameOf ? gameOf() : nullptr;
        if (game == nullptr) {
            return Json();
        }
        const FloatingPresentManager* manager = game->present.presentManager;
        const PresentRewardPanel* panel = game->shop.presentRewardPanel;
        // The section mixes fields of both objects, so it is null as a whole unless both are
        // there.
        if (manager == nullptr || panel == nullptr) {
            return Json();
        }
        return Json{{"shown", manager->IsPresentShown()},
                    {"countdown", manager->currentPresentCooldown},
                    {"period", manager->startingCooldown},
                    {"reward", panel->currentReward == PresentReward::GoldenBoxes ? "GoldenBoxes" : "Coins"},
                    {"coinsReward", panel->coinsReward}};
    });
    // The reminders waiting for their time, in the order they were scheduled, as the data dir keeps them.
    sections.Add("notifications", [] {
        Json list = Json::array();
        NotificationService* service =
            Platform::instance != nullptr ? Platform::instance->notifications : nullptr;
        if (service == nullptr) {
            return list;
        }
        const auto* desktop = dynamic_cast<const DesktopNotifications*>(service);
        // With a data folder the schedule is read back from what is stored there; a service of
        // another type, or one with an empty folder, is asked for its own list.
        const std::vector<ScheduledNotification> scheduled =
            desktop != nullptr && !desktop->Dir().empty() ? DesktopNotifications::ReadSchedule(desktop->Dir())
                                                          : service->Scheduled();
        for (const ScheduledNotification& s : scheduled) {
            const Notification& n = s.notification;
            list.push_back(Json{{"time", n.deliveryTime.ToIso()},
                                {"title", n.title},
                                {"body", n.body},
                                {"smallIcon", n.smallIcon},
                                {"largeIcon", n.largeIcon},
                                {"channel", s.channelId}});
        }
        return list;
    });
    // The links the game asked the system to open, in order (a headless run opens none).
    sections.Add("links", [] {
        const auto* links = Platform::instance != nullptr
                                ? dynamic_cast<const RecordingLinkHandler*>(Platform::instance->links)
                                : nullptr;
        return links != nullptr ? Json(links->opened) : Json::array();
    });
    // The leaderboard requests sent (the latest ones) and the last answer or error.
    sections.Add("leaderboard", [] {
        Json out = Json::object();
        const LeaderboardManager* m = LeaderboardManager::instance;
        Json requests = Json::array();
        if (m != nullptr) {
            for (const LeaderboardManager::SentRequest& r : m->sentRequests) {
                Json body = Json::parse(r.body, nullptr, false);
                requests.push_back(Json{{"url", r.url}, {"body", body.is_discarded() ? Json(r.body) : body}});
            }
        }
        out["requests"] = requests;
        // An error takes precedence over an answer, so at most one of the two keys appears; with
        // neither, the section holds just "requests".
        if (m != nullptr && !m->lastError.empty()) {
            out["error"] = m->lastError;
        } else if (m != nullptr && !m->lastAnswer.empty()) {
            out["answer"] = Json::parse(m->lastAnswer, nullptr, false);
        }
        return out;
    });
}

}  // namespace quorvane
