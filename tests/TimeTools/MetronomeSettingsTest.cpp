// The metronome's clamped settings reader: strings and numbers alike, hostile values clamped.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Platform/Core/Value.h"
#include "TimeTools/MetronomeSettings.h"

namespace {

using core::Value;

// Feeds one table of stored values through the four integer readers, so each row shows how the
// same input lands in four different ranges. A second table does the same for the gain reader.
// Missing, non-numeric and infinite inputs must still give a usable setting.
TEST(MetronomeSettingsTest, IntegerFieldsFromStringsAndNumbers) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    Value stored;
    // Tempo is held to 40..208, meter to 1..13 and subdivision to 1..4, so 20 reads as 40, 13 and
    // 4. Fractions are cut: 99.9 gives 99.
    int bpm, meter, note, sub;
  } cases[] = {
      {Value("120"), 120, 13, 2, 4},
      {Value(96), 96, 13, 2, 4},
      {Value(" 7abc"), 40, 7, 2, 4},
      {Value("abc"), 40, 1, 2, 1},
      {Value(0), 40, 1, 2, 1},
      {Value(-5), 40, 1, 2, 1},
      {Value(4), 40, 4, 4, 4},
      {Value("8"), 40, 8, 8, 4},
      {Value(20), 40, 13, 2, 4},
      {Value(9), 40, 9, 2, 4},
      {Value(99.9), 99, 13, 2, 4},
      {Value(std::nan("")), 40, 1, 2, 1},
      {Value(inf), 208, 13, 2, 4},
      {Value(-inf), 40, 1, 2, 1},
      {Value("99999999999999999999"), 208, 13, 2, 4},
      {Value(), 40, 1, 2, 1},
      {Value(true), 40, 1, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.stringValue());
    EXPECT_EQ(MetronomeSettings::bpmFrom(c.stored), c.bpm);
    EXPECT_EQ(MetronomeSettings::meterFrom(c.stored), c.meter);
    // Not a clamp: 4 and 8 pass, while other rows, even 9, give 2.
    EXPECT_EQ(MetronomeSettings::noteValueFrom(c.stored), c.note);
    EXPECT_EQ(MetronomeSettings::subdivisionFrom(c.stored), c.sub);
  }
}

TEST(MetronomeSettingsTest, VolumeIsAGainFromZeroToOne) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    Value stored;
    // NaN and an empty value mean full volume here, not the low end.
    float volume;
  } cases[] = {{Value(0.25f), 0.25f}, {Value(0.0), 0.0f}, {Value(1.0), 1.0f},    {Value(3.0), 1.0f},
               {Value(-1.0), 0.0f},   {Value(std::nan("")), 1.0f}, {Value(inf), 1.0f}, {Value("0.5"), 0.5f},
               {Value(), 1.0f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(MetronomeSettings::volumeFrom(c.stored), c.volume) << c.stored.stringValue();
}

}  // namespace
