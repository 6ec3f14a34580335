// The rating prompt: keeps its settings and events in memory, asks no one, sends nothing.
#pragma once

#include <string>
#include <vector>

namespace dev {

struct RatingPromptSettings {
  std::string appId;
  double daysUntilPrompt = 30;
  int usesUntilPrompt = 20;
  int significantEventsUntilPrompt = -1;  // -1: not counted
  double daysBeforeReminding = 1;
  bool debug = false;
};

class RatingPrompt {
 public:
  enum class EventKind { Launched, EnteredForeground, SignificantEvent, OpenRatingPage };
  struct Event {
    EventKind kind;
    bool canPrompt = false;
  };

  void configure(const RatingPromptSettings& settings) { mSettings = settings; }
  const RatingPromptSettings& settings() const { return mSettings; }

  void appLaunched(bool canPrompt) { record({EventKind::Launched, canPrompt}); }
  void appEnteredForeground(bool canPrompt) { record({EventKind::EnteredForeground, canPrompt}); }
  void userDidSignificantEvent(bool canPrompt) { record({EventKind::SignificantEvent, canPrompt}); }
  // The store's rating page of this application, asked for at once.
  void openRatingPage() { record({EventKind::OpenRatingPage, true}); }

  const std::vector<Event>& events() const { return mEvents; }
  void clear() { mEvents.clear(); }

 private:
  void record(Event e);

  RatingPromptSettings mSettings;
  std::vector<Event> mEvents;
};

}  // namespace dev
