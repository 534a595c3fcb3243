#pragma once

#include "platform/DateTime.h"
#include "platform/Platform.h"
#include "platform/fake/FakeHttpClient.h"
#include "platform/fake/FixedDeviceIdentity.h"
#include "platform/fake/FixedNumberRegion.h"
#include "platform/fake/ManualClock.h"
#include "platform/fake/MemoryAnalytics.h"
#include "platform/fake/MemoryClipboard.h"
#include "platform/fake/MemoryLog.h"
#include "platform/fake/MemoryNotifications.h"
#include "platform/fake/MemoryPreferenceStore.h"
#include "platform/fake/ScriptedAds.h"
#include "platform/fake/RecordingLinkHandler.h"
#include "platform/fake/ScriptedRandom.h"

namespace quorvane {

// Every platform service as a test double, installed as Platform::instance for the life of the object;
// the platform installed before comes back after it. A test changes a service through its member, or
// points `platform` at another one of its own.
class FakePlatform {
  public:
    // Both clocks read 2024-03-05 17:04:09 until told otherwise.
    FakePlatform();
    // Both clocks read `now` until told otherwise.
    explicit FakePlatform(DateTime now);
    ~FakePlatform();
    FakePlatform(const FakePlatform&) = delete;
    FakePlatform& operator=(const FakePlatform&) = delete;

    // Both clocks read this local time from now on.
    void SetNow(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    MemoryPreferenceStore preferences;
    ManualClock clock;
    ManualClock deviceClock;
    ScriptedRandom random;
    MemoryLog log;
    MemoryAnalytics analytics;
    // English until a test chooses other separators.
    FixedNumberRegion numberRegion;
    // No ad is ready until a test says so.
    ScriptedAds ads;
    MemoryNotifications notifications;
    // Keeps the links the game asked to open.
    RecordingLinkHandler links;
    MemoryClipboard clipboard;
    // Keeps every request until the test answers it.
    FakeHttpClient http;
    FixedDeviceIdentity device;
    // The table Platform::instance points at.
    Platform platform;

  private:
    Platform* previous_;
};

}  // namespace quorvane
