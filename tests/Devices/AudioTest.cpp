// The audio layer on OpenAL's loopback device (the test renders the mix) and on the fake.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cstdlib>
#include <memory>
#include <vector>

#include "DeviceTestSupport.h"
#include "Platform/Devices/AudioIdleGate.h"
#include "Platform/Devices/AudioOutput.h"
#include "Platform/Devices/FakeAudioOutput.h"
#include "Platform/Devices/OpenAlAudioOutput.h"
#include "Platform/Devices/OpenAlDevice.h"
#include "Platform/Devices/SoundFile.h"

namespace {

constexpr int kRate = dev::OpenAlDevice::kLoopbackRate;
// OpenAL dithers its 16-bit output: silence is a level below this.
constexpr double kSilent = 1e-3;

TEST(AudioOutputResolve, RelativePathsStayInTheBundle) {
  const std::filesystem::path bundle = "/b";
  EXPECT_EQ(dev::AudioOutput::resolve(bundle, "soundfx/tick.wav"),
            std::filesystem::path("/b/soundfx/tick.wav"));
  EXPECT_EQ(dev::AudioOutput::resolve(bundle, "timer_alarm/Timer alarm 3.wav"),
            std::filesystem::path("/b/timer_alarm/Timer alarm 3.wav"));
  EXPECT_EQ(dev::AudioOutput::resolve(bundle, "/abs/x.wav"), std::filesystem::path("/abs/x.wav"));
  EXPECT_FALSE(dev::AudioOutput::resolve(bundle, "timer_alarm/../../etc/passwd"));
  EXPECT_FALSE(dev::AudioOutput::resolve(bundle, ".."));
  EXPECT_FALSE(dev::AudioOutput::resolve(bundle, ""));
  EXPECT_FALSE(dev::AudioOutput::resolve(bundle, std::string("a\0b.wav", 7)));
}

TEST(SoundFile, DamagedAndForeignFilesDoNotLoad) {
  devtest::TempDir dir;
  devtest::writeText(dir.path() / "text.wav", "this is not a sound");
  devtest::writeText(dir.path() / "empty.wav", "");
  // A WAV header that promises far more data than the file holds.
  std::string header(
      "RIFF\xff\xff\xff\x7f"
      "WAVEfmt \x10\0\0\0\x01\0\x01\0\x44\xac\0\0\x88\x58\x01\0\x02\0\x10\0"
      "data\xff\xff\xff\x7f\x01\x02",
      46);
  devtest::writeText(dir.path() / "lying.wav", header);
  EXPECT_FALSE(dev::SoundFile::load(dir.path() / "text.wav"));
  EXPECT_FALSE(dev::SoundFile::load(dir.path() / "empty.wav"));
  EXPECT_FALSE(dev::SoundFile::load(dir.path() / "missing.wav"));
  auto lying = dev::SoundFile::load(dir.path() / "lying.wav");
  if (lying) {
    EXPECT_LE(lying->frames(), 1u);
  }
}

// Renders the loopback device's mix and measures it.
class LoopbackAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    device = dev::OpenAlDevice::openLoopback(/*paced=*/false);
    ASSERT_TRUE(device) << "OpenAL Soft's loopback device is missing";
    output = std::make_unique<dev::OpenAlAudioOutput>(device, dir.path());
    ASSERT_TRUE(devtest::writeTone(dir.path() / "tone.wav", 0.1, 440, 0.25));
  }

  // Mixes until silence has lasted `quiet` seconds (or `limit` seconds passed); returns the
  // seconds of sound and the peak level (0 to 1).
  struct Measure {
    double soundSeconds = 0;
    double peak = 0;
  };
  Measure render(double limit = 5, double quiet = 0.05) {
    Measure m;
    std::vector<std::int16_t> block(2 * 441);
    int lastLoud = -1, frame = 0;
    const int limitFrames = static_cast<int>(limit * kRate);
    while (frame < limitFrames && (lastLoud < 0 || frame - lastLoud < quiet * kRate)) {
      device->render(block.data(), 441);
      for (int i = 0; i < 441; ++i) {
        const int v = std::max(std::abs(int(block[2 * i])), std::abs(int(block[2 * i + 1])));
        if (v > kSilent * 32767) lastLoud = frame + i;
        m.peak = std::max(m.peak, v / 32767.0);
      }
      frame += 441;
    }
    m.soundSeconds = lastLoud < 0 ? 0 : (lastLoud + 1) / double(kRate);
    return m;
  }
  void renderFor(double seconds) {
    std::vector<std::int16_t> block(2 * 441);
    for (int f = 0; f < seconds * kRate; f += 441) device->render(block.data(), 441);
  }

  devtest::TempDir dir;
  std::shared_ptr<dev::OpenAlDevice> device;
  std::unique_ptr<dev::OpenAlAudioOutput> output;
};

TEST_F(LoopbackAudio, ATrackPlaysOncePlusItsLoopCount) {
  for (int loops : {0, 1, 3}) {
    SCOPED_TRACE(loops);
    auto track = output->makeTrack();
    ASSERT_TRUE(track->preloadFile("tone.wav"));
    EXPECT_NEAR(track->duration(), 0.1, 1e-6);
    track->setNumberOfLoops(loops);
    track->play();
    EXPECT_TRUE(track->isPlaying());
    const auto m = render();
    EXPECT_NEAR(m.soundSeconds, 0.1 * (loops + 1), 0.003);
    EXPECT_FALSE(track->isPlaying());
  }
}

TEST_F(LoopbackAudio, ANegativeLoopCountRepeatsUntilStopped) {
  auto track = output->makeTrack();
  ASSERT_TRUE(track->preloadFile("tone.wav"));
  track->setNumberOfLoops(-1);
  track->play();
  renderFor(2.0);
  EXPECT_TRUE(track->isPlaying());
  EXPECT_GT(render(0.2).peak, 0.05);
  track->stop();
  EXPECT_FALSE(track->isPlaying());
  // OpenAL fades a stopped source out over a few milliseconds rather than cutting it.
  EXPECT_LT(render(0.2).soundSeconds, 0.01);
}

TEST_F(LoopbackAudio, GainScalesTheTrack) {
  auto track = output->makeTrack();
  ASSERT_TRUE(track->preloadFile("tone.wav"));
  track->play();
  const double full = render().peak;
  ASSERT_GT(full, 0.05);
  track->setGain(0.5f);
  track->play();
  EXPECT_NEAR(render().peak / full, 0.5, 0.03);
  track->setGain(0.0f);
  track->play();
  EXPECT_LT(render().peak, kSilent);
  track->setGain(NAN);
  EXPECT_EQ(track->gain(), 0.0f);
  track->setGain(7.0f);
  EXPECT_EQ(track->gain(), 1.0f);
}

TEST_F(LoopbackAudio, PlayingAgainStartsFromTheBeginning) {
  auto track = output->makeTrack();
  ASSERT_TRUE(track->preloadFile("tone.wav"));
  track->play();
  renderFor(0.05);
  track->play();
  EXPECT_NEAR(render().soundSeconds, 0.1, 0.006);
}

TEST_F(LoopbackAudio, OneShotsOverlapAtTheEffectsVolume) {
  output->setEffectsVolume(1.0f);
  output->playEffect("tone.wav");
  const double one = render().peak;
  ASSERT_GT(one, 0.05);
  for (int i = 0; i < 3; ++i) output->playEffect("tone.wav");
  EXPECT_NEAR(render().peak / one, 3.0, 0.1);
  output->setEffectsVolume(0.25f);
  output->playEffect("tone.wav");
  EXPECT_NEAR(render().peak / one, 0.25, 0.02);
}

TEST_F(LoopbackAudio, MoreOneShotsThanVoicesTakeTheOldest) {
  for (int i = 0; i < dev::OpenAlAudioOutput::kEffectVoices + 5; ++i)
    output->playEffect("tone.wav");
  const auto m = render();
  EXPECT_NEAR(m.soundSeconds, 0.1, 0.003);
  EXPECT_GT(m.peak, 0.05);
}

TEST_F(LoopbackAudio, TheMuteSwitchSilencesOnlyWhileHonoured) {
  auto track = output->makeTrack();
  ASSERT_TRUE(track->preloadFile("tone.wav"));
  output->setMuted(true);
  track->play();
  output->playEffect("tone.wav");
  EXPECT_LT(render().peak, kSilent);
  EXPECT_TRUE(output->isSilenced());

  output->setSessionOptions({/*allowOtherAudio=*/true, /*honourSilentSwitch=*/false});
  EXPECT_FALSE(output->isSilenced());
  track->play();
  EXPECT_GT(render().peak, 0.05);
}

TEST_F(LoopbackAudio, MissingOrDamagedFilesStaySilent) {
  devtest::writeText(dir.path() / "bad.wav", "RIFF....WAVEjunk");
  for (const char* name : {"missing.wav", "bad.wav", "../tone.wav"}) {
    SCOPED_TRACE(name);
    auto track = output->makeTrack();
    EXPECT_FALSE(track->preloadFile(name));
    track->play();
    EXPECT_FALSE(track->isPlaying());
    output->playEffect(name);
    EXPECT_LT(render(0.2).peak, kSilent);
  }
}

TEST_F(LoopbackAudio, TracksOutlivingTheirDeviceGoQuiet) {
  auto track = output->makeTrack();
  ASSERT_TRUE(track->preloadFile("tone.wav"));
  track->setNumberOfLoops(-1);
  track->play();
  device->close();
  EXPECT_FALSE(track->isPlaying());
  track->play();
  output->playEffect("tone.wav");
  track.reset();
  output.reset();
}

TEST(SilentAudio, WithoutADeviceEverythingIsANoOp) {
  dev::OpenAlAudioOutput output(nullptr, "/nonexistent");
  output.playEffect("soundfx/tick.wav");
  auto track = output.makeTrack();
  EXPECT_FALSE(track->preloadFile("soundfx/tick.wav"));
  track->play();
  EXPECT_FALSE(track->isPlaying());
}

class FakeAudio : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(devtest::writeTone(dir.path() / "half.wav", 0.5)); }
  devtest::ManualLoop loop;
  devtest::TempDir dir;
  dev::FakeAudioOutput output{dir.path()};
};

TEST_F(FakeAudio, RecordsPlaysWithFileGainAndLoops) {
  auto track = output.makeTrack();
  track->setNumberOfLoops(2);
  track->setGain(0.3f);
  ASSERT_TRUE(track->preloadFile("half.wav"));
  track->play();
  track->stop();
  output.setEffectsVolume(0.1f);
  output.playEffect("soundfx/tick.wav");

  const auto& e = output.events();
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(e[0].kind, dev::AudioEvent::Kind::Preload);
  EXPECT_TRUE(e[0].fileFound);
  EXPECT_EQ(e[1].kind, dev::AudioEvent::Kind::Play);
  EXPECT_EQ(e[1].path, "half.wav");
  EXPECT_FLOAT_EQ(e[1].gain, 0.3f);
  EXPECT_EQ(e[1].loops, 2);
  EXPECT_EQ(e[2].kind, dev::AudioEvent::Kind::Stop);
  EXPECT_EQ(e[3].kind, dev::AudioEvent::Kind::Effect);
  EXPECT_EQ(e[3].path, "soundfx/tick.wav");
  EXPECT_FLOAT_EQ(e[3].gain, 0.1f);
  EXPECT_FALSE(e[3].fileFound);
}

TEST_F(FakeAudio, ATrackPlaysForItsFileTimesItsRepeats) {
  struct Case {
    int loops;
    double at;
    bool playing;
  };
  const Case cases[] = {
      {0, 0.45, true}, {0, 0.55, false}, {1, 0.95, true}, {1, 1.05, false}, {-1, 100, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.loops << " @ " << c.at);
    auto track = output.makeTrack();
    track->preloadFile("half.wav");
    track->setNumberOfLoops(c.loops);
    track->play();
    loop.advance(c.at);
    EXPECT_EQ(track->isPlaying(), c.playing);
  }
}

TEST_F(FakeAudio, MarksWhatTheMuteSwitchSilenced) {
  output.setMuted(true);
  output.playEffect("a.wav");
  output.setSessionOptions({true, false});
  output.playEffect("b.wav");
  ASSERT_EQ(output.events().size(), 2u);
  EXPECT_FALSE(output.events()[0].audible);
  EXPECT_TRUE(output.events()[1].audible);
}

}  // namespace

namespace {

// The idle rule on a fake clock: a device rests after a second with nothing playing, never while
// something plays, and the next sound wakes it (once).
TEST(AudioIdleGate, RestsAfterAQuietSecondAndWakesOnTheNextSound) {
  dev::AudioIdleGate gate(1.0);
  EXPECT_FALSE(gate.shouldRest(10.0, false));  // the stretch counts from the first look
  EXPECT_FALSE(gate.shouldRest(10.9, false));
  EXPECT_TRUE(gate.shouldRest(11.0, false));
  EXPECT_TRUE(gate.isResting());
  EXPECT_FALSE(gate.shouldRest(12.0, false));  // already resting: nothing more to do
  EXPECT_TRUE(gate.notePlay(12.5));             // the caller wakes the device
  EXPECT_FALSE(gate.isResting());
  EXPECT_FALSE(gate.notePlay(12.6));            // awake already
  // A long sound keeps it awake however long it lasts; the second starts when it ends.
  EXPECT_FALSE(gate.shouldRest(14.0, true));
  EXPECT_FALSE(gate.shouldRest(20.0, true));
  EXPECT_FALSE(gate.shouldRest(20.9, false));
  EXPECT_TRUE(gate.shouldRest(21.0, false));
}

// The paced silent device (no sound card) stops mixing when idle and starts again for a sound,
// which then plays out whole.
TEST(PacedLoopbackAudio, RestsWhenIdleAndWakesForASound) {
  devtest::TempDir dir;
  ASSERT_TRUE(devtest::writeTone(dir.path() / "tone.wav", 0.1, 440, 0.25));
  auto device = dev::OpenAlDevice::openLoopback(/*paced=*/true);
  ASSERT_TRUE(device);
  device->setIdleSeconds(0.05);
  dev::OpenAlAudioOutput output(device, dir.path());
  auto waitFor = [&](bool resting) {
    for (int i = 0; i < 400 && device->isResting() != resting; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return device->isResting() == resting;
  };
  EXPECT_TRUE(waitFor(true));
  output.playEffect("tone.wav");
  EXPECT_FALSE(device->isResting());  // woken before the source starts
  EXPECT_TRUE(waitFor(true));         // and resting again once the tone has played out
  device->close();
}

}  // namespace
