// The metronome's clock: plays the beat plan into the audio stream on an integer frame grid and
// hands each tick to the main thread once it is heard. Ticks are taken on the audio side (no
// allocation, no lock there); the main thread publishes the pattern and gives commands.
//
// Main-thread use:
//   publishPattern({bpm, subdivision, meter, sounds, gain});   // before start, and on any change
//   start();          // an immediate tick at the next free frame, from where the run stood
//   pause();          // unheard ticks dropped; the next start resumes from the first of them
//   stop();           // pause, then back to the first beat
//   onHeard = ...;    // called on the main thread for every tick as it is heard
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Platform/Core/RunLoop.h"
#include "Platform/Core/SpscRing.h"
#include "Platform/Devices/AudioStreamProducer.h"
#include "TimeTools/BeatPlan.h"

namespace dev {
class AudioStream;
class StreamSound;
}  // namespace dev

class BeatScheduler final : private dev::AudioStreamProducer {
 public:
  struct Pattern {
    int bpm = 120;        // 40 to 208 (clamped)
    int subdivision = 1;  // 1 to 4 (clamped)
    int meter = 3;        // 1 to 13 (clamped)
    // The sound of each kind (BeatPlan::Kind order: first, main, sub) from the stream's bank;
    // nullptr is silence for that kind (its ticks still count and are heard).
    std::array<const dev::StreamSound*, 3> sounds{};
    float gain = 1;  // 0 to 1; NaN is silence
  };

  struct HeardTick {
    std::int64_t frame = 0;  // the stream frame it sounds at
    int subdivisionIndex = 0;
    int beatIndex = 0;
    BeatPlan::Kind kind = BeatPlan::Kind::First;
  };

  // The stream to play into; without one the scheduler makes its own silent stream on the main
  // loop's clock, so ticks still come.
  explicit BeatScheduler(std::shared_ptr<dev::AudioStream> stream);
  ~BeatScheduler() override;
  BeatScheduler(const BeatScheduler&) = delete;
  BeatScheduler& operator=(const BeatScheduler&) = delete;

  // Tempo and subdivision are taken at each start; meter, sounds and gain at every tick.
  void publishPattern(const Pattern& pattern);
  const Pattern& pattern() const { return mPattern; }

  // Starts a run (replacing a running one: never two grids) whose first tick takes the stream's
  // next free frame, continuing the bar from where it stood.
  void start();
  // The same with the first tick at stream frame `f0` (or the next free frame, if that has gone).
  void startAt(std::int64_t f0);
  // The same from counters (s, b) of the bar (whoever keeps the counters says where to go on).
  void startFrom(int subdivisionIndex, int beatIndex);
  // Ends the run: ticks not yet heard are dropped (and not played); the next start resumes from
  // the first of them.
  void pause();
  // Pauses and puts the run back at the first beat.
  void stop();
  bool isRunning() const { return mRunning; }

  // Called for every tick once it is heard, in order, on the main thread.
  std::function<void(const HeardTick&)> onHeard;
  // Hands over the ticks heard by now (the scheduler's own timer calls it while ticks come).
  void pollHeard();

  dev::AudioStream& stream() { return *mStream; }
  int sampleRate() const { return mSampleRate; }
  // Ticks the audio side could not hand over (the main thread did not keep up for many ticks).
  std::uint64_t lostTicks() const { return mLost.load(std::memory_order_relaxed); }

 private:
  enum class Command : std::uint8_t { Start, Pause, Reset };
  struct Order {
    Command command = Command::Start;
    std::int64_t frame = -1;  // Start: f0, or −1 for the next free frame
    std::uint32_t run = 0;    // Start: the run's number
    int s = -1, b = -1;       // Start: the counters to begin from, −1 to go on from where it stood
  };
  // A tick on its way to the main thread, with the run it belongs to.
  struct Entry {
    HeardTick tick;
    std::uint32_t run = 0;
  };
  // The pattern as the audio side reads it, published under a sequence count.
  struct Published {
    std::atomic<std::uint32_t> seq{0};
    std::atomic<int> bpm{120}, subdivision{1}, meter{3};
    std::array<std::atomic<const dev::StreamSound*>, 3> sounds{};
    std::atomic<float> gain{1};
  };
  struct Snapshot {
    int bpm, subdivision, meter;
    std::array<const dev::StreamSound*, 3> sounds;
    float gain;
  };

  // Audio side.
  void produce(dev::AudioStreamBlock& block) override;
  void discarded(std::int64_t frame) override;
  bool isActive() const override;
  Snapshot readPattern() const;
  void rememberTick(const HeardTick& tick);

  // Main thread.
  void send(Order order);
  void begin(std::int64_t f0, int s, int b);
  void schedulePoll();

  std::shared_ptr<dev::AudioStream> mStream;
  int mSampleRate = 48000;
  Pattern mPattern;
  bool mRunning = false;
  // The run the main thread listens to; ticks of earlier runs are dropped.
  std::uint32_t mRunNumber = 0;
  std::vector<HeardTick> mPending;
  core::Timer mPollTimer;

  Published mPublished;
  core::SpscRing<Order, 64> mOrders;
  core::SpscRing<Entry, 512> mTicks;
  std::atomic<bool> mAudioRunning{false};
  std::atomic<std::uint64_t> mLost{0};
  // The frame of the next tick the audio side will take (−1 when none): the main thread polls then.
  std::atomic<std::int64_t> mNextTickFrame{-1};

  // Owned by the audio side.
  struct Run {
    bool running = false;
    std::uint32_t number = 0;
    std::int64_t f0 = 0;
    std::int64_t k = 0;
    int bpm = 120;
    int subdivision = 1;
  } mRun;
  BeatPlan mPlan;
  // The last ticks taken with their counters, so a discard can resume from the first one lost.
  std::array<HeardTick, 32> mRecent{};
  std::size_t mRecentCount = 0;
};
