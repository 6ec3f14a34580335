// In-memory rating prompt.
#include "Platform/Devices/RatingPrompt.h"

namespace dev {

namespace {
// A long run keeps only the latest events.
constexpr std::size_t kMaxEvents = 1000;
}  // namespace

void RatingPrompt::record(Event e) {
  if (mEvents.size() >= kMaxEvents) mEvents.erase(mEvents.begin());
  mEvents.push_back(e);
}

}  // namespace dev
