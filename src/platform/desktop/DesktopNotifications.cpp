#include "platform/desktop/DesktopNotifications.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/desktop/FolderFiles.h"
#include "platform/desktop/ProgramRunner.h"

namespace quorvane {

namespace {

using Json = nlohmann::ordered_json;

constexpr int FORMAT_VERSION = 1;
// A schedule file is a few kilobytes; anything far larger is not ours.
constexpr uint64_t MAX_FILE_BYTES = 1 << 20;

// A whole number of seconds: the service manager's timers and the file keep no fraction.
DateTime WholeSeconds(const DateTime& t) {
    // The remainder is cut off, not rounded: 2,750,000 microseconds become 2,000,000.
    const int64_t m = t.Microseconds();
    return DateTime::FromMicroseconds(m - m % 1000000);
}

int RunProgram(const std::vector<std::string>& arguments, int timeoutMs) {
    return ProgramRunner::Run(arguments, timeoutMs);
}

// The number at the end of a timer's name (after its last "-"), or 0.
long long UnitNumber(const std::string& unit) {
    long long n = 0;
    const size_t dash = unit.rfind('-');
    const char* begin = unit.data() + (dash == std::string::npos ? 0 : dash + 1);
    const char* end = unit.data() + unit.size();
    const auto [at, ec] = std::from_chars(begin, end, n);
    return ec == std::errc() && at == end && n >= 1 && n <= DesktopNotifications::MAX_NUMBER ? n : 0;
}

// Why reminders cannot reach the desktop from here, or "" when they can.
std::string UndeliverableReason() {
    if (!DesktopNotifications::UserServiceManagerRuns(std::getenv("XDG_RUNTIME_DIR"))) {
        return "no user service manager runs";
    }
    const char* path = std::getenv("PATH");
    const std::string folders = path != nullptr ? path : "";
    for (const char* program : {"systemd-run", "systemctl", "notify-send"}) {
        if (ProgramRunner::FindOnPath(program, folders).empty()) {
            return std::string(program) + " is not installed";
        }
    }
    return "";
}

}  // namespace

DesktopNotifications::DesktopNotifications(const std::string& dataDir, Log* log, Options options)
    : dir_(dataDir),
      unitPrefix_(UnitPrefix(dataDir)),
      log_(log),
      runner_(options.runner ? std::move(options.runner) : Runner(&RunProgram)) {
    if (options.deliver) {
        const std::string why = options.deliveryPossible
                                    ? (*options.deliveryPossible ? "" : "no user service manager runs")
                                    : UndeliverableReason();
        delivering_ = why.empty();
        if (!delivering_) {
            if (log_ != nullptr) {
                log_->Info("Reminders cannot be delivered here (" + why + "); they are only kept in " +
                           FILE_NAME);
            }
        }
    }
    if (delivering_) {
        queue_ = std::make_unique<ProgramQueue>(runner_, std::chrono::milliseconds(HAND_OFF_BOUND_MS));
    }
    if (dir_.empty()) {
        return;
    }
    FolderFiles folder(dir_);
    std::string text;
    const FolderFiles::ReadStatus status = folder.Read(FILE_NAME, text, MAX_FILE_BYTES);
    if (status == FolderFiles::ReadStatus::Missing) {
        return;
    }
    std::optional<Schedule> schedule = status == FolderFiles::ReadStatus::Ok ? Decode(text) : std::nullopt;
    if (!schedule) {
        Warn(std::string("The reminder schedule ") + FILE_NAME + " cannot be read; it starts empty");
        return;
    }
    entries_ = std::move(schedule->entries);
    nextNumber_ = schedule->nextNumber;
    if (schedule->numberingRestarted) {
        Warn(std::string("The reminder counter in ") + FILE_NAME + " is out of range; the numbering starts again");
    }
    // What the last run could not hand to the service manager goes to it once the channels are known.
    handOverKept_ = delivering_ && std::any_of(entries_.begin(), entries_.end(),
                                               [](const Entry& e) { return !e.handedOver; });
}

DesktopNotifications::~DesktopNotifications() {
    if (!queue_) {
        return;
    }
    FinishHandOff();
    queue_.reset();
    const auto behind = std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.handedOver; });
    if (behind > 0) {
        Warn(std::to_string(behind) + " of the reminders could not be handed to the service manager in time; "
             "they are handed over at the next start");
    }
    // The file keeps which reminders reached the service manager, for the next start.
    Save();
}

void DesktopNotifications::FinishHandOff() {
    if (queue_) {
        queue_->Finish();
        TakeAnswers();
    }
}

void DesktopNotifications::Initialize(const std::vector<NotificationChannel>& channels) {
    channels_ = channels;
    if (!handOverKept_) {
        return;
    }
    handOverKept_ = false;
    // The whole schedule again, after a cancel, so that no timer is there twice.
    HandOver(CancelArguments(unitPrefix_), true, "", 5);
    for (const Entry& e : entries_) {
        if (const NotificationChannel* channel = FindChannel(e.scheduled.channelId)) {
            HandOver(TimerArguments(e.unit, e.scheduled.notification, *channel), false, e.unit, 0);
        }
    }
}

void DesktopNotifications::CancelAllScheduledNotifications() {
    TakeAnswers();
    entries_.clear();
    Save();
    if (delivering_) {
        // No timer of ours being there is no failure (systemctl says 5 for no such unit).
        HandOver(CancelArguments(unitPrefix_), true, "", 5);
    }
}

std::optional<Notification> DesktopNotifications::CreateNotification() {
    // Until a channel is registered there is nothing to post a notification on.
    if (channels_.empty()) {
        return std::nullopt;
    }
    return Notification{};
}

void DesktopNotifications::ScheduleNotification(const Notification& notification,
                                                const std::string& channelId) {
    const NotificationChannel* channel = FindChannel(channelId);
    if (channel == nullptr) {
        return;
    }
    TakeAnswers();
    Entry e;
    e.scheduled.notification = notification;
    e.scheduled.notification.deliveryTime = WholeSeconds(notification.deliveryTime);
    e.scheduled.channelId = channelId;
    e.unit = NextUnit();
    entries_.push_back(e);
    Save();
    if (delivering_) {
        HandOver(TimerArguments(e.unit, e.scheduled.notification, *channel), false, e.unit, 0);
    }
}

// Returns copies in the order they were scheduled. Reminders whose time has passed are still among
// them, as nothing here takes out single entries.
std::vector<ScheduledNotification> DesktopNotifications::Scheduled() const {
    std::vector<ScheduledNotification> out;
    out.reserve(entries_.size());
    for (const Entry& e : entries_) {
        out.push_back(e.scheduled);
    }
    return out;
}

// The first channel with the id wins. The pointer goes into channels_ and is good only until
// Initialize replaces the list.
const NotificationChannel* DesktopNotifications::FindChannel(const std::string& id) const {
    for (const NotificationChannel& c : channels_) {
        if (c.id == id) {
            return &c;
        }
    }
    return nullptr;
}

// A failed write is logged but not passed on: the list in memory stays as it is, and the caller
// still starts or stops its timers.
void DesktopNotifications::Save() {
    if (dir_.empty()) {
        return;
    }
    FolderFiles folder(dir_);
    std::string temporary;
    const int fd = folder.Ok() ? folder.CreateUnique(std::string(FILE_NAME) + ".new.", temporary) : -1;
    if (fd < 0) {
        Warn(std::string("The reminder schedule cannot be written to ") + dir_);
        return;
    }
    // Written whole under a fresh name and renamed over the old file: a crash leaves one or the other.
    if (!FolderFiles::WriteAndClose(fd, Encode(entries_, nextNumber_)) ||
        !folder.Rename(temporary, FILE_NAME)) {
        folder.Remove(temporary);
        Warn(std::string("The reminder schedule cannot be written to ") + dir_);
        return;
    }
    folder.Sync();
}

void DesktopNotifications::Warn(const std::string& line) {
    if (log_ != nullptr) {
        log_->Warning(line);
    }
}

std::string DesktopNotifications::NextUnit() {
    const std::string unit = unitPrefix_ + std::to_string(nextNumber_);
    // Far beyond any number of runs; the numbering starts again rather than run past what a number holds.
    nextNumber_ = nextNumber_ < MAX_NUMBER ? nextNumber_ + 1 : 1;
    return unit;
}

void DesktopNotifications::HandOver(std::vector<std::string> arguments, bool newBatch, const std::string& unit,
                                    int alsoFine) {
    Request request{arguments.front(), unit, alsoFine};
    const uint64_t id = queue_->Add(std::move(arguments), newBatch);
    requests_.emplace(id, std::move(request));
}

void DesktopNotifications::TakeAnswers() {
    if (!queue_) {
        return;
    }
    for (const ProgramQueue::Outcome& outcome : queue_->TakeOutcomes()) {
        auto it = requests_.find(outcome.id);
        if (it == requests_.end()) {
            continue;
        }
        const Request request = std::move(it->second);
        requests_.erase(it);
        const bool ok = outcome.status == 0 || outcome.status == request.alsoFine;
        if (ok && !request.unit.empty()) {
            // An entry cancelled since is gone; only one still scheduled is marked.
            for (Entry& e : entries_) {
                if (e.unit == request.unit) {
                    e.handedOver = true;
                }
            }
        }
        // One line is enough: the same cause fails every reminder after it. A request a later cancel
        // replaced is no failure.
        if (!ok && !toldRunFailure_ && outcome.status != ProgramQueue::DROPPED) {
            toldRunFailure_ = true;
            Warn(request.program + " failed (status " + std::to_string(outcome.status) +
                 "); reminders may not arrive");
        }
    }
}

// The path is hashed as it is spelled, so a folder must be given the same way on each run for
// cancelling to find its timers. Separate folders get prefixes of their own to keep their
// reminders apart.
std::string DesktopNotifications::UnitPrefix(const std::string& dataDir) {
    // FNV-1a: short, stable across runs and builds.
    uint32_t hash = 2166136261u;
    for (unsigned char c : dataDir) {
        hash = (hash ^ c) * 16777619u;
    }
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", hash);
    return std::string("quorvane-reminder-") + hex + "-";
}

std::string DesktopNotifications::CalendarTime(const DateTime& time) {
    return time.ToIso();
}

std::vector<std::string> DesktopNotifications::TimerArguments(const std::string& unit,
                                                              const Notification& notification,
                                                              const NotificationChannel& channel) {
    std::vector<std::string> a = {
        "systemd-run",
        "--user",
        "--quiet",
        // Unloaded once it has run, even when the notification could not be shown.
        "--collect",
        "--unit=" + unit,
        "--description=" + std::string(APP_NAME) + " reminder",
        "--on-calendar=" + CalendarTime(notification.deliveryTime),
        // The default accuracy of a minute would show a reminder up to a minute late.
        "--timer-property=AccuracySec=1s",
        "--",
        "notify-send",
        "--app-name=" + std::string(APP_NAME),
        "--hint=string:desktop-entry:" + std::string(DESKTOP_ENTRY),
        std::string("--urgency=") + (channel.highPriority ? "critical" : "normal"),
    };
    if (!notification.smallIcon.empty()) {
        a.push_back("--icon=" + std::string(ICON_PREFIX) + notification.smallIcon);
    }
    if (!notification.largeIcon.empty()) {
        a.push_back("--hint=string:image-path:" + std::string(ICON_PREFIX) + notification.largeIcon);
    }
    // Whatever the texts begin with, they are never read as options.
    a.push_back("--");
    a.push_back(notification.title);
    a.push_back(notification.body);
    return a;
}

std::vector<std::string> DesktopNotifications::CancelArguments(const std::string& unitPrefix) {
    // systemctl matches the pattern against its own units; no shell ever sees it.
    return {"systemctl", "--user", "stop", unitPrefix + "*.timer"};
}

// Looks for the manager's private socket without connecting to it. A relative folder is refused,
// as it would be looked up from the current directory.
bool DesktopNotifications::UserServiceManagerRuns(const char* xdgRuntimeDir) {
    if (xdgRuntimeDir == nullptr || xdgRuntimeDir[0] != '/') {
        return false;
    }
    struct stat st {};
    const std::string socket = std::string(xdgRuntimeDir) + "/systemd/private";
    return ::stat(socket.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

std::string DesktopNotifications::Encode(const std::vector<Entry>& entries, long long nextNumber) {
    Json list = Json::array();
    for (const Entry& e : entries) {
        const Notification& n = e.scheduled.notification;
        list.push_back(Json{{"time", n.deliveryTime.ToIso()},
                            {"channel", e.scheduled.channelId},
                            {"title", n.title},
                            {"body", n.body},
                            {"smallIcon", n.smallIcon},
                            {"largeIcon", n.largeIcon},
                            {"unit", e.unit},
                            {"handedOver", e.handedOver}});
    }
    Json file = {{"version", FORMAT_VERSION}, {"next", nextNumber}, {"notifications", list}};
    return file.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::optional<DesktopNotifications::Schedule> DesktopNotifications::Decode(const std::string& text) {
    const Json file = Json::parse(text, nullptr, false);
    if (file.is_discarded() || !file.is_object() || file.value("version", Json()) != FORMAT_VERSION) {
        return std::nullopt;
    }
    const auto list = file.find("notifications");
    if (list == file.end() || !list->is_array()) {
        return std::nullopt;
    }
    Schedule schedule;
    for (const Json& item : *list) {
        if (!item.is_object()) {
            return std::nullopt;
        }
        auto text = [&](const char* key) -> std::optional<std::string> {
            const auto it = item.find(key);
            if (it == item.end() || !it->is_string()) {
                return std::nullopt;
            }
            return it->get<std::string>();
        };
        const auto time = text("time");
        const auto channel = text("channel");
        const auto title = text("title");
        const auto body = text("body");
        const auto small = text("smallIcon");
        const auto large = text("largeIcon");
        const auto unit = text("unit");
        std::optional<DateTime> at = time ? DateTime::ParseIso(*time) : std::nullopt;
        if (!at || !channel || !title || !body || !small || !large || !unit) {
            return std::nullopt;
        }
        Entry e;
        e.scheduled.notification = Notification{*title, *body, *at, *small, *large};
        e.scheduled.channelId = *channel;
        e.unit = *unit;
        // A file written before this was kept handed every reminder over before saying it was scheduled;
        // anything but a yes or no is handed over again, which does no harm.
        const auto handed = item.find("handedOver");
        e.handedOver = handed == item.end() || (handed->is_boolean() && handed->get<bool>());
        schedule.entries.push_back(std::move(e));
    }
    // Checked against the range before it is taken as a number of ours: a huge one would overflow.
    const auto next = file.find("next");
    bool inRange = false;
    if (next != file.end() && next->is_number_unsigned()) {
        inRange = next->get<uint64_t>() >= 1 && next->get<uint64_t>() <= static_cast<uint64_t>(MAX_NUMBER);
    }
    if (inRange) {
        schedule.nextNumber = static_cast<long long>(next->get<uint64_t>());
    } else {
        schedule.numberingRestarted = true;
        // On after the numbers the kept timers use, so no name is taken twice.
        for (const Entry& e : schedule.entries) {
            const long long n = UnitNumber(e.unit);
            if (n >= schedule.nextNumber && n < MAX_NUMBER) {
                schedule.nextNumber = n + 1;
            }
        }
    }
    return schedule;
}

std::vector<ScheduledNotification> DesktopNotifications::ReadSchedule(const std::string& dataDir) {
    std::vector<ScheduledNotification> out;
    FolderFiles folder(dataDir);
    std::string text;
    if (!folder.Ok() || folder.Read(FILE_NAME, text, MAX_FILE_BYTES) != FolderFiles::ReadStatus::Ok) {
        return out;
    }
    if (std::optional<Schedule> schedule = Decode(text)) {
        for (Entry& e : schedule->entries) {
            out.push_back(std::move(e.scheduled));
        }
    }
    return out;
}

}  // namespace quorvane
