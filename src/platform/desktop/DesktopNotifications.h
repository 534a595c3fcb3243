#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Notifications.h"
#include "platform/desktop/ProgramQueue.h"

namespace quorvane {

class Log;

// The real notification service. The schedule is kept in notifications.json in the data dir, replaced
// atomically at every change. Where the user's service manager runs, each reminder is also handed to it as
// a transient timer of its own (systemd-run --user --on-calendar=...) that shows it through the desktop's
// notification service (notify-send) at its time, whether the game is running then or not. The timers of
// one data dir share a name prefix, so cancelling removes exactly those. The service manager is asked on
// a worker thread, each batch of requests (a cancel and the reminders after it) within one bound, so the
// game's frames never wait for it and its quit waits at most that bound; a reminder that could not be
// handed over is marked so in the file, logged, and handed over at the next start. Where no service
// manager runs, the schedule is still kept and one log line says that reminders cannot be delivered here.
class DesktopNotifications : public NotificationService {
  public:
    // Runs a program from its argument list within `timeoutMs`; gives its exit status, or a negative number
    // when it could not be run or did not end in time.
    using Runner = ProgramQueue::Runner;
    // The bound on one batch of requests to the service manager (a cancel and the reminders after it).
    static constexpr int HAND_OFF_BOUND_MS = 3000;

    struct Options {
        // Hand the reminders to the user's service manager; off, they are only kept in the schedule file.
        bool deliver = false;
        // What runs systemd-run and systemctl; the real programs when unset.
        Runner runner;
        // Whether a user service manager runs and the programs are there; looked up when unset.
        std::optional<bool> deliveryPossible;
    };

    static constexpr const char* FILE_NAME = "notifications.json";
    // How the app names itself to the desktop's notification service.
    static constexpr const char* APP_NAME = "Quorvane";
    // The menu entry's name without ".desktop": the desktop ties the reminders to the game through it.
    static constexpr const char* DESKTOP_ENTRY = "net.quorvane.Quorvane";
    // The installed icons' names are the resource names with this in front.
    static constexpr const char* ICON_PREFIX = "quorvane-";

    // Reads the schedule kept by the last run; what it could not hand to the service manager then is
    // handed over now. An empty dataDir keeps the schedule in memory only.
    DesktopNotifications(const std::string& dataDir, Log* log, Options options);
    // Waits for the requests still being handed over, at most until their bound, and keeps in the file
    // which reminders reached the service manager.
    ~DesktopNotifications() override;
    DesktopNotifications(const DesktopNotifications&) = delete;
    DesktopNotifications& operator=(const DesktopNotifications&) = delete;

    void Initialize(const std::vector<NotificationChannel>& channels) override;
    void CancelAllScheduledNotifications() override;
    std::optional<Notification> CreateNotification() override;
    void ScheduleNotification(const Notification& notification, const std::string& channelId) override;
    std::vector<ScheduledNotification> Scheduled() const override;

    // The data dir the schedule is kept in; empty when it is kept in memory only.
    const std::string& Dir() const { return dir_; }
    // Whether reminders reach the service manager.
    bool Delivering() const { return delivering_; }
    // Waits until every request to the service manager has been answered or its bound is up, then takes
    // in the answers (the reminders handed over, a failure to log).
    void FinishHandOff();

    // The timer name prefix of the data dir's reminders: "quorvane-reminder-" and a hash of the folder.
    static std::string UnitPrefix(const std::string& dataDir);
    // systemd's calendar form of a local time: "2025-05-01 13:00:00".
    static std::string CalendarTime(const DateTime& time);
    // The arguments that hand one reminder to the service manager as the timer `unit`.
    static std::vector<std::string> TimerArguments(const std::string& unit, const Notification& notification,
                                                   const NotificationChannel& channel);
    // The arguments that stop every timer whose name starts with `unitPrefix`.
    static std::vector<std::string> CancelArguments(const std::string& unitPrefix);
    // Whether the user's service manager runs, judged by its socket under the runtime dir.
    static bool UserServiceManagerRuns(const char* xdgRuntimeDir);

    // One schedule entry as kept in the file.
    struct Entry {
        ScheduledNotification scheduled;
        std::string unit;
        // Whether the service manager took its timer (an entry of a file that does not say was handed over).
        bool handedOver = false;
        bool operator==(const Entry&) const = default;
    };
    // The highest timer number; the numbering starts again at 1 after it.
    static constexpr long long MAX_NUMBER = 999999999999LL;
    // A schedule as the file keeps it.
    struct Schedule {
        std::vector<Entry> entries;
        // The number of the next timer, from 1 to MAX_NUMBER.
        long long nextNumber = 1;
        // The file's number was missing or out of range, so the numbering started again (after the
        // numbers the entries' timers use).
        bool numberingRestarted = false;
    };
    // The file's text for a schedule.
    static std::string Encode(const std::vector<Entry>& entries, long long nextNumber);
    // Nothing when the text is not a schedule file of this format.
    static std::optional<Schedule> Decode(const std::string& text);
    // The schedule kept in a data dir, in order; none when its file is missing or unreadable.
    static std::vector<ScheduledNotification> ReadSchedule(const std::string& dataDir);

  private:
    const NotificationChannel* FindChannel(const std::string& id) const;
    void Save();
    void Warn(const std::string& line);
    // Queues a request to the service manager; `unit` names the timer it hands over ("" for a cancel).
    void HandOver(std::vector<std::string> arguments, bool newBatch, const std::string& unit, int alsoFine);
    // Takes in the answers so far: marks the reminders handed over, logs the first failure once.
    void TakeAnswers();
    std::string NextUnit();

    // A request on its way to the service manager.
    struct Request {
        std::string program;
        std::string unit;
        int alsoFine = 0;
    };

    std::string dir_;
    std::string unitPrefix_;
    Log* log_;
    Runner runner_;
    bool delivering_ = false;
    bool toldRunFailure_ = false;
    // The file held reminders the last run could not hand over; they go at Initialize.
    bool handOverKept_ = false;
    std::map<uint64_t, Request> requests_;
    std::vector<NotificationChannel> channels_;
    std::vector<Entry> entries_;
    long long nextNumber_ = 1;
    // Made only when delivering; last, so its worker ends before what it reports into goes.
    std::unique_ptr<ProgramQueue> queue_;
};

}  // namespace quorvane
