// The beat scheduler over a fake stream: ticks on the integer grid whatever the block sizes, a
// new grid at each start, nothing after a stop, unheard ticks dropped and resumed from, the
// pattern read at every tick, and heard ticks handed to the main thread on time.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "Platform/Core/Clock.h"
#include "Platform/Core/RunLoop.h"
#include "Platform/Devices/FakeAudioStream.h"
#include "Platform/Devices/StreamSound.h"
#include "TimeTools/BeatScheduler.h"

namespace {

using Kind = BeatPlan::Kind;
constexpr int kRate = 48000;

// Three distinct sounds, one per kind, short enough never to overlap a tick.
struct Sounds {
  std::unique_ptr<dev::StreamSound> first = dev::StreamSound::fromSamples("first", 1, std::vector<float>(64, 0.5f));
  std::unique_ptr<dev::StreamSound> main = dev::StreamSound::fromSamples("main", 1, std::vector<float>(64, 0.25f));
  std::unique_ptr<dev::StreamSound> sub = dev::StreamSound::fromSamples("sub", 1, std::vector<float>(64, 0.125f));
  std::array<const dev::StreamSound*, 3> all() const { return {first.get(), main.get(), sub.get()}; }
};

struct Heard {
  std::int64_t frame;
  int s, b;
  Kind kind;
  bool operator==(const Heard&) const = default;
};

class BeatSchedulerTest : public ::testing::Test {
 protected:
  BeatScheduler::Pattern pattern(int bpm, int sub, int meter) const {
    BeatScheduler::Pattern p;
    p.bpm = bpm;
    p.subdivision = sub;
    p.meter = meter;
    p.sounds = sounds.all();
    p.gain = 0.8f;
    return p;
  }
  void SetUp() override {
    scheduler.onHeard = [this](const BeatScheduler::HeardTick& t) {
      heard.push_back({t.frame, t.subdivisionIndex, t.beatIndex, t.kind});
    };
  }
  std::vector<std::int64_t> beatFrames() const {
    std::vector<std::int64_t> out;
    for (const auto& b : stream->beats()) out.push_back(b.frame);
    return out;
  }
  static std::int64_t grid(std::int64_t f0, std::int64_t k, int bpm, int sub, int rate = kRate) {
    // The exact grid, worked out in long double as a check on the scheduler's integers.
    const long double f = static_cast<long double>(k) * 60.0L * rate / (static_cast<long double>(sub) * bpm);
    return f0 + static_cast<std::int64_t>(std::llround(f));
  }

  Sounds sounds;
  std::shared_ptr<dev::FakeAudioStream> stream = std::make_shared<dev::FakeAudioStream>();
  BeatScheduler scheduler{stream};
  std::vector<Heard> heard;
};

TEST_F(BeatSchedulerTest, OnsetsStayOnTheIntegerGridWhateverTheBlocks) {
  const struct {
    int bpm, sub, meter, block;
    double minutes;
  } cases[] = {
      {120, 1, 3, 1024, 1}, {208, 4, 4, 256, 10}, {40, 1, 2, 333, 10}, {97, 3, 7, 1, 0.05}, {208, 3, 13, 4096, 10},
  };
  for (const auto& c : cases) {
    auto s = std::make_shared<dev::FakeAudioStream>();
    BeatScheduler sch(s);
    sch.publishPattern(pattern(c.bpm, c.sub, c.meter));
    s->pull(777);
    sch.start();
    const auto end = static_cast<std::int64_t>(c.minutes * 60 * kRate);
    while (s->writtenFrame() < end) s->pull(c.block);
    const auto& beats = s->beats();
    ASSERT_FALSE(beats.empty());
    const std::int64_t f0 = 777;  // the next free frame when started
    for (std::size_t k = 0; k < beats.size(); ++k) {
      ASSERT_EQ(beats[k].frame, grid(f0, static_cast<std::int64_t>(k), c.bpm, c.sub)) << c.bpm << "/" << c.sub << " tick " << k;
      // Kinds by counters: the first beat of each bar, the other beats, the subdivisions.
      const std::size_t sIdx = k % c.sub, bIdx = (k / c.sub) % c.meter;
      const int voice = sIdx != 0 ? 2 : bIdx == 0 ? 0 : 1;
      ASSERT_EQ(beats[k].voice, voice) << k;
      EXPECT_FLOAT_EQ(beats[k].gain, 0.8f);
    }
    const auto expected = static_cast<std::size_t>((end - 1 - f0) * c.sub * c.bpm / (60LL * kRate)) + 1;
    EXPECT_NEAR(static_cast<double>(beats.size()), static_cast<double>(expected), 1.0) << c.bpm;
  }
}

TEST_F(BeatSchedulerTest, HeardTicksCarryTheirCountersInOrder) {
  scheduler.publishPattern(pattern(120, 1, 3));
  scheduler.start();
  stream->pull(4 * 24000 + 10);
  scheduler.pollHeard();
  EXPECT_EQ(heard, (std::vector<Heard>{{0, 0, 0, Kind::First},
                                       {24000, 0, 1, Kind::Main},
                                       {48000, 0, 2, Kind::Main},
                                       {72000, 0, 0, Kind::First},
                                       {96000, 0, 1, Kind::Main}}));
  // Handed over once.
  heard.clear();
  scheduler.pollHeard();
  EXPECT_TRUE(heard.empty());
}

TEST_F(BeatSchedulerTest, ATempoChangeStartsANewGridFromTheNextFreeFrame) {
  scheduler.publishPattern(pattern(120, 2, 4));
  scheduler.start();
  stream->pull(30000);  // ticks at 0, 12000, 24000 heard
  scheduler.pollHeard();
  ASSERT_EQ(heard.size(), 3u);
  scheduler.publishPattern(pattern(90, 2, 4));
  scheduler.start();  // replaces the running grid
  stream->pull(60000);
  scheduler.pollHeard();
  const std::vector<std::int64_t> frames = beatFrames();
  // 0, 12000, 24000 on the old grid, then 30000 + round(k · 16000) on the new one.
  ASSERT_GE(frames.size(), 6u);
  EXPECT_EQ(std::vector<std::int64_t>(frames.begin(), frames.begin() + 6),
            (std::vector<std::int64_t>{0, 12000, 24000, 30000, 46000, 62000}));
  // The counters went on: the tick after beat 1's subdivision 0 is its subdivision 1.
  ASSERT_GE(heard.size(), 4u);
  EXPECT_EQ(heard[3], (Heard{30000, 1, 1, Kind::Sub}));
}

TEST_F(BeatSchedulerTest, NothingSoundsAfterAStopAndTheNextStartIsTheFirstBeat) {
  scheduler.publishPattern(pattern(120, 1, 4));
  scheduler.start();
  stream->pull(50000);
  scheduler.stop();
  stream->pull(10 * kRate);
  EXPECT_EQ(beatFrames(), (std::vector<std::int64_t>{0, 24000, 48000}));
  scheduler.pollHeard();
  EXPECT_EQ(heard.size(), 3u);
  EXPECT_FALSE(scheduler.isRunning());
  // Start again: at once, from the first beat.
  heard.clear();
  scheduler.start();
  const std::int64_t at = stream->writtenFrame();
  stream->pull(100);
  scheduler.pollHeard();
  EXPECT_EQ(heard, (std::vector<Heard>{{at, 0, 0, Kind::First}}));
}

// A stream that hears 1024 frames behind what it was given, like a device's queue.
TEST_F(BeatSchedulerTest, APauseDropsUnheardTicksAndResumesFromTheFirstOfThem) {
  stream->setQueuedAhead(1024);
  scheduler.publishPattern(pattern(120, 1, 4));
  scheduler.start();
  // Ticks at 0, 24000, 48000 taken; the listener is at 47476: the third is still unheard.
  stream->pull(48500);
  scheduler.pause();
  EXPECT_EQ(heard, (std::vector<Heard>{{0, 0, 0, Kind::First}, {24000, 0, 1, Kind::Main}}));
  stream->pull(kRate);
  // The unheard tick was taken out of the stream, not played.
  EXPECT_EQ(beatFrames(), (std::vector<std::int64_t>{0, 24000}));
  scheduler.pollHeard();
  EXPECT_EQ(heard.size(), 2u);
  // Resuming plays beat 2 at once, then goes on from there.
  const std::int64_t at = stream->writtenFrame();
  scheduler.start();
  stream->pull(24000 + 2000);
  scheduler.pollHeard();
  ASSERT_EQ(heard.size(), 4u);
  EXPECT_EQ(heard[2], (Heard{at, 0, 2, Kind::Main}));
  EXPECT_EQ(heard[3], (Heard{at + 24000, 0, 3, Kind::Main}));
}

TEST_F(BeatSchedulerTest, StartingTwiceNeverLeavesTwoGrids) {
  scheduler.publishPattern(pattern(120, 1, 4));
  scheduler.start();
  stream->pull(1000);
  scheduler.start();
  scheduler.start();
  stream->pull(5 * kRate);
  const auto frames = beatFrames();
  ASSERT_GE(frames.size(), 3u);
  EXPECT_EQ(frames[0], 0);
  EXPECT_EQ(frames[1], 1000);
  for (std::size_t i = 2; i < frames.size(); ++i) EXPECT_EQ(frames[i] - frames[i - 1], 24000) << i;
}

TEST_F(BeatSchedulerTest, ThePatternIsReadAtEveryTick) {
  scheduler.publishPattern(pattern(120, 1, 4));
  scheduler.start();
  stream->pull(30000);  // beats 0 and 1
  // A shorter bar and a silent main beat, without a restart: the grid stays.
  auto p = pattern(120, 1, 2);
  p.sounds[1] = nullptr;
  p.gain = std::numeric_limits<float>::quiet_NaN();
  scheduler.publishPattern(p);
  stream->pull(4 * 24000);
  scheduler.pollHeard();
  ASSERT_GE(heard.size(), 5u);
  EXPECT_EQ(heard[2], (Heard{48000, 0, 0, Kind::First}));
  EXPECT_EQ(heard[3], (Heard{72000, 0, 1, Kind::Main}));
  EXPECT_EQ(heard[4], (Heard{96000, 0, 0, Kind::First}));
  // The silent main beat is heard (nodes light) but starts nothing; NaN gain is silence.
  const auto& beats = stream->beats();
  ASSERT_EQ(beats.size(), 4u);
  EXPECT_EQ(beats[2].frame, 48000);
  EXPECT_EQ(beats[2].gain, 0.0f);
  EXPECT_EQ(beats[3].frame, 96000);
}

TEST_F(BeatSchedulerTest, HostileSettingsAreHeldToTheirRanges) {
  const struct {
    int bpm, sub, meter;
    float gain;
    std::int64_t spacing;
    float heardGain;
  } cases[] = {
      {0, 0, 0, 7.0f, 72000, 1.0f},         // 40 BPM, one subdivision, one beat
      {1000, 9, 20, -3.0f, 48000 * 60 / (208 * 4), 0.0f},
      {std::numeric_limits<int>::min(), -5, -1, std::numeric_limits<float>::infinity(), 72000, 1.0f},
  };
  for (const auto& c : cases) {
    auto s = std::make_shared<dev::FakeAudioStream>();
    BeatScheduler sch(s);
    auto p = pattern(c.bpm, c.sub, c.meter);
    p.gain = c.gain;
    sch.publishPattern(p);
    sch.start();
    s->pull(3 * 72000);
    ASSERT_GE(s->beats().size(), 3u);
    EXPECT_NEAR(static_cast<double>(s->beats()[1].frame - s->beats()[0].frame), static_cast<double>(c.spacing), 1.0);
    EXPECT_EQ(s->beats()[0].gain, c.heardGain);
  }
}

// On the main loop's clock: the scheduler's own timer hands each tick over when it is heard.
TEST(BeatSchedulerOnTheMainLoop, TicksAreHandedOverAsTheyAreHeard) {
  core::ManualClock clock;
  core::RunLoop loop(clock);
  auto stream = std::make_shared<dev::FakeAudioStream>(std::filesystem::path(), kRate,
                                                       dev::FakeAudioStream::Pacing::MainLoop);
  Sounds sounds;
  BeatScheduler scheduler(stream);
  BeatScheduler::Pattern p;
  p.bpm = 120;
  p.meter = 3;
  p.sounds = sounds.all();
  scheduler.publishPattern(p);
  std::vector<double> times;
  std::vector<int> beats;
  const double t0 = clock.now();
  scheduler.onHeard = [&](const BeatScheduler::HeardTick& t) {
    times.push_back(clock.now() - t0);
    beats.push_back(t.beatIndex);
  };
  clock.advance(0.25);
  scheduler.start();
  clock.advance(2.1);
  ASSERT_EQ(times.size(), 5u);
  for (std::size_t i = 0; i < times.size(); ++i) {
    EXPECT_NEAR(times[i], 0.25 + 0.5 * i, 0.002) << i;
    EXPECT_EQ(beats[i], static_cast<int>(i % 3));
  }
  scheduler.pause();
  clock.advance(3);
  EXPECT_EQ(times.size(), 5u);
  // Stopped and nothing pending: no timer left behind.
  EXPECT_EQ(loop.activeTimerCount(), 0u);
}

}  // namespace
