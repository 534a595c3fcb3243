#include "platform/desktop/SystemClock.h"

#include <charconv>
#include <ctime>
#include <sstream>

#include "platform/FileReader.h"
#include "platform/PreferenceStore.h"

namespace quorvane {

namespace {

constexpr std::string_view ANCHOR_VERSION = "1";
// A boot identity is one line of 37 bytes.
constexpr uint64_t BOOT_ID_BYTES = 256;
// The start of the year 10000 (UTC): no instant of ours lies beyond it, and carrying one on from below it
// can never overflow.
constexpr int64_t MAX_UNIX = int64_t{253402300800} * 1000000;

int64_t Micros(const timespec& t) {
    return static_cast<int64_t>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

// Succeeds only when the number fills the whole text, so an empty string or "12x" fails. The
// second still leaves 12 in out, so out counts only after a true result.
bool ParseInt(const std::string& text, int64_t& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

SystemClock::SystemClock()
    : SystemClock(Sources{&SystemClock::WallMicros, &SystemClock::BootMicros, &SystemClock::BootId,
                          &SystemClock::LocalTime}) {}

SystemClock::SystemClock(Sources sources) : sources_(std::move(sources)) {
    anchorUnix_ = sources_.wallMicros();
    anchorBoot_ = sources_.bootMicros();
}

void SystemClock::Restore(PreferenceStore& store) {
    const std::string boot = sources_.bootId();
    if (auto stored = store.GetString(ANCHOR_KEY); stored && !boot.empty()) {
        std::istringstream in(*stored);
        std::string version, id, bootText, unixText;
        int64_t storedBoot = 0, storedUnix = 0;
        in >> version >> id >> bootText >> unixText;
        const int64_t bootNow = sources_.bootMicros();
        // The same boot, a boot clock that has not gone back (and never below its start), and an instant
        // that stays a date when carried on: the instant is carried on from there. Anything else is no
        // anchor of ours; the wall clock read at the start stands.
        if (version == ANCHOR_VERSION && id == boot && ParseInt(bootText, storedBoot) &&
            ParseInt(unixText, storedUnix) && storedBoot >= 0 && storedBoot <= bootNow && storedUnix >= 0 &&
            storedUnix < MAX_UNIX && bootNow - storedBoot < MAX_UNIX - storedUnix) {
            anchorUnix_ = storedUnix + (bootNow - storedBoot);
            anchorBoot_ = bootNow;
        }
    }
    if (!boot.empty()) {
        store.SetString(ANCHOR_KEY, AnchorText(boot, anchorBoot_, anchorUnix_));
    }
}

std::string SystemClock::AnchorText(const std::string& bootId, int64_t bootMicros, int64_t unixMicros) {
    return std::string(ANCHOR_VERSION) + " " + bootId + " " + std::to_string(bootMicros) + " " +
           std::to_string(unixMicros);
}

int64_t SystemClock::UnixNow() const {
    return anchorUnix_ + (sources_.bootMicros() - anchorBoot_);
}

DateTime SystemClock::Now() const {
    return sources_.toLocal(UnixNow());
}

void SystemClock::OnPlayStart() {
    playing_ = true;
}

void SystemClock::OnPlayStop() {
    playing_ = false;
}

DateTime SystemClock::LocalTime(int64_t unixMicros) {
    // Division truncates toward zero, so instants before 1970 need rounding down to keep the
    // microsecond part from 0 to 999999: -1 gives second -1 and microsecond 999999.
    const time_t seconds = static_cast<time_t>(unixMicros / 1000000 - (unixMicros % 1000000 < 0 ? 1 : 0));
    const auto micro = static_cast<int>(unixMicros - static_cast<int64_t>(seconds) * 1000000);
    tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
        return DateTime();
    }
    // A leap second reads as the last second of its minute.
    const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
    const auto result = DateTime::FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                            local.tm_hour, local.tm_min, second, micro);
    if (result) {
        return *result;
    }
    // A date that FromCivil refuses becomes the default DateTime for years below 1 and the maximum
    // otherwise.
    return local.tm_year + 1900 < 1 ? DateTime() : DateTime::MaxValue();
}

DateTime SystemClock::LocalNow() {
    return LocalTime(WallMicros());
}

int64_t SystemClock::WallMicros() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return Micros(now);
}

int64_t SystemClock::BootMicros() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return Micros(now);
}

std::string SystemClock::BootId() {
    std::istringstream in(FileReader::Read("/proc/sys/kernel/random/boot_id", {BOOT_ID_BYTES, false}).content);
    std::string id;
    in >> id;
    return id;
}

}  // namespace quorvane
