#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Notifications.h"

namespace quorvane {

class Log;

// The real notification service. The schedule is kept in notifications.json in the data dir, replaced
// atomically at every change. Where the user's service manager runs, each reminder is also handed to it as
// a transient timer of its own (systemd-run --user --on-calendar=...) that shows it through the desktop's
// notification service (notify-send) at its time, whether the game is running then or not. The timers of
// one data dir share a name prefix, so cancelling removes exactly those. Where no service manager runs,
// the schedule is still kept and one log line says that reminders cannot be delivered here.
class DesktopNotifications : public NotificationService {
  public:
    // Runs a program from its argument list; gives its exit status, or a negative number when it could not
    // be run.
    using Runner = std::function<int(const std::vector<std::string>&)>;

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

    // Reads the schedule kept by the last run. An empty dataDir keeps the schedule in memory only.
    DesktopNotifications(const std::string& dataDir, Log* log, Options options);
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
        bool operator==(const Entry&) const = default;
    };
    // The file's text for a schedule.
    static std::string Encode(const std::vector<Entry>& entries, long long nextNumber);
    // Nothing when the text is not a schedule file of this format.
    static std::optional<std::vector<Entry>> Decode(const std::string& text, long long* nextNumber = nullptr);
    // The schedule kept in a data dir, in order; none when its file is missing or unreadable.
    static std::vector<ScheduledNotification> ReadSchedule(const std::string& dataDir);

  private:
    const NotificationChannel* FindChannel(const std::string& id) const;
    void Save();
    void Warn(const std::string& line);
    // Runs a program; a status other than 0 and `alsoFine` is logged once.
    void Run(const std::vector<std::string>& arguments, int alsoFine);

    std::string dir_;
    std::string unitPrefix_;
    Log* log_;
    Runner runner_;
    bool delivering_ = false;
    bool toldRunFailure_ = false;
    std::vector<NotificationChannel> channels_;
    std::vector<Entry> entries_;
    long long nextNumber_ = 1;
};

}  // namespace quorvane
