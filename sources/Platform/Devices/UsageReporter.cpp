// In-memory usage reporter.
#include "Platform/Devices/UsageReporter.h"

namespace dev {

namespace {
// A long run keeps only the latest events.
constexpr std::size_t kMaxEvents = 1000;
}  // namespace

void UsageReporter::record(Event e) {
  if (mEvents.size() >= kMaxEvents) mEvents.erase(mEvents.begin());
  mEvents.push_back(std::move(e));
}

}  // namespace dev
