// The forgiving readers: what stored settings of every kind read as.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Platform/Core/Value.h"

using core::Value;

namespace {
// Pins down how a Value reads when asked for a kind it may not hold: a mismatch gives zero, null
// or empty text instead of an error. A table of rows feeds one parameterised test that reads each
// value in four ways. The remaining tests cover text output, float precision, lookups, edits,
// equality and dates.
constexpr auto kMax64 = std::numeric_limits<std::int64_t>::max();
constexpr auto kMin64 = std::numeric_limits<std::int64_t>::min();
constexpr auto kMax32 = std::numeric_limits<int>::max();
constexpr auto kMin32 = std::numeric_limits<int>::min();

// One row: a value and what each of the four readers must return. The columns are separate because
// they can disagree: "3000000000" fits the 64-bit reader but is held to the largest int by
// intValue().
struct ReaderCase {
  Value value;
  std::int64_t integer;
  int int32;
  double real;
  bool truth;
};

class ValueReaders : public testing::TestWithParam<ReaderCase> {};

// Runs once per row and uses EXPECT, so a bad row reports every reader that differs. NaN cannot be
// a row because it never compares equal, so it has its own test.
TEST_P(ValueReaders, ReadAsEveryKind) {
  const auto& c = GetParam();
  EXPECT_EQ(c.value.integerValue(), c.integer);
  EXPECT_EQ(c.value.intValue(), c.int32);
  EXPECT_DOUBLE_EQ(c.value.doubleValue(), c.real);
  EXPECT_EQ(c.value.boolValue(), c.truth);
}

// No column can be worked out from another. "1e3" stops at the e as an integer and gives 1, but
// reads as 1000 as a real. The number 0.4 is true although it truncates to 0, while the string
// ".5" is false, and "YES" is true with a numeric value of 0.
INSTANTIATE_TEST_SUITE_P(
    Table, ValueReaders,
    testing::Values(
        // strings read their leading number
        ReaderCase{Value("  12abc"), 12, 12, 12, true}, ReaderCase{Value("abc"), 0, 0, 0, false},
        ReaderCase{Value("-3.5x"), -3, -3, -3.5, true}, ReaderCase{Value(""), 0, 0, 0, false},
        ReaderCase{Value("\t\n+7"), 7, 7, 7, true}, ReaderCase{Value("+-3"), 0, 0, 0, false},
        ReaderCase{Value(".5"), 0, 0, 0.5, false}, ReaderCase{Value("1e3"), 1, 1, 1000, true},
        ReaderCase{Value("0x1A"), 0, 0, 0, false}, ReaderCase{Value("inf"), 0, 0, 0, false},
        ReaderCase{Value("nan"), 0, 0, 0, false}, ReaderCase{Value("12,5"), 12, 12, 12, true},
        // saturation
        ReaderCase{Value("99999999999999999999"), kMax64, kMax32, 1e20, true},
        ReaderCase{Value("-99999999999999999999"), kMin64, kMin32, -1e20, true},
        ReaderCase{Value("3000000000"), 3000000000LL, kMax32, 3e9, true},
        ReaderCase{Value(1e30), kMax64, kMax32, 1e30, true},
        ReaderCase{Value(-1e30), kMin64, kMin32, -1e30, true},
        // reals read as integers are truncated toward zero
        ReaderCase{Value(2.9), 2, 2, 2.9, true}, ReaderCase{Value(-2.9), -2, -2, -2.9, true},
        ReaderCase{Value(0.4), 0, 0, 0.4, true},
        // bool strings
        ReaderCase{Value("YES"), 0, 0, 0, true}, ReaderCase{Value("true"), 0, 0, 0, true},
        ReaderCase{Value("NO"), 0, 0, 0, false}, ReaderCase{Value("  y"), 0, 0, 0, true},
        ReaderCase{Value("-0009"), -9, -9, -9, true}, ReaderCase{Value("000"), 0, 0, 0, false},
        ReaderCase{Value(true), 1, 1, 1, true}, ReaderCase{Value(false), 0, 0, 0, false},
        // wrong kinds read as zero
        ReaderCase{Value(), 0, 0, 0, false}, ReaderCase{Value(core::Data{1, 2}), 0, 0, 0, false},
        ReaderCase{Value(core::Array{Value(5)}), 0, 0, 0, false},
        ReaderCase{Value(core::Uid{3}), 0, 0, 0, false},
        ReaderCase{Value::emptyDictionary(), 0, 0, 0, false}));

TEST(Value, NaNReadsAsZeroIntegerAndNaNReal) {
  Value v(std::nan(""));
  EXPECT_EQ(v.integerValue(), 0);
  EXPECT_EQ(v.intValue(), 0);
  EXPECT_TRUE(std::isnan(v.doubleValue()));
  EXPECT_EQ(v.stringValue(), "nan");
}

TEST(Value, StringValueOfNumbers) {
  struct Case {
    Value v;
    const char* text;
  } cases[] = {{Value(12), "12"},        {Value(-7), "-7"},    {Value(0.5), "0.5"},
               {Value(0.1), "0.1"},      {Value(0.1f), "0.1"}, {Value(100.0), "100"},
               {Value(1e100), "1e+100"}, {Value(true), "1"},   {Value(false), "0"},
               {Value("text"), "text"},  {Value(), ""},        {Value(core::Array{}), ""}};
  // Value(0.1f) must print as "0.1" and not with the extra digits it gains when widened to double,
  // and 100.0 prints without a decimal point. Null and arrays give empty text.
  for (const auto& c : cases) EXPECT_EQ(c.v.stringValue(), c.text);
}

TEST(Value, FloatIsStoredRoundedAndFlagged) {
  Value v = Value::real32(0.1);
  EXPECT_TRUE(v.is32Bit());
  // 0.1f widened to double is about 0.1000000015, not 0.1, so this fails if the value were kept
  // unrounded.
  EXPECT_EQ(v.doubleValue(), static_cast<double>(0.1f));
  EXPECT_FALSE(Value(0.1).is32Bit());
  EXPECT_EQ(Value(0.1f), Value(static_cast<double>(0.1f)));  // same number, either precision
}

TEST(Value, UnsignedCountsSaturate) {
  EXPECT_EQ(Value(std::size_t{5}).integerValue(), 5);
  // The largest unsigned value does not fit a signed 64-bit integer, so it is held at the maximum
  // and does not wrap round to -1.
  EXPECT_EQ(Value(std::numeric_limits<unsigned long long>::max()).integerValue(), kMax64);
}

TEST(Value, MissingKeysAndIndexesReadAsNull) {
  Value d;
  // The first set() turns a null value into a dictionary.
  d.set("a", 1);
  d.set("list", core::Array{Value("x")});
  EXPECT_TRUE(d["missing"].isNull());
  EXPECT_EQ(d["missing"].intValue(), 0);
  EXPECT_EQ(d["missing"].stringValue(), "");
  EXPECT_TRUE(d["list"][5].isNull());
  EXPECT_TRUE(d["list"][-1].isNull());
  // Looking inside the number 1 gives null as well, so a chain of lookups needs no check at each
  // step.
  EXPECT_TRUE(d["a"]["nested"].isNull());
  EXPECT_EQ(d["list"][0].stringValue(), "x");
  EXPECT_EQ(Value(3).array().size(), 0u);
}

TEST(Value, SetAndAppendOnlyChangeTheirOwnKind) {
  Value n;
  n.append(1);
  EXPECT_TRUE(n.isArray());
  Value s("text");
  // Neither call changes a string: only null takes on a new kind, as n does above.
  s.set("k", 1);
  s.append(2);
  EXPECT_EQ(s, Value("text"));
  Value d;
  d.set("k", 1);
  d.set("k", 2);
  EXPECT_EQ(d.count(), 1u);
  EXPECT_EQ(d["k"].intValue(), 2);
  d.remove("k");
  EXPECT_FALSE(d.contains("k"));
}

TEST(Value, EqualityKeepsKinds) {
  // Both sides read as the integer 1, yet they differ, so comparing values is stricter than
  // comparing what the readers return.
  EXPECT_NE(Value(1), Value(true));
  EXPECT_NE(Value(1), Value(1.0));
  EXPECT_NE(Value("1"), Value(1));
  EXPECT_EQ(Value(core::Date{5}), Value(core::Date{5}));
  EXPECT_NE(Value(core::Uid{1}), Value(1));
}

TEST(Value, DateConversions) {
  // fromUnix() takes off 978307200 and leaves 60; unix() adds it back.
  auto d = core::Date::fromUnix(978307200.0 + 60);
  EXPECT_DOUBLE_EQ(d.sinceReference, 60);
  EXPECT_DOUBLE_EQ(d.unix(), 978307260.0);
}
}  // namespace
