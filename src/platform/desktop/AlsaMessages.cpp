#include "platform/desktop/AlsaMessages.h"

#include <dlfcn.h>

#include <mutex>

namespace quorvane {
namespace {

// The shape of ALSA's error handler, as its library calls it.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

void Ignore(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void AlsaMessages::Silence() {
    static std::once_flag once;
    std::call_once(once, [] {
        // SDL opens this same library when it looks for a device; opening it first lets the handler be
        // set before the first line. It stays open for as long as the game runs, as SDL keeps it.
        void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
        if (alsa == nullptr) {
            return;
        }
        auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
        if (set != nullptr) {
            set(&Ignore);
        }
    });
}

}  // namespace quorvane
