/*
 * Checks how an X server's properties, the environment and a GPU beside the server lead to the
 * verdict that GL is drawn on the CPU. The table of cases feeds DrawsOnCpu made-up values and
 * needs no display. The last two tests probe over a connection: one asks a private Xvfb, the other
 * a display number where no server is expected. Without an answer the verdict must be false.
 */
#include "platform/desktop/X11GlProbe.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <map>
#include <string>
#include <thread>

#include "common/Subprocess.h"
#include "common/TempDir.h"

namespace quorvane {
namespace {

// A virtual display's server: GLX served by Mesa, no direct rendering.
X11GlProbe::Server VirtualDisplay() {
    X11GlProbe::Server s;
    s.glx = true;
    s.glxVendors = "mesa";
    return s;
}

struct Case {
    const char* name;
    X11GlProbe::Server server;
    std::map<std::string, std::string> environment;
    bool gpuBesideServer = false;
    bool onCpu = false;
};

// Starts from the virtual display, which does draw on the CPU, so a case that sets one field shows
// what that field alone does to the verdict. Lambdas passed here must not capture, or they would
// not convert to the function pointer.
X11GlProbe::Server With(void (*change)(X11GlProbe::Server&)) {
    X11GlProbe::Server s = VirtualDisplay();
    change(s);
    return s;
}

class X11GlProbeDecisionTest : public testing::TestWithParam<Case> {};

TEST_P(X11GlProbeDecisionTest, OnlyAServerWithoutAnyWayToAGpuAndAPlainEnvironmentMeanTheCpu) {
    const Case& c = GetParam();
    // Stands in for the process environment, so variables set on the machine running the test
    // cannot change a result. An unset name gives nullptr, as getenv does.
    const auto environment = [&c](const char* name) -> const char* {
        auto it = c.environment.find(name);
        return it == c.environment.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(X11GlProbe::DrawsOnCpu(c.server, environment, c.gpuBesideServer), c.onCpu);
}

// A variable being set is not enough to rule out the CPU; its value counts. GALLIUM_DRIVER as
// llvmpipe, a software rasterizer, keeps the CPU verdict while d3d12 ends it, and the GLX vendor
// name does likewise with mesa and nvidia.
INSTANTIATE_TEST_SUITE_P(
    Servers, X11GlProbeDecisionTest,
    testing::Values(
        Case{"VirtualDisplay", VirtualDisplay(), {}, false, true},
        Case{"NoGlAtAll", With([](auto& s) { s = {}; }), {}, false, true},
        Case{"Dri3", With([](auto& s) { s.dri3 = true; }), {}, false, false},
        Case{"Dri2", With([](auto& s) { s.dri2 = true; }), {}, false, false},
        Case{"GpuMakersOwnGl", With([](auto& s) { s.vendorGl = true; }), {}, false, false},
        Case{"OtherVendorLibrary", With([](auto& s) { s.glxVendors = "nvidia"; }), {}, false, false},
        Case{"ServerNamesNoVendor", With([](auto& s) { s.glxVendors = ""; }), {}, false, false},
        Case{"GpuTheServerDoesNotKnow", VirtualDisplay(), {}, true, false},
        Case{"PreloadedInterposer", VirtualDisplay(), {{"LD_PRELOAD", "libvglfaker.so"}}, false, false},
        Case{"EmptyPreload", VirtualDisplay(), {{"LD_PRELOAD", ""}}, false, true},
        Case{"SoftwareDriverByName", VirtualDisplay(), {{"GALLIUM_DRIVER", "llvmpipe"}}, false, true},
        Case{"GpuDriverByName", VirtualDisplay(), {{"GALLIUM_DRIVER", "d3d12"}}, false, false},
        Case{"LoaderOverride", VirtualDisplay(), {{"MESA_LOADER_DRIVER_OVERRIDE", "zink"}}, false, false},
        Case{"VendorChosenByName", VirtualDisplay(), {{"__GLX_VENDOR_LIBRARY_NAME", "nvidia"}}, false, false},
        Case{"MesaChosenByName", VirtualDisplay(), {{"__GLX_VENDOR_LIBRARY_NAME", "mesa"}}, false, true}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A private virtual display, stopped at the end of the test.
class VirtualDisplayServer {
  public:
    VirtualDisplayServer() {
        test::ProcessOptions o;
        o.workDir = dir_.Path();
        o.timeoutSeconds = 60;
        try {
            pid_ = test::StartProcess(
                {"Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "320x240x24"}, o);
        } catch (const std::exception&) {
            // Leaves display_ empty, which the test takes as a reason to skip and not to fail.
            return;
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (std::chrono::steady_clock::now() < deadline) {
            // With -displayfd 1 Xvfb picks a free display itself and writes its number to standard
            // output once it is ready. The file is opened afresh each round, since it may still be
            // missing or empty.
            std::ifstream in(dir_.Path() + "/.stdout");
            int number = -1;
            if (in >> number && number >= 0) {
                display_ = ":" + std::to_string(number);
                return;
            }
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                // waitpid has already reaped the process, so the destructor must neither signal
                // nor wait for this pid, which the system may reuse.
                pid_ = -1;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    ~VirtualDisplayServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            // The server has to be gone before dir_ is destroyed, which happens after this body,
            // because its output file lies in that folder.
            test::WaitForProcess(pid_, dir_.Path());
        }
    }
    // ":N", or "" when Xvfb could not be started.
    const std::string& Display() const { return display_; }

  private:
    TempDir dir_;
    pid_t pid_ = -1;
    std::string display_;
};

TEST(X11GlProbeTest, AVirtualDisplayIsAskedOverTheWireAndDrawsGlOnTheCpu) {
    VirtualDisplayServer server;
    if (server.Display().empty())
        GTEST_SKIP() << "Xvfb cannot be started here";
    X11GlProbe probe(server.Display().c_str());
    if (!X11GlProbe::CanAsk()) {
        EXPECT_FALSE(probe.Answer().has_value()) << "built without the X protocol library, nothing is asked";
        return;
    }
    // Stops the test here on failure, since the next line dereferences the optional.
    ASSERT_TRUE(probe.Answer().has_value());
    const X11GlProbe::Server& s = *probe.Answer();
    EXPECT_TRUE(s.glx);
    EXPECT_EQ(s.glxVendors, "mesa");
    EXPECT_FALSE(s.dri2 || s.dri3 || s.vendorGl);
    // The lookup reports each variable as unset, so the verdict rests on the server's answer
    // alone.
    EXPECT_TRUE(X11GlProbe::DrawsOnCpu(
        s, [](const char*) { return nullptr; }, false));
}

TEST(X11GlProbeTest, ADisplayThatCannotBeReachedGivesNoAnswerAndNoCpuVerdict) {
    X11GlProbe probe(":32767");
    EXPECT_FALSE(probe.Answer().has_value());
    EXPECT_FALSE(probe.DrawsOnCpuHere());
}

}  // namespace
}  // namespace quorvane
