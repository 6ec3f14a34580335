// The beat pattern: kinds, lit nodes and blinks per tick, the flash table, silent kinds, and the
// frame grid the ticks sit on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TimeTools/BeatPlan.h"

namespace {

using Kind = BeatPlan::Kind;
using Flash = BeatPlan::FlashAction;

// Flash arguments come last and default to off, so tests of kinds and nodes can leave them out.
// The silent flags keep their defaults; a test that needs them sets them on the returned pattern.
BeatPlan::Pattern pattern(int meter, int sub, bool flash = false, bool firstBeat = true) {
  BeatPlan::Pattern p;
  p.meter = meter;
  p.subdivision = sub;
  p.flashEnabled = flash;
  p.flashOnFirstBeat = firstBeat;
  return p;
}

// The first n ticks of a run, as "kind:litBeat/litSub" with b or s for blinks.
std::vector<std::string> run(const BeatPlan::Pattern& p, int n) {
  BeatPlan plan;
  std::vector<std::string> out;
  // The tempo is fixed because only the kind and node fields go into the strings; tick lengths
  // have their own test.
  const float d = BeatPlan::subDuration(120, p.subdivision);
  for (int i = 0; i < n; ++i) {
    const auto t = plan.next(p, d);
    std::string s = t.kind == Kind::First ? "F" : t.kind == Kind::Main ? "M" : "S";
    // A blink replaces the index, so the node number held by a blinking tick goes unchecked. An
    // index of -1 means no node is lit, as on the sub-ticks of a one-beat bar.
    s += ":" + (t.blinkBeatNode ? std::string("b") : std::to_string(t.litBeatNode));
    s += "/" + (t.blinkSubdivisionNode ? std::string("b") : std::to_string(t.litSubdivisionNode));
    out.push_back(s);
  }
  return out;
}

TEST(BeatPlanTest, TicksOfCommonPatterns) {
  struct Case {
    const char* what;
    BeatPlan::Pattern p;
    std::vector<std::string> ticks;
  } cases[] = {
      {"3/4, one click a beat", pattern(3, 1), {"F:0/b", "M:1/b", "M:2/b", "F:0/b", "M:1/b"}},
      {"4/4, two clicks a beat", pattern(4, 2),
       {"F:0/0", "S:0/1", "M:1/0", "S:1/1", "M:2/0", "S:2/1", "M:3/0", "S:3/1", "F:0/0"}},
      {"one beat a bar blinks", pattern(1, 1), {"F:b/b", "F:b/b", "F:b/b"}},
      {"one beat a bar, three clicks", pattern(1, 3), {"F:b/0", "S:-1/1", "S:-1/2", "F:b/0"}},
  };
  // The expected list sets the run length, and each list reaches past the bar's end: 4/4 with two
  // clicks has 8 ticks, and the ninth must be First again.
  for (const Case& c : cases) EXPECT_EQ(run(c.p, static_cast<int>(c.ticks.size())), c.ticks) << c.what;
}

TEST(BeatPlanTest, TickLengthsAndTheirGrid) {
  EXPECT_FLOAT_EQ(BeatPlan::subDuration(120, 1), 0.5f);
  // A tick lasts 60 / (bpm · subdivision) seconds, here 60 / 832, about 0.072 s.
  EXPECT_FLOAT_EQ(BeatPlan::subDuration(208, 4), 60.0f / 832.0f);
  // Hand-edited settings cannot divide by zero.
  EXPECT_FLOAT_EQ(BeatPlan::subDuration(0, 0), 60.0f / 40.0f);
  struct Case {
    std::int64_t k;
    int bpm, sub;
    // Expected frame: 1000 plus k · 60 · 48000 / (bpm · sub), rounded once from the start so that
    // no error adds up. For k = 600000 the product is 1.728e12, too large for 32 bits.
    std::int64_t frame;
  } cases[] = {
      {0, 120, 1, 1000},       {1, 120, 1, 1000 + 24000}, {59, 120, 1, 1000 + 59 * 24000},
      {1, 90, 1, 1000 + 32000}, {2, 208, 3, 1000 + 9231},  // 2·60·48000/624 = 9230.77
      {600000, 208, 4, 1000 + 2076923077}, {3, 40, 1, 1000 + 216000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BeatPlan::tickFrame(1000, c.k, 48000, c.bpm, c.sub), c.frame) << c.k << " at " << c.bpm << "/" << c.sub;
  }
}

TEST(BeatPlanTest, FlashTable) {
  const float d4 = BeatPlan::subDuration(120, 4);
  const float d3 = BeatPlan::subDuration(120, 3);
  const float d2 = BeatPlan::subDuration(120, 2);
  struct Case {
    const char* what;
    BeatPlan::Pattern p;
    // Subdivision index, then beat index, in the order tickAt takes them.
    int s, b;
    Flash action;
    float seconds;
  } cases[] = {
      {"first beat mode, the bar's first beat", pattern(4, 4, true, true), 0, 0, Flash::Flash, 0.5f * d4},
      {"first beat mode, its sub-ticks dim over the rest of the beat", pattern(4, 4, true, true), 1, 0, Flash::Dim, 3 * d4},
      {"", pattern(4, 4, true, true), 3, 0, Flash::Dim, 3 * d4},
      {"first beat mode, other beats", pattern(4, 4, true, true), 0, 2, Flash::None, 0},
      {"every beat, two clicks", pattern(4, 2, true, false), 0, 1, Flash::Flash, 0.5f * d2},
      {"", pattern(4, 2, true, false), 1, 1, Flash::Dim, 0.5f * d2},
      {"every beat, three clicks", pattern(4, 3, true, false), 1, 2, Flash::Dim, 2 * d3},
      {"", pattern(4, 3, true, false), 2, 2, Flash::None, 0},
      {"every beat, four clicks", pattern(4, 4, true, false), 1, 0, Flash::Dim, 3 * d4},
      {"", pattern(4, 4, true, false), 2, 3, Flash::Dim, 3 * d4},
      {"", pattern(4, 4, true, false), 3, 3, Flash::None, 0},
  };
  for (const Case& c : cases) {
    // Rows differ in subdivision, and the expected seconds are multiples of the row's own tick
    // length, such as 3 · 0.125 = 0.375 s for four clicks.
    const float d = BeatPlan::subDuration(120, c.p.subdivision);
    const auto t = BeatPlan::tickAt(c.s, c.b, c.p, d);
    // This holds even for rows whose action is None: showFlash tells that flashing is enabled, not
    // that this tick changes anything.
    EXPECT_TRUE(t.showFlash) << c.what;
    EXPECT_EQ(t.flash, c.action) << c.what << " s=" << c.s << " b=" << c.b;
    EXPECT_FLOAT_EQ(t.flashSeconds, c.seconds) << c.what << " s=" << c.s << " b=" << c.b;
  }
  // The same position flashes in the first row, so only the disabled setting can account for None
  // here.
  const auto off = BeatPlan::tickAt(0, 0, pattern(4, 4, false), d4);
  EXPECT_FALSE(off.showFlash);
  EXPECT_EQ(off.flash, Flash::None);
}

TEST(BeatPlanTest, SilentKindsStillCount) {
  for (int kind = 0; kind < 3; ++kind) {
    // Two beats of two clicks give First, Sub, Main, Sub, so four ticks meet every kind.
    BeatPlan::Pattern p = pattern(2, 2, true);
    p.silent[static_cast<std::size_t>(kind)] = true;
    BeatPlan plan;
    const float d = BeatPlan::subDuration(120, 2);
    for (int i = 0; i < 4; ++i) {
      const auto t = plan.next(p, d);
      EXPECT_EQ(t.playsSound, static_cast<int>(t.kind) != kind) << kind << " tick " << i;
      EXPECT_GE(t.litBeatNode, 0);
    }
  }
}

TEST(BeatPlanTest, CountersResumeAndStayInRange) {
  BeatPlan plan;
  const auto p = pattern(4, 1);
  for (int i = 0; i < 2; ++i) plan.next(p, 0.5f);
  // The count already names the beat of the coming tick: beats 0 and 1 have been handed out.
  EXPECT_EQ(plan.beatCount(), 2);
  plan.resumeAt(0, 2);
  EXPECT_EQ(plan.next(p, 0.5f).beatIndex, 2);
  // The bar made shorter under a running count starts over instead of lighting node 3 of 2.
  const auto shorter = pattern(2, 1);
  EXPECT_EQ(plan.next(shorter, 0.5f).beatIndex, 0);
  // Without the reset the next tick would be beat 1, a Main.
  plan.reset();
  EXPECT_EQ(plan.next(pattern(3, 2), 0.25f).kind, Kind::First);
}

}  // namespace
