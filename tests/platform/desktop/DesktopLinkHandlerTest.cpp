/*
 * Checks how links are handed to the desktop's xdg-open program, with a shell script in a
 * temporary folder in its place. OpenURL starts the program and returns at once; Poll notices its
 * end and reports a failing status once, unless the program outlived the watch time. A refused
 * address or a missing program is told by the return value alone, without the failure callback.
 */
#include "platform/desktop/DesktopLinkHandler.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <string>
#include <thread>

#include "common/TempDir.h"
#include "platform/fake/MemoryLog.h"

namespace quorvane {
namespace {

using namespace std::chrono_literals;

// A folder to stand in for the PATH, with an xdg-open of the test's own making in it.
struct Opener {
    TempDir folder;
    MemoryLog log;
    // Writes an xdg-open that keeps its arguments, one a line, in `args`, then runs `rest`.
    void Install(const std::string& rest) {
        const std::string script = folder / "xdg-open";
        // The arguments are written before `rest` runs, so they are on disk even if it exits or
        // sleeps. One line for each argument shows whether a link was split on its way.
        TempDir::Write(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                                   folder.File("args") + "'\n" + rest + "\n");
        ::chmod(script.c_str(), 0755);
    }
    DesktopLinkHandler Handler(std::chrono::milliseconds watch = 10s) {
        // The handler gets the address of this object's log, so the Opener must outlive it.
        return DesktopLinkHandler(&log, {folder.Path(), watch});
    }
    // Polls until the handler has no opener left or `limit` is over.
    static void PollUntilDone(DesktopLinkHandler& handler, std::chrono::milliseconds limit = 10s) {
        const auto end = std::chrono::steady_clock::now() + limit;
        // When the limit is over the loop simply ends, and the caller's own checks show the
        // failure.
        while (handler.Running() > 0 && std::chrono::steady_clock::now() < end) {
            handler.Poll();
            std::this_thread::sleep_for(5ms);
        }
    }
};

TEST(DesktopLinkHandlerTest, AnOpenerThatFindsNothingToOpenWithIsReportedWhenItEnds) {
    Opener o;
    o.Install("exit 3");
    DesktopLinkHandler handler = o.Handler();
    int failures = 0;
    // The link holds characters that a shell would act on, so passing it through one would change
    // what lands in the args file.
    const std::string url = "https://a.example/terms?x=1&y=$(touch${IFS}pwned)&z=`id`;w";
    ASSERT_TRUE(handler.OpenURL(url, [&] { ++failures; }));
    EXPECT_EQ(failures, 0) << "only Poll reports";
    Opener::PollUntilDone(handler);
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(o.log.Contains("ended with status 3", true));
    EXPECT_EQ(TempDir::Read(o.folder / "args"), url + "\n") << "the link is one argument, as it is";
    handler.Poll();
    EXPECT_EQ(failures, 1) << "reported once";
}

TEST(DesktopLinkHandlerTest, AnOpenerThatSucceedsOrKeepsRunningIsAnOpenedLink) {
    Opener o;
    o.Install("exit 0");
    DesktopLinkHandler handler = o.Handler();
    int failures = 0;
    ASSERT_TRUE(handler.OpenURL("mailto:me@a.example?subject=Hi", [&] { ++failures; }));
    Opener::PollUntilDone(handler);
    EXPECT_EQ(handler.Running(), 0u);

    // A browser run in the opener's place: past the watch its end no longer counts.
    o.Install("sleep 0.3; exit 4");
    // The watch lasts 50 ms and the opener 300 ms, so the poll at 100 ms finds the watch over and
    // the program still running. Its exit with 4 comes later and is not reported.
    DesktopLinkHandler watching = o.Handler(50ms);
    ASSERT_TRUE(watching.OpenURL("https://a.example/", [&] { ++failures; }));
    std::this_thread::sleep_for(100ms);
    watching.Poll();
    Opener::PollUntilDone(watching);
    EXPECT_EQ(watching.Running(), 0u) << "collected when it ended";
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(o.log.WarningCount(), 0);
}

TEST(DesktopLinkHandlerTest, WithoutAnOpenerOrWithAnAddressOfAnotherKindNothingIsRun) {
    Opener o;
    DesktopLinkHandler handler = o.Handler();
    bool called = false;
    EXPECT_FALSE(handler.OpenURL("https://a.example/", [&] { called = true; }));
    EXPECT_TRUE(o.log.Contains("no xdg-open", true));
    // With an opener in place, the refusals below can only come from the addresses themselves.
    o.Install("exit 0");
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "-e https://a.example/", "https://",
                            "https://a.example/\nsecond line", "https://a.example/ two"}) {
        EXPECT_FALSE(handler.OpenURL(url, [&] { called = true; })) << url;
    }
    EXPECT_EQ(handler.Running(), 0u);
    EXPECT_FALSE(called) << "a failure known at once is the caller's to tell";
}

}  // namespace
}  // namespace quorvane
