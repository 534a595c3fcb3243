/*
 * Checks the desktop reminders: the argument lists of their timers, the schedule file that carries
 * them from run to run, and the hand-over to the user's systemd. Scheduling returns at once and
 * the programs run behind it, so a test reads the calls only after FinishHandOff or after the
 * service is destroyed, both of which wait for them. One fixture records the argument lists
 * through its own runner; another puts scripts on PATH and starts real processes. The last tests
 * cover the program runner itself.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <regex>
#include <string>
#include <vector>

#include "common/TempDir.h"
#include "platform/desktop/DesktopNotifications.h"
#include "platform/desktop/ProgramRunner.h"
#include "platform/fake/MemoryLog.h"

namespace quorvane {
namespace {

using Arguments = std::vector<std::string>;

NotificationChannel Channel(bool highPriority = false) {
    NotificationChannel c;
    // The tests schedule on channel "1"; with another id here their reminders would name an
    // unregistered channel, which takes nothing.
    c.id = "1";
    c.name = "Default Game Channel";
    c.highPriority = highPriority;
    return c;
}

Notification Reminder(const std::string& title, const std::string& body, const std::string& small,
                      const std::string& large, int hour = 13) {
    // The result of FromCivil is dereferenced without a check, so the hour must make a valid time.
    return Notification{title, body, *DateTime::FromCivil(2025, 5, 1, hour, 0, 0), small, large};
}

struct TimerCase {
    const char* name;
    Notification notification;
    bool highPriority;
    Arguments expected;
};

// GoogleTest finds this function through the namespace of the type and prints the case's name in
// place of its raw bytes.
void PrintTo(const TimerCase& c, std::ostream* os) {
    *os << c.name;
}

// The front of every timer's arguments, up to the notification program.
Arguments TimerFront(const std::string& unit, const std::string& when) {
    // The options of systemd-run stand before the "--", and the program to start with its own
    // arguments after it. Tests below read the unit name at index 4, so an argument added before
    // it would move what they look at. The accuracy setting matters because systemd may otherwise
    // fire a timer up to a minute late.
    return {"systemd-run",
            "--user",
            "--quiet",
            "--collect",
            "--unit=" + unit,
            "--description=Quorvane reminder",
            "--on-calendar=" + when,
            "--timer-property=AccuracySec=1s",
            "--",
            "notify-send",
            "--app-name=Quorvane",
            "--hint=string:desktop-entry:net.quorvane.Quorvane"};
}

Arguments Joined(Arguments a, const Arguments& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class TimerArguments : public ::testing::TestWithParam<TimerCase> {};

TEST_P(TimerArguments, AreTheExactListHandedToTheServiceManager) {
    const TimerCase& c = GetParam();
    // The argument list is built without running anything, and the comparison covers the order as
    // well as the content.
    EXPECT_EQ(DesktopNotifications::TimerArguments("quorvane-reminder-0badf00d-7", c.notification,
                                                   Channel(c.highPriority)),
              c.expected);
}

// The small icon goes to --icon and the large one to the image-path hint, both with the prefix
// quorvane-. The case without icons has neither argument, rather than one with a bare prefix. A
// high priority channel changes the urgency from normal to critical.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimerArguments,
    ::testing::Values(
        TimerCase{
            "EarningsWithBothIcons",
            Reminder("\xF0\x9F\x92\xB0 Offline Earnings!", "\xF0\x9F\x93\xBA You've earned 1.5K, come back!",
                     "icon_0", "icon_1"),
            false,
            Joined(TimerFront("quorvane-reminder-0badf00d-7", "2025-05-01 13:00:00"),
                   {"--urgency=normal", "--icon=quorvane-icon_0", "--hint=string:image-path:quorvane-icon_1",
                    "--", "\xF0\x9F\x92\xB0 Offline Earnings!",
                    "\xF0\x9F\x93\xBA You've earned 1.5K, come back!"})},
        // Texts that look like options or shell syntax stay single arguments after the end of options.
        TimerCase{
            "TextsThatLookLikeOptionsOrShell",
            Reminder("--urgency=critical", "; rm -rf ~ && $(reboot) 'x' \"y\"", "icon_0", "icon_1", 9), false,
            Joined(TimerFront("quorvane-reminder-0badf00d-7", "2025-05-01 09:00:00"),
                   {"--urgency=normal", "--icon=quorvane-icon_0", "--hint=string:image-path:quorvane-icon_1",
                    "--", "--urgency=critical", "; rm -rf ~ && $(reboot) 'x' \"y\""})},
        TimerCase{"HighPriorityChannelWithoutIcons", Reminder("T", "B", "", "", 23), true,
                  Joined(TimerFront("quorvane-reminder-0badf00d-7", "2025-05-01 23:00:00"),
                         {"--urgency=critical", "--", "T", "B"})}),
    [](const ::testing::TestParamInfo<TimerCase>& info) { return std::string(info.param.name); });

TEST(ReminderUnits, ThePrefixIsStablePerDataDirAndCancelMatchesOnlyIt) {
    // The prefix depends on the data folder alone, so a later run can cancel the timers of an
    // earlier one, while a game with another data folder keeps its own.
    const std::string a = DesktopNotifications::UnitPrefix("/home/p/.local/share/quorvane");
    EXPECT_EQ(a, DesktopNotifications::UnitPrefix("/home/p/.local/share/quorvane"));
    EXPECT_NE(a, DesktopNotifications::UnitPrefix("/home/p/other"));
    // regex_match must match the whole text, so the prefix ends with the dash after eight hex
    // digits, and the * in the cancel pattern stands for the number that follows.
    EXPECT_TRUE(std::regex_match(a, std::regex("quorvane-reminder-[0-9a-f]{8}-"))) << a;
    EXPECT_EQ(DesktopNotifications::CancelArguments(a),
              (Arguments{"systemctl", "--user", "stop", a + "*.timer"}));
}

TEST(ReminderUnits, AServiceManagerIsSeenOnlyThroughItsSocket) {
    TempDir dir;
    // A null, an empty and a relative runtime folder each count as no service manager, and so does
    // a real folder without the socket in it.
    EXPECT_FALSE(DesktopNotifications::UserServiceManagerRuns(nullptr));
    EXPECT_FALSE(DesktopNotifications::UserServiceManagerRuns(""));
    EXPECT_FALSE(DesktopNotifications::UserServiceManagerRuns("relative/run"));
    EXPECT_FALSE(DesktopNotifications::UserServiceManagerRuns(dir.Path().c_str()));
    std::filesystem::create_directory(dir / "systemd");
    // A plain file of that name is no service manager.
    TempDir::Write(dir / "systemd/private", "");
    EXPECT_FALSE(DesktopNotifications::UserServiceManagerRuns(dir.Path().c_str()));
    std::filesystem::remove(dir / "systemd/private");

    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    // Starting from zeros matters: the path is copied in without a terminator, and the zero after
    // it ends the text.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = dir / "systemd/private";
    // sun_path is a small fixed array, so a temporary folder with a long path stops the test here
    // instead of being cut short. Strictly less leaves room for the final zero.
    ASSERT_LT(path.size(), sizeof address.sun_path);
    path.copy(address.sun_path, path.size());
    // Binding creates the socket file. Nothing listens on it, so the answer below cannot depend on
    // a connection being accepted.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_TRUE(DesktopNotifications::UserServiceManagerRuns(dir.Path().c_str()));
    ::close(fd);
}

// The service on a temporary data dir, with the programs it runs recorded instead of run.
class DesktopReminders : public ::testing::Test {
  protected:
    TempDir dir;
    MemoryLog log;
    // The runner fills this without a lock while a hand-over is under way, so read it after
    // FinishHandOff, or where nothing was queued.
    std::vector<Arguments> runs;
    // What the runner returns for each program, 0 for success. Set it before scheduling, as the
    // requests run behind the calls.
    int status = 0;

    DesktopNotifications::Options Delivering(bool possible = true) {
        DesktopNotifications::Options o;
        o.deliver = true;
        // Set by hand, so the outcome does not depend on whether the computer running the test has
        // a service manager.
        o.deliveryPossible = possible;
        // The runner captures the fixture, so a service that uses it must end first; as a local of
        // the test body it does.
        o.runner = [this](const Arguments& a, int) {
            runs.push_back(a);
            return status;
        };
        return o;
    }

    std::vector<std::string> FilesInDir() const {
        std::vector<std::string> names;
        // The order of the entries is not specified, so comparing the names in sequence works only
        // while one file is expected.
        for (const auto& e : std::filesystem::directory_iterator(dir.Path())) {
            names.push_back(e.path().filename().string());
        }
        return names;
    }
};

TEST_F(DesktopReminders, CancelThenScheduleRunsTheTimersAndKeepsTheScheduleOnDisk) {
    const std::string prefix = DesktopNotifications::UnitPrefix(dir.Path());
    {
        // The inner scope destroys this service, so the checks after it read only what it left on
        // disk.
        DesktopNotifications service(dir.Path(), &log, Delivering());
        EXPECT_TRUE(service.Delivering());
        EXPECT_FALSE(service.CreateNotification()) << "no channel is registered yet";
        service.Initialize({Channel()});
        service.CancelAllScheduledNotifications();
        const Notification first = Reminder("A", "a", "icon_0", "icon_1", 13);
        const Notification second = Reminder("B", "b", "icon_0", "icon_1", 14);
        ASSERT_TRUE(service.CreateNotification());
        service.ScheduleNotification(first, "1");
        service.ScheduleNotification(second, "1");
        // A channel never registered takes nothing.
        service.ScheduleNotification(second, "2");

        service.FinishHandOff();
        // One cancel and two timers. The reminder for the unknown channel caused no call, and it
        // used up no number either, as the next run shows by going on with 3.
        ASSERT_EQ(runs.size(), 3u);
        EXPECT_EQ(runs[0], DesktopNotifications::CancelArguments(prefix));
        EXPECT_EQ(runs[1], DesktopNotifications::TimerArguments(prefix + "1", first, Channel()));
        EXPECT_EQ(runs[2], DesktopNotifications::TimerArguments(prefix + "2", second, Channel()));
        EXPECT_EQ(service.Scheduled(), (std::vector<ScheduledNotification>{{first, "1"}, {second, "1"}}));
    }
    // Only the schedule itself is left in the folder: no half-written copy beside it.
    EXPECT_EQ(FilesInDir(), std::vector<std::string>{DesktopNotifications::FILE_NAME});
    const std::vector<ScheduledNotification> kept = DesktopNotifications::ReadSchedule(dir.Path());
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[1].notification.title, "B");
    EXPECT_EQ(kept[1].notification.deliveryTime.ToIso(), "2025-05-01 14:00:00");

    // The next run finds the schedule and numbers its timers on, so no name is taken twice.
    runs.clear();
    DesktopNotifications again(dir.Path(), &log, Delivering());
    EXPECT_EQ(again.Scheduled(), kept);
    again.Initialize({Channel()});
    again.ScheduleNotification(Reminder("C", "c", "icon_0", "icon_1"), "1");
    again.FinishHandOff();
    // A single call: the two kept reminders were already handed over, so Initialize does not send
    // them again.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0][4], "--unit=" + prefix + "3");
    again.CancelAllScheduledNotifications();
    // The file is already empty when the cancel call returns, without waiting for the stop command
    // behind it.
    EXPECT_TRUE(DesktopNotifications::ReadSchedule(dir.Path()).empty());
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(DesktopReminders, WithoutAServiceManagerTheScheduleIsKeptAndOneLineSaysSo) {
    DesktopNotifications service(dir.Path(), &log, Delivering(false));
    EXPECT_FALSE(service.Delivering());
    service.Initialize({Channel()});
    // The second round shows that the message comes once for each service, not once for each
    // reminder, and that cancelling still clears the schedule: one entry is left, not two.
    for (int i = 0; i < 2; ++i) {
        service.CancelAllScheduledNotifications();
        service.ScheduleNotification(Reminder("A", "a", "icon_0", "icon_1"), "1");
    }
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(DesktopNotifications::ReadSchedule(dir.Path()).size(), 1u);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].text.find("Reminders cannot be delivered here"), std::string::npos);
}

TEST_F(DesktopReminders, AServiceManagerThatFailsIsLoggedOnceAndTheScheduleStillKept) {
    status = 1;
    DesktopNotifications service(dir.Path(), &log, Delivering());
    service.Initialize({Channel()});
    service.ScheduleNotification(Reminder("A", "a", "icon_0", "icon_1"), "1");
    service.ScheduleNotification(Reminder("B", "b", "icon_0", "icon_1"), "1");
    service.FinishHandOff();
    // The first failure does not keep the second request from being tried, but the log holds a
    // single warning for both.
    EXPECT_EQ(runs.size(), 2u);
    EXPECT_EQ(DesktopNotifications::ReadSchedule(dir.Path()).size(), 2u);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.lines[0].warning);
}

TEST_F(DesktopReminders, ADamagedScheduleStartsEmptyWithAWarning) {
    // The texts are broken JSON, a list where an object belongs, a counter out of range and an
    // entry whose time cannot be read. Each costs one warning and leaves a service that can be
    // used.
    for (const char* text : {"{", "[]", R"({"version":1,"next":0,"notifications":[]})",
                             R"({"version":1,"next":2,"notifications":[{"time":"soon"}]})"}) {
        SCOPED_TRACE(text);
        log.Clear();
        TempDir::Write(dir / DesktopNotifications::FILE_NAME, text);
        DesktopNotifications service(dir.Path(), &log, {});
        EXPECT_TRUE(service.Scheduled().empty());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_TRUE(log.lines[0].warning);
    }
}

TEST_F(DesktopReminders, ALinkPlantedUnderTheScheduleNeverLeadsItsWritesElsewhere) {
    TempDir other;
    const std::string victim = other / "victim";
    TempDir::Write(victim, "the player's own file\n");
    // The target comes first: the schedule's name becomes a link to the victim.
    std::filesystem::create_symlink(victim, dir / DesktopNotifications::FILE_NAME);
    DesktopNotifications service(dir.Path(), &log, {});
    EXPECT_TRUE(service.Scheduled().empty());
    service.Initialize({Channel()});
    service.ScheduleNotification(Reminder("A", "a", "icon_0", "icon_1"), "1");
    EXPECT_EQ(TempDir::Read(victim), "the player's own file\n");
    // The name now holds a file of its own. Had the service opened it for writing, the text would
    // have gone through the link into the victim.
    EXPECT_FALSE(std::filesystem::is_symlink(dir / DesktopNotifications::FILE_NAME));
    EXPECT_EQ(DesktopNotifications::ReadSchedule(dir.Path()).size(), 1u);
}

// A counter out of range is no reason to lose the schedule: the numbering starts again after the numbers
// the kept timers use, and a counter at its end never runs past what a number holds.
TEST_F(DesktopReminders, AReminderCounterOutOfRangeStartsTheNumberingAgainAndKeepsTheSchedule) {
    const std::string prefix = DesktopNotifications::UnitPrefix(dir.Path());
    // The kept timer has number 7, so numbering that starts again after it must give the next one
    // 8.
    const std::string entry = R"({"time":"2025-05-01 13:00:00","channel":"1","title":"A","body":"a",)"
                              R"("smallIcon":"icon_0","largeIcon":"icon_1","unit":")" +
                              prefix + R"(7"})";
    // The first two are the largest signed and unsigned 64-bit numbers, where adding one would
    // overflow. The others are too small, not whole, not a number at all, or whole but above the
    // highest number allowed.
    for (const std::string next : {"9223372036854775807", "18446744073709551615", "0", "-5", "1.5", "\"2\"",
                                   "1000000000000", "null"}) {
        SCOPED_TRACE(next);
        log.Clear();
        runs.clear();
        TempDir::Write(dir / DesktopNotifications::FILE_NAME,
                       R"({"version":1,"next":)" + next + R"(,"notifications":[)" + entry + "]}");
        {
            DesktopNotifications service(dir.Path(), &log, Delivering());
            ASSERT_EQ(service.Scheduled().size(), 1u);
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_TRUE(log.lines[0].warning);
            service.Initialize({Channel()});
            service.ScheduleNotification(Reminder("B", "b", "icon_0", "icon_1"), "1");
            service.FinishHandOff();
            ASSERT_FALSE(runs.empty());
            // Other calls may come before the new timer's, so only the last one is looked at.
            EXPECT_EQ(runs.back()[4], "--unit=" + prefix + "8");
        }
        // The next run finds both, and numbers on.
        DesktopNotifications again(dir.Path(), &log, {});
        EXPECT_EQ(again.Scheduled().size(), 2u);
    }

    // The last number is followed by the first.
    log.Clear();
    runs.clear();
    // A counter at MAX_NUMBER is still valid: that number is given out once and the numbering then
    // goes on with 1, since 0 is out of range. No warning is logged for it.
    TempDir::Write(dir / DesktopNotifications::FILE_NAME,
                   R"({"version":1,"next":)" + std::to_string(DesktopNotifications::MAX_NUMBER) +
                       R"(,"notifications":[]})");
    DesktopNotifications service(dir.Path(), &log, Delivering());
    service.Initialize({Channel()});
    service.ScheduleNotification(Reminder("A", "a", "icon_0", "icon_1"), "1");
    service.ScheduleNotification(Reminder("B", "b", "icon_0", "icon_1"), "1");
    service.FinishHandOff();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0][4], "--unit=" + prefix + std::to_string(DesktopNotifications::MAX_NUMBER));
    EXPECT_EQ(runs[1][4], "--unit=" + prefix + "1");
    EXPECT_TRUE(log.lines.empty());
}

// The user's service manager stood in for by systemd-run and systemctl scripts on PATH, which log each
// call to a file and answer as the test says.
class FakeServiceManager : public DesktopReminders {
  protected:
    TempDir bin;
    // Read while the members are initialised, before the constructor's body changes PATH. The
    // fallback is needed because a string cannot be built from a null pointer.
    std::string savedPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "/usr/bin:/bin";

    // The scripts' folder goes first so that they are found before the real programs. The rest of
    // PATH stays, because the scripts call sleep themselves.
    FakeServiceManager() { setenv("PATH", (bin.Path() + ":" + savedPath).c_str(), 1); }
    // The services are locals of the test bodies, so they have ended by the time PATH is put back.
    ~FakeServiceManager() override { setenv("PATH", savedPath.c_str(), 1); }

    // Both programs run this shell text after logging their arguments.
    void Answer(const std::string& body) {
        for (const char* program : {"systemd-run", "systemctl"}) {
            // Each run appends one line before `body` starts, so a run that is later stopped is
            // counted too. The name at the front of the line tells the two programs apart.
            TempDir::Write(bin / program, "#!/bin/sh\necho \"$0 $*\" >>'" + Calls() + "'\n" + body);
            std::filesystem::permissions(bin / program, std::filesystem::perms::owner_all);
        }
    }
    std::string Calls() const { return bin / "calls"; }
    std::vector<std::string> CallLines() const {
        std::vector<std::string> lines;
        std::istringstream in(TempDir::Read(Calls()));
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }
    static DesktopNotifications::Options RealPrograms() {
        DesktopNotifications::Options o;
        // No runner is set here, so the service starts the programs it finds on PATH, which are
        // the scripts.
        o.deliver = true;
        o.deliveryPossible = true;
        return o;
    }
    // The six reminders the game schedules at a start or a quit, after cancelling the earlier ones.
    static void PlayReminder(DesktopNotifications& service) {
        // With the cancel, the hours 13 to 18 make seven program calls, the count that the tests
        // below expect.
        service.CancelAllScheduledNotifications();
        for (int hour = 13; hour < 19; ++hour) {
            service.ScheduleNotification(Reminder("A", "a", "icon_0", "icon_1", hour), "1");
        }
    }
    std::vector<DesktopNotifications::Entry> Kept() const {
        // Decode is used because its entries also carry the unit name and the hand-over state. A
        // file that cannot be decoded gives an empty list, so the tests check the size before
        // looping over it.
        auto schedule = DesktopNotifications::Decode(TempDir::Read(dir / DesktopNotifications::FILE_NAME));
        return schedule ? schedule->entries : std::vector<DesktopNotifications::Entry>{};
    }
};

// Scheduling hands the requests to the service manager and comes back at once: here the manager answers
// only once the test has seen every call come back, which a caller that waited for it never would.
TEST_F(FakeServiceManager, SchedulingNeverWaitsForTheServiceManager) {
    const std::string release = bin / "release";
    // Answers once released; gives up (fails) after about twenty seconds.
    Answer("i=0\nwhile [ ! -e '" + release + "' ]; do sleep 0.01; i=$((i+1)); [ $i -lt 2000 ] || exit 1; done\n"
           "echo answered >>'" + Calls() + "'\n");
    {
        DesktopNotifications service(dir.Path(), &log, RealPrograms());
        service.Initialize({Channel()});
        PlayReminder(service);
        // The end of the scope then waits for the released scripts, so their answers are all in
        // the file when it is read.
        TempDir::Write(release, "");
    }
    const std::vector<std::string> calls = CallLines();
    // The count takes only lines that are exactly "answered", so the logged argument lines do not
    // add to it.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "answered"), 7) << TempDir::Read(Calls());
    const auto kept = Kept();
    ASSERT_EQ(kept.size(), 6u);
    for (const auto& e : kept) {
        EXPECT_TRUE(e.handedOver) << e.unit;
    }
    EXPECT_TRUE(log.lines.empty());
}

// A manager that never answers holds the end up no longer than the bound; what it did not take is kept as
// such, said in the log, and handed over at the next start, after a cancel.
TEST_F(FakeServiceManager, WhatAManagerThatNeverAnswersDidNotTakeGoesToItAtTheNextStart) {
    // exec puts sleep in the shell's place, so stopping the process that was started stops the
    // sleep itself and leaves no child behind.
    Answer("exec sleep 60\n");
    {
        DesktopNotifications service(dir.Path(), &log, RealPrograms());
        service.Initialize({Channel()});
        PlayReminder(service);
    }
    const auto kept = Kept();
    ASSERT_EQ(kept.size(), 6u);
    for (const auto& e : kept) {
        EXPECT_FALSE(e.handedOver) << e.unit;
    }
    ASSERT_FALSE(log.lines.empty());
    EXPECT_NE(log.lines.back().text.find("6 of the reminders could not be handed to the service manager"),
              std::string::npos)
        << log.lines.back().text;
    // Only the first request was ever asked: the rest of the batch found its time up.
    EXPECT_EQ(CallLines().size(), 1u) << TempDir::Read(Calls());

    // Starts the call log afresh, so that the indices below count from the first call of the next
    // run.
    std::filesystem::remove(Calls());
    Answer("exit 0\n");
    log.Clear();
    {
        DesktopNotifications next(dir.Path(), &log, RealPrograms());
        // Nothing is scheduled in this run: Initialize alone brings the hand-over of the kept
        // reminders about.
        next.Initialize({Channel()});
        next.FinishHandOff();
    }
    const std::vector<std::string> calls = CallLines();
    ASSERT_EQ(calls.size(), 7u) << TempDir::Read(Calls());
    // The stop must come first. A request that was cut off may still have set its timer, and
    // systemd would refuse a second unit of the same name.
    EXPECT_NE(calls[0].find("systemctl --user stop"), std::string::npos) << calls[0];
    for (size_t i = 0; i < kept.size(); ++i) {
        // The reminders keep their unit names and their order from the first run. The space after
        // the name keeps number 1 from also matching 10.
        EXPECT_NE(calls[i + 1].find("--unit=" + kept[i].unit + " "), std::string::npos) << calls[i + 1];
    }
    for (const auto& e : Kept()) {
        EXPECT_TRUE(e.handedOver) << e.unit;
    }
    EXPECT_TRUE(log.lines.empty());
}

TEST(ProgramRunner, RunsAnArgumentListWithoutAShellAndStopsAHangingProgram) {
    // Each argument reaches the program whole: "a;b" is no command separator.
    EXPECT_EQ(ProgramRunner::Run({"test", "a;b $(x)", "=", "a;b $(x)"}, 5000), 0);
    // test exits with 1 when the texts differ, so this shows that a program's own failure status
    // is passed on and is not turned into NOT_RUN.
    EXPECT_EQ(ProgramRunner::Run({"test", "a", "=", "b"}, 5000), 1);
    EXPECT_EQ(ProgramRunner::Run({"no-such-program-of-quorvane"}, 5000), ProgramRunner::NOT_RUN);
    EXPECT_EQ(ProgramRunner::Run({}, 5000), ProgramRunner::NOT_RUN);
    // The limit of 50 ms ends the program long before its 30 s. A stopped program gives the same
    // value as one that was not found, so callers cannot tell the two apart.
    EXPECT_EQ(ProgramRunner::Run({"sleep", "30"}, 50), ProgramRunner::NOT_RUN);
}

TEST(ProgramRunner, FindsProgramsOnlyInAbsoluteFolders) {
    TempDir dir;
    TempDir::Write(dir / "tool", "#!/bin/sh\n");
    std::filesystem::permissions(dir / "tool", std::filesystem::perms::owner_all);
    // The empty entry between the two colons means the working folder by Unix custom. The search
    // must pass over it and still go on to the last folder.
    EXPECT_EQ(ProgramRunner::FindOnPath("tool", "/nonexistent::" + dir.Path()), dir / "tool");
    // A program that is not found gives an empty text.
    EXPECT_EQ(ProgramRunner::FindOnPath("tool", "/nonexistent"), "");
    EXPECT_EQ(ProgramRunner::FindOnPath("tool", ""), "");
}

}  // namespace
}  // namespace quorvane
