// Keyed archives: the standard layout, round trips of sessions, and archives that lie.
#include <gtest/gtest.h>

#include "Platform/Core/KeyedArchiver.h"
#include "Platform/Core/KeyedUnarchiver.h"
#include "Platform/Core/PropertyList.h"
#include "TempDir.h"

using core::Array;
using core::Date;
using core::Dictionary;
using core::KeyedArchiver;
using core::KeyedUnarchiver;
using core::Uid;
using core::Value;

namespace {

// Archives values into a property list whose object table is linked by Uid references, and reads
// them back. The first tests follow those references by hand and check round trips through memory
// and files. Later ones build object tables directly, so that the reader meets input the archiver
// would not produce. A refusal must come back as an empty result with a reason in the error
// string, and a cycle or heavy sharing must end in a refusal too.
Value stopwatch() {
  return KeyedArchiver::object("CStopWatch",
                               Dictionary{{"startTime", Value(Date{700000000.25})},
                                          {"state", Value(0)},
                                          {"pauseTime", Value()},
                                          {"splitData", Value(Array{Value(1.234), Value(2.5)})},
                                          {"lapData", Value(Array{})},
                                          {"lastLap", Value(Date{700000001.5})}});
}

TEST(KeyedArchive, UsesTheStandardLayout) {
  std::string error;
  auto bytes = KeyedArchiver::archive(stopwatch(), &error);
  ASSERT_TRUE(bytes) << error;
  EXPECT_EQ(std::string(bytes->begin(), bytes->begin() + 8), "bplist00");
  auto plist = core::PropertyList::parseDictionary(*bytes);
  ASSERT_TRUE(plist);
  const Value& p = *plist;
  EXPECT_EQ(p["$archiver"], Value("NSKeyedArchiver"));
  EXPECT_EQ(p["$version"], Value(100000));
  const Value& objects = p["$objects"];
  EXPECT_EQ(objects[0], Value("$null"));
  // The root is found in two steps: $top names an index, and that index selects the entry in
  // $objects. The same pattern is used below for classes, dates and arrays.
  const Value& root = objects[static_cast<std::size_t>(p["$top"]["root"].uidValue().index)];
  EXPECT_EQ(root["state"], Value(0));           // scalars inline, as encodeInt32 stores them
  EXPECT_EQ(root["pauseTime"], Value(Uid{0}));  // nil is the $null reference
  // The class is an entry of its own, reached through a reference, and lists its ancestors up to
  // NSObject.
  const Value& cls = objects[static_cast<std::size_t>(root["$class"].uidValue().index)];
  EXPECT_EQ(cls["$classname"], Value("CStopWatch"));
  EXPECT_EQ(cls["$classes"], Value(Array{Value("CStopWatch"), Value("NSObject")}));
  // A date is a separate object holding NS.time, unlike the integer state, which sits directly in
  // the field.
  const Value& start = objects[static_cast<std::size_t>(root["startTime"].uidValue().index)];
  EXPECT_EQ(start["NS.time"], Value(700000000.25));
  const Value& dateClass = objects[static_cast<std::size_t>(start["$class"].uidValue().index)];
  EXPECT_EQ(dateClass["$classname"], Value("NSDate"));
  const Value& splits = objects[static_cast<std::size_t>(root["splitData"].uidValue().index)];
  ASSERT_EQ(splits["NS.objects"].count(), 2u);
  // Array elements are references even when they are plain numbers, so 1.234 has to be looked up
  // in the table once more.
  EXPECT_EQ(objects[static_cast<std::size_t>(splits["NS.objects"][0].uidValue().index)],
            Value(1.234));
}

TEST(KeyedArchive, RoundTripsObjectsAndValues) {
  // Covers a date before the reference point and a key starting with a dollar sign in an ordinary
  // dictionary.
  Value nestedDict(
      Dictionary{{"name", Value("Timer 1")}, {"when", Value(Date{-5})}, {"$odd", Value(1)}});
  // A null field, nested objects and raw data must all survive. The field "$dollarField" must come
  // back under the same name, although the reader refuses an unknown dollar key such as "$weird"
  // in the table of damaged archives.
  Value timer = KeyedArchiver::object(
      "CTimer",
      Dictionary{{"timeInterval", Value(600.5)},
                 {"startTime", Value()},
                 {"state", Value(2)},
                 {"isCountdown", Value(true)},
                 {"$dollarField", Value("kept")},
                 {"extra", nestedDict},
                 {"blob", Value(core::Data{1, 2, 3})},
                 {"inner", KeyedArchiver::object("CTimeData", Dictionary{{"h", Value(1)}})}});
  std::string error;
  // The root need not be an object with a class: text, a number and an array work as well. The
  // null inside the array is kept here, while the plain property list writer refuses a null
  // element.
  for (const Value& v :
       {stopwatch(), timer, Value("just text"), Value(42), Value(Array{Value(), Value(1)})}) {
    auto bytes = KeyedArchiver::archive(v, &error);
    ASSERT_TRUE(bytes) << error;
    auto back = KeyedUnarchiver::unarchive(*bytes, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, v);
  }
}

TEST(KeyedArchive, Files) {
  TempDir dir;
  std::string path = dir.file("stopwatch_4.0.1b11.sav");
  ASSERT_TRUE(KeyedArchiver::archiveToFile(path, stopwatch()));
  auto back = KeyedUnarchiver::unarchiveFile(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, stopwatch());
  // A file that does not exist gives an empty result, just as a damaged one does.
  EXPECT_FALSE(KeyedUnarchiver::unarchiveFile(dir.file("timer_4.0.1b11_4000.sav")));
}

// An archive as the phone writes it, in XML with CF$UID references and the mutable classes.
TEST(KeyedArchive, ReadsThePhonesForm) {
  std::string archive = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>$archiver</key><string>NSKeyedArchiver</string>
<key>$version</key><integer>100000</integer>
<key>$top</key><dict><key>root</key><dict><key>CF$UID</key><integer>1</integer></dict></dict>
<key>$objects</key><array>
  <string>$null</string>
  <dict>
    <key>$class</key><dict><key>CF$UID</key><integer>5</integer></dict>
    <key>lapData</key><dict><key>CF$UID</key><integer>2</integer></dict>
    <key>name</key><dict><key>CF$UID</key><integer>7</integer></dict>
    <key>state</key><integer>1</integer>
  </dict>
  <dict>
    <key>$class</key><dict><key>CF$UID</key><integer>4</integer></dict>
    <key>NS.objects</key><array><dict><key>CF$UID</key><integer>3</integer></dict></array>
  </dict>
  <real>4.5</real>
  <dict><key>$classname</key><string>NSMutableArray</string>
        <key>$classes</key><array><string>NSMutableArray</string><string>NSArray</string><string>NSObject</string></array></dict>
  <dict><key>$classname</key><string>CStopWatch</string></dict>
  <dict><key>$classname</key><string>NSMutableString</string></dict>
  <dict><key>$class</key><dict><key>CF$UID</key><integer>6</integer></dict><key>NS.string</key><string>lap</string></dict>
</array></dict></plist>)";
  std::string error;
  // Entry 1 is the root. Its lapData leads to entry 2, an array whose single element is entry 3,
  // the number 4.5. Its name leads to entry 7, a string object whose text is "lap". The mutable
  // classes must give the same values as plain arrays and strings, and a class entry without
  // $classes is accepted.
  auto v = KeyedUnarchiver::unarchive(std::string_view(archive), &error);
  ASSERT_TRUE(v) << error;
  EXPECT_EQ(*v,
            KeyedArchiver::object("CStopWatch", Dictionary{{"lapData", Value(Array{Value(4.5)})},
                                                           {"name", Value("lap")},
                                                           {"state", Value(1)}}));
}

// Builds an archive around a hand-made object table.
std::string archiveWith(Array objects, Value top = Value(Dictionary{{"root", Value(Uid{1})}}),
                        Value version = Value(100000), Value archiver = Value("NSKeyedArchiver")) {
  // By default the root is entry 1, so callers put "$null" at index 0 and the object under test
  // right after it. The other defaults are valid, which lets a caller spoil one part at a time.
  Dictionary d{
      {"$archiver", archiver}, {"$version", version}, {"$top", top}, {"$objects", Value(objects)}};
  auto bin = core::PropertyList::toBinary(Value(d));
  return std::string(bin.begin(), bin.end());
}

// Makes a class entry with a name but no $classes list, which the reader accepts.
Value cls(const char* name) { return Value(Dictionary{{"$classname", Value(name)}}); }
Value ref(std::uint64_t i) { return Value(Uid{i}); }
// Adds the class reference to the given fields. emplace does not replace an existing key, so a
// "$class" passed in the fields would win over classRef.
Value obj(std::uint64_t classRef, Dictionary fields) {
  fields.emplace("$class", ref(classRef));
  return Value(fields);
}

// One row of the table. The name becomes part of the test's name, so it must be unique and made of
// letters and digits.
struct Lie {
  const char* name;
  std::string bytes;
};

class DamagedArchive : public testing::TestWithParam<Lie> {};

// An empty result is not enough: the caller must also be told why.
TEST_P(DamagedArchive, FailsCleanly) {
  std::string error;
  EXPECT_FALSE(KeyedUnarchiver::unarchive(std::string_view(GetParam().bytes), &error));
  EXPECT_FALSE(error.empty());
}

// Indexes in these rows count from "$null" at 0, so obj(2, ...) at entry 1 takes its class from
// entry 2. In arrayCycle, entry 1 holds entry 3 and entry 3 holds entry 1. The unequalKeys row has
// one key and no value, and numberKey uses the number 5 as its key. In classIsNull the class
// reference is 0, which is a valid index but leads to "$null" instead of a class.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedArchive,
    testing::Values(
        Lie{"notAPlist", "garbage"},
        Lie{"wrongArchiver",
            archiveWith({Value("$null"), Value(1)}, Value(Dictionary{{"root", ref(1)}}),
                        Value(100000), Value("Other"))},
        Lie{"wrongVersion", archiveWith({Value("$null"), Value(1)},
                                        Value(Dictionary{{"root", ref(1)}}), Value(99))},
        Lie{"noNullFirst", archiveWith({Value("first"), Value(1)})},
        Lie{"rootOutOfRange", archiveWith({Value("$null")}, Value(Dictionary{{"root", ref(9)}}))},
        Lie{"rootNotAUid",
            archiveWith({Value("$null"), Value(1)}, Value(Dictionary{{"root", Value(1)}}))},
        Lie{"fieldOutOfRange",
            archiveWith({Value("$null"), obj(2, {{"f", ref(40)}}), cls("CTimer")})},
        Lie{"selfReference",
            archiveWith({Value("$null"), obj(2, {{"me", ref(1)}}), cls("CTimer")})},
        Lie{"arrayCycle",
            archiveWith({Value("$null"), obj(2, {{"NS.objects", Value(Array{ref(3)})}}),
                         cls("NSArray"), obj(2, {{"NS.objects", Value(Array{ref(1)})}})})},
        Lie{"classOutOfRange", archiveWith({Value("$null"), obj(30, {})})},
        Lie{"classWithoutName", archiveWith({Value("$null"), obj(2, {}), Value(Dictionary{})})},
        Lie{"classIsNull", archiveWith({Value("$null"), obj(0, {})})},
        Lie{"objectsNotAList",
            archiveWith({Value("$null"), obj(2, {{"NS.objects", Value(5)}}), cls("NSArray")})},
        Lie{"rawArrayObject", archiveWith({Value("$null"), Value(Array{ref(0)})})},
        Lie{"uidObject", archiveWith({Value("$null"), ref(0)})},
        Lie{"unequalKeys", archiveWith({Value("$null"),
                                        obj(2, {{"NS.keys", Value(Array{ref(3)})},
                                                {"NS.objects", Value(Array{})}}),
                                        cls("NSDictionary"), Value("k")})},
        Lie{"numberKey", archiveWith({Value("$null"),
                                      obj(2, {{"NS.keys", Value(Array{ref(3)})},
                                              {"NS.objects", Value(Array{ref(3)})}}),
                                      cls("NSDictionary"), Value(5)})},
        Lie{"dateWithoutTime",
            archiveWith({Value("$null"), obj(2, {{"NS.time", Value("soon")}}), cls("NSDate")})},
        Lie{"inlineArrayField",
            archiveWith({Value("$null"), obj(2, {{"f", Value(Array{})}}), cls("CTimer")})},
        Lie{"unknownDollarKey",
            archiveWith({Value("$null"), obj(2, {{"$weird", Value(1)}}), cls("CTimer")})}),
    [](const auto& info) { return std::string(info.param.name); });

// Sharing is allowed and differs from a cycle: entry 3 is read once for each field that refers to
// it. What is limited is the total work of expanding it.
TEST(KeyedArchive, SharedObjectsAreReadAtEveryReferenceWithinABudget) {
  // Shared once: fine.
  auto shared = archiveWith(
      {Value("$null"), obj(2, {{"a", ref(3)}, {"b", ref(3)}}), cls("CPair"), Value("same")});
  auto v = KeyedUnarchiver::unarchive(std::string_view(shared));
  ASSERT_TRUE(v);
  EXPECT_EQ((*v)["a"], Value("same"));
  EXPECT_EQ((*v)["b"], Value("same"));
  // Each level holding the next one twice: refused by the budget rather than expanded 2^40 times.
  Array objects{Value("$null"), cls("NSArray")};
  for (std::uint64_t i = 0; i < 40; ++i) {
    // The object being added takes the index objects.size(), so its child is one further. The
    // first level lands at 2 and refers to 3, and the last lands at 41 and refers to 42.
    std::uint64_t next = objects.size() + 1;
    objects.push_back(obj(1, {{"NS.objects", Value(Array{ref(next), ref(next)})}}));
  }
  // The leaf lands at index 42, where both references of the last level point, so no reference is
  // out of range and the archive is refused for its size alone.
  objects.push_back(Value("leaf"));
  std::string error;
  EXPECT_FALSE(KeyedUnarchiver::unarchive(
      std::string_view(archiveWith(objects, Value(Dictionary{{"root", ref(2)}}))), &error));
  EXPECT_FALSE(error.empty());
}

TEST(KeyedArchive, RefusesWhatItCannotWrite) {
  std::string error;
  // A Uid is the archive's own link type, so as a value it could not be told from a reference.
  EXPECT_FALSE(KeyedArchiver::archive(Value(Uid{3}), &error));
  EXPECT_FALSE(error.empty());
  // An object needs a class name, since the reader refuses a class entry without one.
  EXPECT_FALSE(KeyedArchiver::archive(KeyedArchiver::object("", {}), &error));
}

}  // namespace
