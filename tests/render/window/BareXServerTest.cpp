#include <gtest/gtest.h>

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <string>

#include "app/DesktopApp.h"
#include "art/AppIcon.h"
#include "common/TempDir.h"
#include "platform/desktop/SdlWindow.h"

// The X server's own headers last: their macros (None, Status, ...) would clash with names above.
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace quorvane {
namespace {

// An X server of the test's own, with no window manager: nothing answers a window's request for full
// screen there, as on a bare kiosk display or a fresh Xvfb.
class BareXServer {
  public:
    explicit BareXServer(const char* screen) {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            // Its notes about displays already taken are of no interest here.
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDERR_FILENO);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp",
                   nullptr);
            _exit(127);
        }
        close(fds[1]);
        // Xvfb writes its display number and a line break once it is ready for clients.
        std::string number;
        char c = 0;
        while (pid_ > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (!number.empty())
            display_ = ":" + number;
    }
    ~BareXServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& Display() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
};

// The window's size and place as the X server has them (not as SDL believes them).
std::array<int, 4> ServerGeometry(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return {};
    XSync(info.info.x11.display, False);
    XWindowAttributes a;
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &a))
        return {};
    return {a.x, a.y, a.width, a.height};
}

// SDL's video on the test's server. On a loaded machine the first connection can be refused for a moment
// after the server said it is ready; a few tries within two seconds tell that from a server that is not
// there.
bool StartVideo() {
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (SDL_Init(SDL_INIT_VIDEO) == 0)
            return true;
        SDL_Delay(100);
    }
    return false;
}

// SDL draws on the test's server, with its software renderer.
void DrawOn(const BareXServer& server) {
    setenv("DISPLAY", server.Display().c_str(), 1);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
}

void Settle() {
    for (int i = 0; i < 20; ++i) {
        SDL_PumpEvents();
        SDL_Delay(5);
    }
}

TEST(BareXServerTest, FullScreenCoversTheScreenWithoutAWindowManagerAndComesBack) {
    BareXServer server("800x600x24");
    if (server.Display().empty())
        GTEST_SKIP() << "Xvfb could not be started";
    DrawOn(server);
    ASSERT_TRUE(StartVideo()) << SDL_GetError();
    {
        SdlWindow::Options options;
        options.width = 180;
        options.height = 320;
        options.x = 30;
        options.y = 40;
        SdlWindow window(options);
        ASSERT_TRUE(window.IsReady()) << window.Error();
        Settle();
        EXPECT_FALSE(window.WindowManagerRuns());

        window.SetFullScreen(true);
        Settle();
        EXPECT_TRUE(window.IsFullScreen());
        EXPECT_EQ(ServerGeometry(window.Window()), (std::array{0, 0, 800, 600}));
        int w = 0, h = 0;
        window.PixelSize(w, h);
        EXPECT_EQ((std::array{w, h}), (std::array{800, 600}))
            << "the picture is drawn for the window's real size";

        window.SetFullScreen(false);
        window.Place(30, 40, 180, 320);
        Settle();
        EXPECT_FALSE(window.IsFullScreen());
        EXPECT_EQ(ServerGeometry(window.Window())[2], 180);
        EXPECT_EQ(ServerGeometry(window.Window())[3], 320);
    }
    SDL_Quit();
}

TEST(BareXServerTest, TheGamesWindowCarriesItsIcon) {
    BareXServer server("320x240x24");
    if (server.Display().empty())
        GTEST_SKIP() << "Xvfb could not be started";
    DrawOn(server);
    // The app starts SDL's video itself; started here first, it only counts one more user.
    ASSERT_TRUE(StartVideo()) << SDL_GetError();
    {
        TempDir dir;
        DesktopApp::Options options;
        options.audio = false;
        options.placementDir = dir.Path();
        DesktopApp app(options);
        ASSERT_TRUE(app.Init()) << app.Error();
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_TRUE(SDL_GetWindowWMInfo(app.Window()->Window(), &info));
        Display* display = info.info.x11.display;
        XSync(display, False);
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        ASSERT_EQ(
            XGetWindowProperty(display, info.info.x11.window, XInternAtom(display, "_NET_WM_ICON", False), 0,
                               2, False, AnyPropertyType, &type, &format, &count, &after, &data),
            Success);
        ASSERT_EQ(count, 2u) << "the window has no icon";
        // Width and height first, then one value per pixel.
        const auto* values = reinterpret_cast<const long*>(data);
        EXPECT_EQ(values[0], AppIcon::WINDOW_SIZE);
        EXPECT_EQ(values[1], AppIcon::WINDOW_SIZE);
        // What is left to read is counted in the 32-bit values the server keeps.
        EXPECT_EQ(after, static_cast<unsigned long>(AppIcon::WINDOW_SIZE * AppIcon::WINDOW_SIZE) * 4);
        XFree(data);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace quorvane
