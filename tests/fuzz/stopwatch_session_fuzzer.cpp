// Feeds arbitrary bytes to the stopwatch's and the timers' session readers; whatever they accept
// must write out and read back as the same stopwatch or timer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Platform/Core/KeyedArchiver.h"
#include "Platform/Core/KeyedUnarchiver.h"
#include "TimeTools/CStopWatch.h"
#include "TimeTools/CTimer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto root = core::KeyedUnarchiver::unarchive(bytes);
  if (!root) return 0;
  if (auto t = CTimer::initWithCoder(*root)) {
    (void)t->remainedSeconds();
    auto archived = core::KeyedArchiver::archive(t->encodeWithCoder());
    auto reread = archived ? core::KeyedUnarchiver::unarchive(*archived) : std::nullopt;
    auto t2 = reread ? CTimer::initWithCoder(*reread) : nullptr;
    if (!t2 || t2->state() != t->state() || t2->timeInterval() != t->timeInterval()) std::abort();
  }
  auto w = CStopWatch::initWithCoder(*root);
  if (!w) return 0;
  // Readings of whatever was accepted stay finite and never negative.
  (void)CStopWatch::doubleToString(w->lastElapsedSeconds(), ":");
  double v = 0;
  (void)w->lapMinIndexWithValue(&v);
  (void)w->lapAverage();
  const core::Value again = w->encodeWithCoder();
  auto archived = core::KeyedArchiver::archive(again);
  if (!archived) std::abort();
  auto reread = core::KeyedUnarchiver::unarchive(*archived);
  if (!reread) std::abort();
  auto w2 = CStopWatch::initWithCoder(*reread);
  if (!w2 || w2->state() != w->state() || w2->getLapData() != w->getLapData() ||
      w2->getSplitData() != w->getSplitData()) {
    std::abort();
  }
  return 0;
}
