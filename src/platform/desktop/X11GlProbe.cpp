#include "platform/desktop/X11GlProbe.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#ifdef QUORVANE_HAVE_XCB_GLX
#include <xcb/glx.h>
#include <xcb/xcb.h>
#endif

namespace quorvane {

namespace {

// GLX_EXT_libglvnd: the vendor libraries that serve a screen.
constexpr uint32_t GLX_VENDOR_NAMES = 0x20F6;

// Whether a variable that chooses GL libraries is set to anything but Mesa's software drivers.
bool ChoosesOtherGl(const X11GlProbe::Environment& environment) {
    struct Choice {
        const char* name;
        // Values that keep GL on the CPU (null: none does).
        const char* kept[3];
    };
    static constexpr Choice CHOICES[] = {
        {"LD_PRELOAD", {}},
        {"GALLIUM_DRIVER", {"llvmpipe", "softpipe"}},
        {"MESA_LOADER_DRIVER_OVERRIDE", {"swrast"}},
        {"__GLX_VENDOR_LIBRARY_NAME", {"mesa"}},
        {"__GLX_FORCE_VENDOR_LIBRARY_0", {"mesa"}},
        {"__EGL_VENDOR_LIBRARY_FILENAMES", {}},
    };
    for (const Choice& choice : CHOICES) {
        const char* value = environment(choice.name);
        if (!value || !*value)
            continue;
        bool kept = false;
        for (const char* k : choice.kept)
            kept |= k && std::strcmp(value, k) == 0;
        if (!kept)
            return true;
    }
    return false;
}

}  // namespace

bool X11GlProbe::DrawsOnCpu(const Server& server, const Environment& environment, bool gpuBesideServer) {
    if (server.dri2 || server.dri3 || server.vendorGl || gpuBesideServer || ChoosesOtherGl(environment))
        return false;
    // Without GLX there is no GL in an X window but through EGL, which needs direct rendering for a GPU too.
    return !server.glx || server.glxVendors == "mesa";
}

#ifdef QUORVANE_HAVE_XCB_GLX

X11GlProbe::X11GlProbe(const char* display) {
    int screen = 0;
    xcb_connection_t* c = xcb_connect(display, &screen);
    connection_ = c;
    if (xcb_connection_has_error(c))
        return;
    // Every question goes out before the first answer is read: one round trip.
    const char* names[] = {"GLX", "DRI2", "DRI3", "NV-GLX", "ATIFGLEXTENSION"};
    xcb_query_extension_cookie_t cookies[std::size(names)];
    for (size_t i = 0; i < std::size(names); ++i)
        cookies[i] = xcb_query_extension(c, static_cast<uint16_t>(std::strlen(names[i])), names[i]);
    bool present[std::size(names)] = {};
    for (size_t i = 0; i < std::size(names); ++i) {
        xcb_query_extension_reply_t* reply = xcb_query_extension_reply(c, cookies[i], nullptr);
        present[i] = reply && reply->present;
        std::free(reply);
    }
    Server server;
    server.glx = present[0];
    server.dri2 = present[1];
    server.dri3 = present[2];
    server.vendorGl = present[3] || present[4];
    if (server.glx) {
        xcb_generic_error_t* error = nullptr;
        xcb_glx_query_server_string_reply_t* reply = xcb_glx_query_server_string_reply(
            c, xcb_glx_query_server_string(c, static_cast<uint32_t>(screen), GLX_VENDOR_NAMES), &error);
        if (reply) {
            const char* text = xcb_glx_query_server_string_string(reply);
            const int length = xcb_glx_query_server_string_string_length(reply);
            server.glxVendors.assign(text, static_cast<size_t>(std::max(length, 0)));
            // The length counts the closing zero, if the server sends one.
            server.glxVendors.resize(std::strlen(server.glxVendors.c_str()));
        }
        std::free(reply);
        std::free(error);
    }
    if (!xcb_connection_has_error(c))
        server_ = server;
}

bool X11GlProbe::CanAsk() {
    return true;
}

X11GlProbe::~X11GlProbe() {
    // Also a connection that failed is freed this way.
    if (connection_)
        xcb_disconnect(static_cast<xcb_connection_t*>(connection_));
}

#else

bool X11GlProbe::CanAsk() {
    return false;
}

X11GlProbe::X11GlProbe(const char*) {}

X11GlProbe::~X11GlProbe() = default;

#endif

bool X11GlProbe::DrawsOnCpuHere() const {
    if (!server_)
        return false;
    struct stat st {};
    // WSL's GPU, which Mesa draws on through a software window system.
    const bool gpuBesideServer = ::stat("/dev/dxg", &st) == 0;
    return DrawsOnCpu(
        *server_, [](const char* name) { return std::getenv(name); }, gpuBesideServer);
}

}  // namespace quorvane
