// The stream's voices and bank: a start cuts its own voice's tail and no other, starts outside
// their block are refused, a discard lets the cut sound go on, decoded sounds start at frame 0.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "DeviceTestSupport.h"
#include "Platform/Devices/AudioStreamBlock.h"
#include "Platform/Devices/AudioStreamProducer.h"
#include "Platform/Devices/FakeAudioStream.h"
#include "Platform/Devices/StreamMixer.h"
#include "Platform/Devices/StreamSound.h"

namespace {

// A ramp 1, 2, 3 ... (scaled) so every sample says how far into the sound it is.
std::unique_ptr<dev::StreamSound> ramp(const char* name, int frames) {
  std::vector<float> s(static_cast<std::size_t>(frames));
  for (int i = 0; i < frames; ++i) s[static_cast<std::size_t>(i)] = (i + 1) / 1024.0f;
  return dev::StreamSound::fromSamples(name, 1, std::move(s));
}

std::vector<float> left(const std::vector<float>& stereo) {
  std::vector<float> out;
  for (std::size_t i = 0; i < stereo.size(); i += 2) out.push_back(stereo[i] * 1024.0f);
  return out;
}

TEST(StreamMixer, AStartCutsItsOwnVoiceOnly) {
  auto a = ramp("a", 100);
  dev::StreamMixer mixer;
  std::vector<float> out(2 * 16);
  dev::AudioStreamBlock block(0, 16);
  ASSERT_TRUE(block.start(0, a.get(), 1.0f, 2));
  ASSERT_TRUE(block.start(0, a.get(), 1.0f, 6));  // cuts the first at frame 6
  ASSERT_TRUE(block.start(1, a.get(), 1.0f, 8));  // another voice: adds
  mixer.mix(out.data(), 0, 16, block.starts());
  const std::vector<float> expect = {0, 0, 1, 2, 3, 4, 1, 2, 3 + 1, 4 + 2, 5 + 3, 6 + 4, 7 + 5, 8 + 6, 9 + 7, 10 + 8};
  const auto got = left(out);
  for (std::size_t i = 0; i < expect.size(); ++i) EXPECT_FLOAT_EQ(got[i], expect[i]) << i;
  // Right equals left for a mono sound; the next block goes on where this one stopped.
  EXPECT_FLOAT_EQ(out[2 * 15 + 1], out[2 * 15]);
  dev::AudioStreamBlock next(16, 4);
  mixer.mix(out.data(), 16, 4, next.starts());
  EXPECT_FLOAT_EQ(left(out)[0], 11 + 9);
}

TEST(StreamMixer, ADiscardLetsTheCutSoundGoOn) {
  auto a = ramp("a", 100);
  auto b = ramp("b", 100);
  dev::StreamMixer mixer;
  std::vector<float> out(2 * 10);
  dev::AudioStreamBlock block(0, 10);
  block.start(0, a.get(), 1.0f, 0);
  block.start(0, b.get(), 0.5f, 5);
  mixer.mix(out.data(), 0, 10, block.starts());
  // The block from frame 5 on was never heard: b is gone, a plays on as if never cut.
  mixer.dropFrom(5);
  dev::AudioStreamBlock again(5, 3);
  mixer.mix(out.data(), 5, 3, again.starts());
  const auto got = left(out);
  EXPECT_FLOAT_EQ(got[0], 6);
  EXPECT_FLOAT_EQ(got[2], 8);
  EXPECT_TRUE(mixer.isSounding(99));
  EXPECT_FALSE(mixer.isSounding(100));
}

TEST(AudioStreamBlock, RefusesWhatItCannotPlay) {
  auto a = ramp("a", 10);
  dev::AudioStreamBlock block(100, 50);
  EXPECT_FALSE(block.start(0, a.get(), 1, 99));
  EXPECT_FALSE(block.start(0, a.get(), 1, 150));
  EXPECT_FALSE(block.start(-1, a.get(), 1, 120));
  EXPECT_FALSE(block.start(dev::AudioStreamBlock::kVoices, a.get(), 1, 120));
  EXPECT_FALSE(block.start(0, nullptr, 1, 120));
  EXPECT_TRUE(block.start(0, a.get(), std::numeric_limits<float>::quiet_NaN(), 149));
  EXPECT_TRUE(block.start(1, a.get(), 9.0f, 100));
  ASSERT_EQ(block.starts().size(), 2u);
  // Kept in frame order, gains held to 0 to 1.
  EXPECT_EQ(block.starts()[0].frame, 100);
  EXPECT_EQ(block.starts()[0].gain, 1.0f);
  EXPECT_EQ(block.starts()[1].gain, 0.0f);
  for (int i = 0; i < dev::AudioStreamBlock::kMaxStarts; ++i) block.start(2, a.get(), 1, 110);
  EXPECT_EQ(block.starts().size(), static_cast<std::size_t>(dev::AudioStreamBlock::kMaxStarts));
}

TEST(StreamSound, DecodedAtTheStreamRateFromFrameZero) {
  devtest::TempDir dir;
  ASSERT_TRUE(devtest::writeTone(dir.path() / "tone.wav", 0.1, 1000, 0.5, 44100));
  auto same = dev::StreamSound::decode(dir.path() / "tone.wav", 44100, "tone");
  auto up = dev::StreamSound::decode(dir.path() / "tone.wav", 48000, "tone");
  ASSERT_TRUE(same && up);
  EXPECT_EQ(same->frames(), 4410);
  EXPECT_NEAR(static_cast<double>(up->frames()), 4800, 1);
  // Same first sample (a sine starts at 0), and the same phase a quarter period in.
  EXPECT_FLOAT_EQ(up->samples()[0], same->samples()[0]);
  EXPECT_NEAR(up->samples()[12], 0.5 * std::sin(2 * M_PI * 1000 * 12 / 48000.0), 0.01);
  EXPECT_EQ(dev::StreamSound::decode(dir.path() / "missing.wav", 48000, "x"), nullptr);
  devtest::writeText(dir.path() / "text.wav", "not a sound");
  EXPECT_EQ(dev::StreamSound::decode(dir.path() / "text.wav", 48000, "x"), nullptr);
}

TEST(AudioStreamBank, DecodesOncePerPathAndStaysInsideTheBundle) {
  devtest::TempDir dir;
  std::filesystem::create_directories(dir.path() / "beats");
  ASSERT_TRUE(devtest::writeTone(dir.path() / "beats" / "a.wav", 0.05));
  dev::FakeAudioStream stream(dir.path());
  const dev::StreamSound* a = stream.sound("beats/a.wav");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->path(), "beats/a.wav");
  EXPECT_EQ(stream.sound("beats/a.wav"), a);
  EXPECT_EQ(stream.sound("beats/../beats/a.wav"), nullptr);
  EXPECT_EQ(stream.sound("beats/b.wav"), nullptr);
  // A file that appears later is found.
  ASSERT_TRUE(devtest::writeTone(dir.path() / "beats" / "b.wav", 0.05));
  EXPECT_NE(stream.sound("beats/b.wav"), nullptr);
}

// A producer that starts one sound at a given frame.
class OneShot : public dev::AudioStreamProducer {
 public:
  OneShot(const dev::StreamSound* s, std::int64_t at) : mSound(s), mAt(at) {}
  void produce(dev::AudioStreamBlock& block) override { block.start(0, mSound, 1.0f, mAt); }
  void discarded(std::int64_t) override {}
  bool isActive() const override { return true; }

 private:
  const dev::StreamSound* mSound;
  std::int64_t mAt;
};

TEST(FakeAudioStream, TheMuteSwitchSilencesWhatItRecordsAndMixes) {
  auto a = ramp("a", 100);
  for (const bool muted : {false, true}) {
    dev::FakeAudioStream stream({}, 48000, dev::FakeAudioStream::Pacing::ByHand, [muted] { return muted; });
    OneShot shot(a.get(), 10);
    stream.setProducer(&shot);
    stream.keepSamples(true);
    stream.pull(64);
    stream.removeProducer(&shot);
    ASSERT_EQ(stream.beats().size(), 1u);
    EXPECT_EQ(stream.beats()[0].frame, 10);
    EXPECT_EQ(stream.beats()[0].path, "a");
    EXPECT_EQ(stream.beats()[0].audible, !muted);
    EXPECT_FLOAT_EQ(stream.samples()[2 * 10] * 1024.0f, muted ? 0.0f : 1.0f);
  }
}

}  // namespace
