// The usage reporter: keeps its settings and screen views in memory and sends nothing.
#pragma once

#include <string>
#include <vector>

namespace dev {

struct UsageReporterSettings {
  bool reportUncaughtExceptions = false;
  double dispatchInterval = 0;  // seconds between sending queued reports
  bool logging = false;
  std::string trackingId;
  bool allowAdvertisingIdCollection = false;
};

class UsageReporter {
 public:
  enum class EventKind { ScreenView, Dispatch };
  struct Event {
    EventKind kind;
    std::string screenName;
  };

  void configure(const UsageReporterSettings& settings) { mSettings = settings; }
  const UsageReporterSettings& settings() const { return mSettings; }

  // The screen a following screen view names; empty clears it.
  void setScreenName(std::string name) { mScreenName = std::move(name); }
  const std::string& screenName() const { return mScreenName; }
  void sendScreenView() { record({EventKind::ScreenView, mScreenName}); }
  // Sends queued reports at once (here: records that it was asked to).
  void dispatch() { record({EventKind::Dispatch, {}}); }

  const std::vector<Event>& events() const { return mEvents; }
  void clear() { mEvents.clear(); }

 private:
  void record(Event e);

  UsageReporterSettings mSettings;
  std::string mScreenName;
  std::vector<Event> mEvents;
};

}  // namespace dev
