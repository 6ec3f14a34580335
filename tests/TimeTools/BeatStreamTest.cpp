// The beat scheduler through OpenAL Soft: pulled before each render of a loopback device the
// clicks land on their exact frames; fed by its own thread while another renders in real time,
// no beat is late or lost though the main thread sleeps; with nothing to play the feeder rests.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "Platform/Devices/OpenAlAudioStream.h"
#include "Platform/Devices/OpenAlDevice.h"
#include "Platform/Devices/StreamSound.h"
#include "TimeTools/BeatScheduler.h"

namespace {

constexpr int kRate = 48000;

// A click that is loud at once: its onset is its first frame.
std::unique_ptr<dev::StreamSound> click(float level) {
  std::vector<float> s(200, level);
  return dev::StreamSound::fromSamples("click", 1, std::move(s));
}

// Frames where the left channel rises through `threshold` after at least `gap` quiet frames.
std::vector<std::int64_t> onsets(const std::vector<float>& stereo, float threshold = 0.05f, int gap = 400) {
  std::vector<std::int64_t> out;
  std::int64_t lastLoud = -1000000;
  for (std::size_t i = 0; i < stereo.size() / 2; ++i) {
    if (std::fabs(stereo[2 * i]) > threshold) {
      if (static_cast<std::int64_t>(i) - lastLoud > gap) out.push_back(static_cast<std::int64_t>(i));
      lastLoud = static_cast<std::int64_t>(i);
    }
  }
  return out;
}

BeatScheduler::Pattern pattern(int bpm, int sub, const dev::StreamSound* s) {
  BeatScheduler::Pattern p;
  p.bpm = bpm;
  p.subdivision = sub;
  p.meter = 4;
  p.sounds = {s, s, s};
  p.gain = 1;
  return p;
}

TEST(BeatStreamPulled, ClicksLandOnTheirExactFramesAndLevels) {
  auto device = dev::OpenAlDevice::openLoopback(false, kRate, dev::OpenAlDevice::SampleType::Float);
  ASSERT_TRUE(device);
  auto stream = std::make_shared<dev::OpenAlAudioStream>(device, std::filesystem::path(),
                                                         dev::OpenAlAudioStream::Mode::PulledBeforeRender);
  auto sound = click(0.5f);
  BeatScheduler scheduler(stream);
  scheduler.publishPattern(pattern(208, 4, sound.get()));
  std::vector<float> out;
  std::vector<float> block(2 * 1000);
  // Odd render sizes, and a start in the middle of the run.
  for (int i = 0; i < 3; ++i) {
    device->render(block.data(), 700);
    out.insert(out.end(), block.begin(), block.begin() + 1400);
  }
  EXPECT_EQ(stream->heardFrame(), 2100);
  scheduler.start();
  while (out.size() < 2u * 3 * kRate) {
    device->render(block.data(), 1000);
    out.insert(out.end(), block.begin(), block.end());
  }
  const auto found = onsets(out);
  ASSERT_GE(found.size(), 40u);
  for (std::size_t k = 0; k < found.size(); ++k) {
    EXPECT_EQ(found[k], BeatPlan::tickFrame(2100, static_cast<std::int64_t>(k), kRate, 208, 4)) << k;
    // The sample itself, untouched by a fade or a resampler.
    EXPECT_FLOAT_EQ(out[2 * static_cast<std::size_t>(found[k])], 0.5f) << k;
  }
  scheduler.stop();
  out.clear();
  for (int i = 0; i < 48; ++i) {
    device->render(block.data(), 1000);
    out.insert(out.end(), block.begin(), block.end());
  }
  // Nothing after the stop but what was left of a click already sounding.
  for (std::int64_t f : onsets(out)) EXPECT_EQ(f, 0);
  EXPECT_EQ(out[2 * 300], 0.0f);
}

// The device mode: a thread renders the loopback device in real time, 256 frames at a time.
class RealTimeRenderer {
 public:
  explicit RealTimeRenderer(std::shared_ptr<dev::OpenAlDevice> device) : mDevice(std::move(device)) {
    mOut.reserve(2 * kRate * 4);
    mThread = std::thread([this] {
      std::vector<float> block(2 * 256);
      auto next = std::chrono::steady_clock::now();
      while (mRunning.load()) {
        mDevice->render(block.data(), 256);
        mOut.insert(mOut.end(), block.begin(), block.end());
        // A sound card that misses its moment does not make up for it in a burst.
        next = std::max(next + std::chrono::microseconds(256 * 1000000 / kRate), std::chrono::steady_clock::now());
        std::this_thread::sleep_until(next);
      }
    });
  }
  ~RealTimeRenderer() { finish(); }
  const std::vector<float>& finish() {
    mRunning = false;
    if (mThread.joinable()) mThread.join();
    return mOut;
  }

 private:
  std::shared_ptr<dev::OpenAlDevice> mDevice;
  std::vector<float> mOut;
  std::atomic<bool> mRunning{true};
  std::thread mThread;
};

// One real-time run: the feeder fills the device's queue while the main thread sleeps.
struct FedRun {
  std::shared_ptr<dev::OpenAlDevice> device;
  std::shared_ptr<dev::OpenAlAudioStream> stream;
  std::vector<BeatScheduler::HeardTick> heard;
  std::vector<float> out;
  std::size_t heardAtHalfSecond = 0;
};

void runFed(FedRun& r) {
  r.device = dev::OpenAlDevice::openLoopback(false, kRate, dev::OpenAlDevice::SampleType::Float);
  ASSERT_TRUE(r.device);
  auto& device = r.device;
  r.stream = std::make_shared<dev::OpenAlAudioStream>(device, std::filesystem::path(),
                                                      dev::OpenAlAudioStream::Mode::Feeder);
  auto& stream = r.stream;
  auto sound = click(0.5f);
  BeatScheduler scheduler(stream);
  auto& heard = r.heard;
  scheduler.onHeard = [&](const BeatScheduler::HeardTick& t) { heard.push_back(t); };
  scheduler.publishPattern(pattern(208, 4, sound.get()));
  auto& out = r.out;
  {
    RealTimeRenderer renderer(device);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    scheduler.start();
    // The main thread is away; the feeder keeps the beats coming.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    scheduler.pollHeard();
    r.heardAtHalfSecond = heard.size();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    scheduler.stop();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    out = renderer.finish();
  }
}

TEST(BeatStreamFed, NoBeatIsLateOrLostWhileTheMainThreadSleeps) {
  // A machine busy with other work can starve the feeder thread now and then (the queue holds
  // about 21 ms); a feeder that does not keep the queue full fails every run.
  FedRun r;
  for (int attempt = 0; attempt < 3; ++attempt) {
    r = FedRun{};
    runFed(r);
    if (HasFatalFailure()) return;
    if (r.stream->underruns() == 0) break;
  }
  auto& stream = r.stream;
  auto& heard = r.heard;
  auto& out = r.out;
  // 0.5 s at 208 × 4 ticks a minute: 6 or 7 ticks, all heard by then.
  EXPECT_GE(r.heardAtHalfSecond, 6u);
  EXPECT_LE(r.heardAtHalfSecond, 8u);
  EXPECT_EQ(stream->underruns(), 0u);
  const auto found = onsets(out);
  ASSERT_GE(found.size(), heard.size());
  // One offset between the stream's frames and the device's, the same for every beat.
  const std::int64_t offset = found[0] - heard[0].frame;
  for (std::size_t k = 0; k < heard.size(); ++k) {
    EXPECT_EQ(found[k] - offset, heard[k].frame) << k;
    EXPECT_EQ(heard[k].frame, BeatPlan::tickFrame(heard[0].frame, static_cast<std::int64_t>(k), kRate, 208, 4)) << k;
  }
  // The audio clock ran with the rendering: the first beat was heard a queue's length after it
  // was asked for, not half a second late.
  EXPECT_LT(found[0], static_cast<std::int64_t>(0.05 * kRate + 4 * 256 * 2 + 2048));
}

TEST(BeatStreamFed, TheFeederRestsWhenNothingPlays) {
  auto device = dev::OpenAlDevice::openLoopback(false, kRate, dev::OpenAlDevice::SampleType::Float);
  ASSERT_TRUE(device);
  auto stream = std::make_shared<dev::OpenAlAudioStream>(device, std::filesystem::path(),
                                                         dev::OpenAlAudioStream::Mode::Feeder);
  EXPECT_TRUE(stream->isResting());
  auto sound = click(0.5f);
  BeatScheduler scheduler(stream);
  scheduler.publishPattern(pattern(120, 1, sound.get()));
  RealTimeRenderer renderer(device);
  scheduler.start();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(stream->isResting());
  scheduler.stop();
  bool rested = false;
  for (int i = 0; i < 100 && !rested; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    rested = stream->isResting();
  }
  EXPECT_TRUE(rested);
  // Resting, the audio clock goes on with the wall clock.
  const std::int64_t a = stream->heardFrame();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_NEAR(static_cast<double>(stream->heardFrame() - a), 0.1 * kRate, 0.05 * kRate);
}

}  // namespace
