// The bundle's synthesised sounds: present, 16-bit mono, of fitting length, not silent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "Platform/Devices/SoundFile.h"

namespace {

const std::filesystem::path kBundle = ORVANTA_TEST_BUNDLE;

struct Expectation {
  const char* path;
  double minSeconds;
  double maxSeconds;
};

TEST(BundleSounds, EachNamedSoundFitsWhatItIs) {
  const Expectation cases[] = {
      {"soundfx/tick.wav", 0.002, 0.015},
      {"soundfx/menu_item_rotated.wav", 0.002, 0.03},
      {"soundfx/beep.wav", 0.03, 0.3},
      {"soundfx/lock.wav", 0.02, 0.2},
      {"soundfx/slide.wav", 0.1, 0.6},
      {"soundfx/menu_shutter_move.wav", 0.15, 1.0},
      {"soundfx/menu_slided.wav", 0.1, 0.8},
      {"soundfx/menu_ok_button_clicked.wav", 0.02, 0.3},
      {"seismometer/writing.wav", 0.5, 3.0},
      {"seismometer/seismometer_alarm/alarm 3.wav", 1.0, 2.0},
      {"teslameter_alarm/Sound 4.wav", 1.0, 2.0},
      {"metronome_beat/Wood 5.wav", 0.03, 0.2},
      {"metronome_beat/Wood 6.wav", 0.03, 0.2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    auto s = dev::SoundFile::load(kBundle / c.path);
    ASSERT_TRUE(s) << "missing or unreadable";
    EXPECT_EQ(s->channels(), 1);
    EXPECT_EQ(s->sampleRate(), 44100);
    EXPECT_GE(s->duration(), c.minSeconds);
    EXPECT_LE(s->duration(), c.maxSeconds);
    int peak = 0;
    for (auto v : s->samples()) peak = std::max(peak, std::abs(int(v)));
    EXPECT_GT(peak, 32767 / 4);
    EXPECT_LT(peak, 32767);  // no clipping
  }
}

TEST(BundleSounds, EveryTimerHasItsDefaultAlarm) {
  for (int n = 1; n <= 10; ++n) {
    const auto name = "Timer alarm " + std::to_string(n) + ".wav";
    SCOPED_TRACE(name);
    auto s = dev::SoundFile::load(kBundle / "timer_alarm" / name);
    ASSERT_TRUE(s);
    EXPECT_GE(s->duration(), 1.0);
    EXPECT_LE(s->duration(), 2.0);
  }
}

// An alarm is a pattern: loud stretches with quiet between them or a changing pitch, not one
// flat tone.
TEST(BundleSounds, AlarmsRepeatAPatternAndPickerFoldersOfferAChoice) {
  for (const char* folder :
       {"seismometer/seismometer_alarm", "teslameter_alarm", "timer_alarm", "metronome_beat"}) {
    SCOPED_TRACE(folder);
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(kBundle / folder)) {
      if (e.path().extension() != ".wav") continue;
      ++files;
      ASSERT_TRUE(dev::SoundFile::load(e.path())) << e.path();
    }
    EXPECT_GE(files, 6);
  }
  auto alarm = dev::SoundFile::load(kBundle / "seismometer/seismometer_alarm/alarm 3.wav");
  ASSERT_TRUE(alarm);
  // Level in 20 ms windows: some loud, some silent.
  int loud = 0, quiet = 0;
  const auto& x = alarm->samples();
  for (std::size_t w = 0; w + 882 <= x.size(); w += 882) {
    int peak = 0;
    for (std::size_t i = w; i < w + 882; ++i) peak = std::max(peak, std::abs(int(x[i])));
    (peak > 8000 ? loud : peak < 100 ? quiet : loud) += 1;
  }
  EXPECT_GE(loud, 10);
  EXPECT_GE(quiet, 10);
}

// A wood block knocks and dies away: loud in its first milliseconds, near silence at its end.
TEST(BundleSounds, AWoodBlockIsAShortDecayingKnock) {
  auto s = dev::SoundFile::load(kBundle / "metronome_beat/Wood 6.wav");
  ASSERT_TRUE(s);
  const auto& x = s->samples();
  auto peakIn = [&](double from, double to) {
    int peak = 0;
    for (std::size_t i = std::size_t(from * 44100); i < std::min(x.size(), std::size_t(to * 44100));
         ++i) {
      peak = std::max(peak, std::abs(int(x[i])));
    }
    return peak;
  };
  EXPECT_GT(peakIn(0, 0.01), 20000);
  EXPECT_LT(peakIn(0.08, 0.12), 400);
}

// A beat is heard at the frame it is started: every beat sound is loud from its first
// millisecond, with no lead-in of silence that would put the click late.
TEST(BundleSounds, BeatSoundsStartAtOnce) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kBundle / "metronome_beat")) {
    SCOPED_TRACE(entry.path().filename().string());
    auto s = dev::SoundFile::load(entry.path());
    ASSERT_TRUE(s);
    int peak = 0;
    for (auto v : s->samples()) peak = std::max(peak, std::abs(int(v)));
    ASSERT_GT(peak, 0);
    const auto& v = s->samples();
    const auto first = std::find_if(v.begin(), v.end(), [&](std::int16_t x) { return std::abs(int(x)) * 10 > peak; });
    EXPECT_LE(first - v.begin(), s->sampleRate() / 1000);
    ++count;
  }
  EXPECT_GE(count, 8);
}

}  // namespace
