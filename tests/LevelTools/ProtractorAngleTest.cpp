// The protractor's angle without a screen: points about the pivot, drags with their clamps,
// snapping and ticks, the typing rules and commits of each unit, and the unit cycle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "Common/AngleConversion.h"
#include "LevelTools/ProtractorAngle.h"
#include "LevelTools/ProtractorUnit.h"
#include "LevelTools/TypedNumber.h"

namespace {

constexpr float kPiF = 3.14159265f;
// The landscape iPhone 6 class dial: pivot at (333.5, 375).
const gfx::Size kDial{667, 375};

struct PointCase {
  const char* name;
  gfx::Point point;
  bool hasAngle;
  float angle;
};

TEST(ProtractorAngleTest, AngleOfAPointAboutThePivot) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const PointCase cases[] = {
      {"left, 45 degrees up", {233.5f, 275}, true, kPiF / 4},
      {"straight above", {333.5f, 100}, true, kPiF / 2},
      {"right, 45 degrees up", {433.5f, 275}, true, 3 * kPiF / 4},
      {"far left, just above the line", {0, 374.9f}, true, 0.0003f},
      // A mouse outside the window under the dial: the end of its side, never the other end.
      {"left on the pivot line", {100, 375}, true, 0},
      {"left below the pivot line", {100, 400}, true, 0},
      {"right on the pivot line", {600, 375}, true, kPiF},
      {"right below the pivot line", {600, 420}, true, kPiF},
      {"straight below", {333.5f, 500}, false, 0},
      {"on the pivot", {333.5f, 375}, false, 0},
      {"no number", {nan, 100}, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto a = ProtractorAngle::fromPoint(c.point, kDial);
    ASSERT_EQ(a.has_value(), c.hasAngle);
    if (c.hasAngle) {
      EXPECT_NEAR(*a, c.angle, 1e-4);
    }
  }
}

TEST(ProtractorAngleTest, DragsMoveTheBaseByTheFingersTurnAndStopAtTheEnds) {
  struct Case {
    const char* name;
    float base;
    gfx::Point down, current;
    bool hasAngle;
    float raw;
  };
  const Case cases[] = {
      // 135° → 90°: the finger turned 45° back.
      {"turn back", kPiF / 2, {433.5f, 275}, {333.5f, 100}, true, kPiF / 4},
      {"stops at 0", 0.2f, {433.5f, 275}, {233.5f, 275}, true, 0},
      {"stops at pi as the float", 3.0f, {233.5f, 275}, {433.5f, 275}, true, 3.1415927f},
      {"a move onto the pivot changes nothing", 1.0f, {433.5f, 275}, {333.5f, 375}, false, 0},
      {"a touch that went down on the pivot", 1.0f, {333.5f, 375}, {433.5f, 275}, false, 0},
      // Past the pivot line on the right: π, so the needle lies right instead of jumping left.
      {"finger leaves under the right end", 2.5f, {433.5f, 275}, {700, 380}, true, 3.1415927f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto raw = ProtractorAngle::rawAngle(c.base, c.down, c.current, kDial);
    ASSERT_EQ(raw.has_value(), c.hasAngle);
    if (c.hasAngle) {
      EXPECT_NEAR(*raw, c.raw, 1e-6);
    }
  }
  EXPECT_EQ(ProtractorAngle::clamped(4.0), 3.1415927f);
  EXPECT_EQ(ProtractorAngle::clamped(-1.0), 0.0f);
  EXPECT_EQ(ProtractorAngle::clamped(std::nan("")), kPiF / 2);
}

// Drags through whole degrees from `from` to `to`; answers the degrees where a step was crossed
// and the degrees shown after each move (-1 for nothing shown).
struct Walk {
  std::vector<int> crossings;
  std::vector<float> shown;
};

Walk walk(float& last, const std::vector<int>& degrees, const ProtractorSnapSettings& s) {
  Walk w;
  for (int d : degrees) {
    const float raw = degreeToRadian(static_cast<float>(d));
    const ProtractorDragStep step = ProtractorAngle::step(raw, last, s);
    if (step.crossed) {
      last = raw;
      w.crossings.push_back(d);
    }
    w.shown.push_back(step.shown ? std::round(radianToDegree(*step.shown) * 1000) / 1000 : -1.0f);
  }
  return w;
}

std::vector<int> range(int from, int to) {
  std::vector<int> out;
  for (int d = from; from <= to ? d <= to : d >= to; d += from <= to ? 1 : -1) out.push_back(d);
  return out;
}

TEST(ProtractorAngleTest, WithoutSnappingTheNeedleFollowsAndTicksEveryFiveDegrees) {
  float last = 0;
  const Walk w = walk(last, range(1, 20), ProtractorSnapSettings{});
  EXPECT_EQ(w.crossings, (std::vector<int>{5, 10, 15, 20}));
  for (std::size_t i = 0; i < w.shown.size(); ++i) EXPECT_FLOAT_EQ(w.shown[i], static_cast<float>(i + 1));
}

TEST(ProtractorAngleTest, SnappingShowsTheLastStepReachedUpAndDown) {
  ProtractorSnapSettings s;
  s.snapEnable = true;
  s.snapRow = 1;  // 5°
  float last = 0;
  const Walk up = walk(last, range(1, 7), s);
  EXPECT_EQ(up.crossings, (std::vector<int>{5}));
  EXPECT_EQ(up.shown, (std::vector<float>{-1, -1, -1, -1, 5, -1, -1}));
  // Back down to 4°: still 5° on the screen; only raw 0 brings the needle to 0.
  const Walk down = walk(last, range(6, 0), s);
  EXPECT_EQ(down.crossings, (std::vector<int>{0}));
  EXPECT_EQ(down.shown, (std::vector<float>{-1, -1, -1, -1, -1, -1, 0}));
}

TEST(ProtractorAngleTest, WhatTheUnitToSnapDoes) {
  struct Case {
    const char* name;
    ProtractorSnapSettings settings;
    int to;
    std::vector<int> crossings;
    std::vector<float> shownAtCrossings;  // degrees
    bool followsFinger;                   // every move shows the raw angle
  };
  const Case cases[] = {
      // Gradians shown in neither row: free needle, ticks every 5 grads (4.5°).
      {"unit to snap not shown", {true, 2, 0, 1, 0}, 10, {5, 9}, {5, 9}, true},
      // Revolutions at row 0: steps of 1/36 turn. 10° in float turns lies a hair below the
      // step, so whole degrees reach it at 11°; the needle stands on 10°.
      {"revolution row 0", {true, 4, 4, 1, 0}, 25, {11, 21}, {10, 20}, false},
      // A row outside 0–2 reads as row 0 (1°).
      {"row out of range", {true, 0, 0, 1, 9}, 3, {1, 2, 3}, {1, 2, 3}, true},
      // A unit to snap that is no unit neither snaps nor ticks, even when a row shows it.
      {"unit 3", {true, 3, 3, 1, 0}, 20, {}, {}, true},
      {"unit 7", {true, 7, 0, 7, 0}, 20, {}, {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    float last = 0;
    const std::vector<int> degrees = range(1, c.to);
    const Walk w = walk(last, degrees, c.settings);
    EXPECT_EQ(w.crossings, c.crossings);
    std::vector<float> atCrossings;
    bool follows = true;
    for (std::size_t i = 0; i < degrees.size(); ++i) {
      if (std::find(c.crossings.begin(), c.crossings.end(), degrees[i]) != c.crossings.end()) {
        atCrossings.push_back(w.shown[i]);
      }
      follows = follows && w.shown[i] == static_cast<float>(degrees[i]);
    }
    EXPECT_EQ(atCrossings, c.shownAtCrossings);
    EXPECT_EQ(follows, c.followsFinger);
  }
}

TEST(ProtractorAngleTest, SnapSettingsAreReadFromTheDictionary) {
  core::Value d = core::Value::emptyDictionary();
  d.set("kSettingProtractorSnapEnable", core::Value(true));
  d.set("kSettingProtractorUnitToSnap", core::Value(4));
  d.set("kSettingProtractorPrimaryUnit", core::Value(2));
  d.set("kSettingProtractorSecondaryUnit", core::Value(4));
  d.set("kSettingProtractorRevolutionSnap", core::Value(2));
  d.set("kSettingProtractorDegreeSnap", core::Value(1));
  const ProtractorSnapSettings s = ProtractorSnapSettings::read(d);
  EXPECT_TRUE(s.snaps());
  EXPECT_EQ(s.snapRow, 2);
  EXPECT_FLOAT_EQ(ProtractorUnit::snapStep(s.unitToSnap, s.snapRow), 1.0f / 12);
}

struct TypingCase {
  const char* name;
  int unit;
  std::vector<const char*> keys;
  std::string text;
  float committed;  // radians
};

TEST(ProtractorAngleTest, TypingRulesAndCommitsPerUnit) {
  const TypingCase cases[] = {
      {"degrees: three digits, clamped to 180", 0, {"5", "0", "0", "1"}, "500", degreeToRadian(180)},
      {"degrees: one decimal", 0, {"4", "5", ".", "5", "5"}, "45.5", degreeToRadian(45.5f)},
      {"radians: one digit, two decimals, 3.14 not pi", 1, {"5", "7", ".", "1", "2", "3"}, "5.12", 3.14f},
      {"a point first", 1, {"."}, "0.", 0},
      {"a second point", 0, {"1", ".", "."}, "1.", degreeToRadian(1)},
      {"a digit replaces a lone zero", 0, {"0", "7"}, "7", degreeToRadian(7)},
      {"zero after a point", 0, {"0", ".", "0"}, "0.0", 0},
      {"gradians clamped to 200", 2, {"2", "5", "0"}, "250", gradToRadian(200)},
      {"revolutions: three decimals", 4, {"0", ".", "1", "2", "5", "9"}, "0.125", revolutionToRadian(0.125f)},
      {"revolutions clamped to a half", 4, {"9"}, "9", revolutionToRadian(0.5f)},
      // An index that is no unit types and commits as grads.
      {"unit 7 as grads", 7, {"1", "0", "0", "0", ".", "5"}, "100.5", gradToRadian(100.5f)},
      {"other keys change nothing", 0, {"x", "", "-", "12"}, "90.0", degreeToRadian(90)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = "90.0";
    bool first = true;
    for (const char* k : c.keys) TypedNumber::append(ProtractorUnit::typingRules(c.unit), k, text, first);
    EXPECT_EQ(text, c.text);
    EXPECT_FLOAT_EQ(ProtractorUnit::committedAngle(c.unit, TypedNumber::value(text)), c.committed);
  }
}

TEST(ProtractorAngleTest, TheFirstKeyReplacesTheShownValueAndRefusedKeysKeepWaiting) {
  std::string text = "1.23";
  bool first = true;
  // "Done" without typing commits the value as the readout showed it.
  EXPECT_FLOAT_EQ(ProtractorUnit::committedAngle(1, TypedNumber::value(text)), 1.23f);
  EXPECT_TRUE(TypedNumber::append(ProtractorUnit::typingRules(1), "2", text, first));
  EXPECT_EQ(text, "2");
  EXPECT_FALSE(first);
  EXPECT_FALSE(TypedNumber::append(ProtractorUnit::typingRules(1), "3", text, first));
  EXPECT_EQ(text, "2");
}

TEST(ProtractorAngleTest, CommitsClampBadNumbers) {
  EXPECT_EQ(ProtractorUnit::committedAngle(0, -3), 0.0f);
  EXPECT_EQ(ProtractorUnit::committedAngle(1, std::numeric_limits<float>::quiet_NaN()), 0.0f);
  EXPECT_EQ(ProtractorUnit::committedAngle(1, std::numeric_limits<float>::infinity()), 0.0f);
  EXPECT_EQ(TypedNumber::value(""), 0.0f);
  EXPECT_EQ(TypedNumber::value("."), 0.0f);
  EXPECT_FLOAT_EQ(TypedNumber::value("5."), 5.0f);
}

TEST(ProtractorAngleTest, UnitsCycleAndNameThemselves) {
  int u = 0;
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) seen.push_back(u = ProtractorUnit::nextUnit(u));
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 4, 0}));
  EXPECT_EQ(ProtractorUnit::nextUnit(3), 4);
  EXPECT_EQ(ProtractorUnit::nextUnit(9), 0);
  EXPECT_EQ(ProtractorUnit::nextUnit(-5), 0);

  struct Row {
    int unit;
    const char* name;
    const char* led;
    const char* value;  // of 1.2345 rad
  };
  const Row rows[] = {
      {0, "Degree", "~", "70.7"}, {1, "Radian", "rad", "1.23"}, {2, "Gradian", "grad", "78.6"},
      {4, "Revolution", "rev", "0.20"}, {3, "", nullptr, nullptr}, {-1, "", nullptr, nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.unit);
    EXPECT_STREQ(ProtractorUnit::name(r.unit), r.name);
    EXPECT_EQ(ProtractorUnit::ledText(r.unit).has_value(), r.led != nullptr);
    if (r.led) {
      EXPECT_EQ(*ProtractorUnit::ledText(r.unit), r.led);
    }
    if (r.value) {
      EXPECT_EQ(*ProtractorUnit::valueText(r.unit, 1.2345f), r.value);
    }
  }
}

}  // namespace
