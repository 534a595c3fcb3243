#pragma once

#include <functional>
#include <optional>
#include <string>

namespace quorvane {

// What the X server says of GL before any GL library is loaded: whether GL in a window on this display can
// only draw on the CPU (Mesa's software rasteriser, as on a virtual display), so that the window need not be
// made for GL at all and its pictures go up through the window system's own images from the start.
// Loading GL to ask it costs a good part of start-up on such a display; on any doubt the answer is no, and
// GL itself is asked once it is made.
class X11GlProbe {
  public:
    // The server's answer.
    struct Server {
        // The GLX extension is there.
        bool glx = false;
        // The GL vendor libraries the server names for the screen ("mesa" for Mesa's own); "" when it
        // names none.
        std::string glxVendors;
        // Direct rendering on a device of the machine: GL may draw on a GPU.
        bool dri2 = false;
        bool dri3 = false;
        // A GPU maker's own GL extension in the server.
        bool vendorGl = false;
    };
    // The environment variable of a name, or null.
    using Environment = std::function<const char*(const char*)>;

    // Asks the display (null: $DISPLAY) on a connection of its own, which stays open as long as this
    // object: an X server that starts afresh once its last client has gone (a virtual display's default)
    // is not made to by the question alone.
    explicit X11GlProbe(const char* display = nullptr);
    ~X11GlProbe();
    X11GlProbe(const X11GlProbe&) = delete;
    X11GlProbe& operator=(const X11GlProbe&) = delete;

    // Whether this build can ask an X server at all (it has the X protocol library).
    static bool CanAsk();
    // The server's answer; nothing when it could not be reached.
    const std::optional<Server>& Answer() const { return server_; }
    // Whether GL on such a server draws on the CPU for certain: Mesa's libraries serve the screen and the
    // server offers no direct rendering. Not when the environment may bring other GL libraries (a preloaded
    // interposer such as VirtualGL, a Mesa driver or GL vendor chosen by name), nor when the machine has a
    // GPU that the X server does not know of (`gpuBesideServer`, e.g. WSL's).
    static bool DrawsOnCpu(const Server& server, const Environment& environment, bool gpuBesideServer);
    // The same for the answer, this process's environment and this machine.
    bool DrawsOnCpuHere() const;

  private:
    // The connection (an xcb_connection_t), null when none could be made.
    void* connection_ = nullptr;
    std::optional<Server> server_;
};

}  // namespace quorvane
