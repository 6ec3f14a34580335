// Property lists: exact round trips, the encodings the phone writes, and damaged input of every
// kind.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include "BinaryPlistBuilder.h"
#include "CommaLocale.h"
#include "Platform/Core/PropertyList.h"
#include "TempDir.h"

using core::Array;
using core::Data;
using core::Dictionary;
using core::PropertyList;
using core::Value;

namespace {

// Writes property lists as XML and binary, parses them back, and compares the values for equality.
// One broad sample value feeds the round trips, the prefix test and the file test. Foreign input
// comes from XML text wrapped in a standard header, or from a builder that lays out binary objects
// one by one. Two tables of damaged input then require an empty result with a reason. The
// remaining rule tests cover clamping, byte orders, shared objects and text that cannot be stored
// as it is.
constexpr auto kMax64 = std::numeric_limits<std::int64_t>::max();
constexpr auto kMin64 = std::numeric_limits<std::int64_t>::min();

// Kept apart from xml() so that the truncated rows can start with a valid header and simply stop.
const std::string kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";
std::string xml(const std::string& body) { return kHeader + body + "\n</plist>\n"; }

// Includes values that need 17 significant digits, such as 0.1 and 1/3, and the limits of a
// double: 5e-324 is the smallest positive one, DBL_MIN the smallest normal one.
const double kReals[] = {0.1,   1.0 / 3, 1e300,   -2.5e-300, 5e-324,    123456789.123456789,
                         1e21,  DBL_MAX, DBL_MIN, -0.5,      1.5707964, 240.0,
                         100.0, 0.03,    M_PI,    1e-7};

// Holds only what both formats can carry. Nulls are left out, as the writer drops or refuses them,
// and the date is a whole number of seconds, as XML dates have no fraction.
Value sample() {
  Value d;
  d.set("kGeneralSoundEnable", true);
  d.set("kGeneralShowHelp", false);
  d.set("kGeneralLastUsedTool", 11);
  d.set("negative", -42);
  d.set("max", Value(static_cast<long long>(kMax64)));
  d.set("min", Value(static_cast<long long>(kMin64)));
  d.set("kProtractorLastAngle", Value::real32(M_PI / 2));
  d.set("kSettingSeismometerAlarmSound", "alarm 3.wav");
  // Contains each character XML gives a meaning to, and the sequence that may not appear in plain
  // text.
  d.set("markup", "a<b>&c \"quoted\" 'single' ]]>");
  // The last character lies beyond the 16-bit range, so UTF-16 in the binary form needs a
  // surrogate pair for it.
  d.set("unicode", "µT · 90° · Grüße · 𝄞");
  d.set("spaces", "  lead and trail  ");
  // An XML reader turns a raw carriage return and line feed into one line feed, so the return has
  // to be written as a reference to survive.
  d.set("lines", "one\r\ntwo\nthree\ttab");
  d.set("empty", "");
  d.set("data", Data{0, 1, 2, 0xFF, 0x80});
  d.set("date", core::Date{-86400.0 * 365});
  d.set("list",
        Array{Value(1), Value("two"), Value(3.5), Value::emptyArray(), Value::emptyDictionary()});
  Value nested;
  nested.set("inner", Array{Value(true)});
  d.set("nested", nested);
  Array reals;
  for (double r : kReals) reals.push_back(Value(r));
  d.set("reals", reals);
  return d;
}

TEST(PropertyList, XmlRoundTripIsExact) {
  std::string error;
  std::string text = PropertyList::toXml(sample(), &error);
  ASSERT_FALSE(text.empty()) << error;
  auto back = PropertyList::parse(text, &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, sample());
  EXPECT_NE(text.find("<key>kGeneralLastUsedTool</key>"), std::string::npos);
}

TEST(PropertyList, BinaryRoundTripIsExact) {
  Value v = sample();
  // Fractions of a second and Uids are added here because this round trip uses the binary form,
  // which stores a date as a double.
  v.set("fractionalDate", core::Date{123456.25});
  v.set("beforeReference", core::Date{-99.5});
  v.set("uid", core::Uid{300});
  std::string error;
  Data bin = PropertyList::toBinary(v, &error);
  ASSERT_FALSE(bin.empty()) << error;
  auto back = PropertyList::parse(bin, &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, v);
}

TEST(PropertyList, RealsSurviveACommaLocale) {
  CommaLocale comma;
  REQUIRE_COMMA_LOCALE(comma);
  std::string text = PropertyList::toXml(sample());
  // Checks the text itself: a writer and a reader that both used commas would still agree with
  // each other.
  EXPECT_NE(text.find("<real>0.10000000000000001</real>"), std::string::npos);
  auto back = PropertyList::parse(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, sample());
  auto read = PropertyList::parse(xml("<real>2.75</real>"));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->doubleValue(), 2.75);
}

TEST(PropertyList, ThirtyTwoBitRealsAreWrittenAsTheDoubleOfTheirFloat) {
  Value d;
  d.set("f", Value::real32(0.1));
  std::string text = PropertyList::toXml(d);
  // 0.1 rounded to a float is 0.10000000149011612 as a double, so the digits show which of the two
  // was stored.
  EXPECT_NE(text.find("<real>0.10000000149011612</real>"), std::string::npos) << text;
  auto back = PropertyList::parse(text);
  ASSERT_TRUE(back);
  EXPECT_EQ((*back)["f"].doubleValue(), static_cast<double>(0.1f));
}

TEST(PropertyList, BinaryKeepsThe32BitFlagOfFourByteReals) {
  BinaryPlistBuilder b;
  // The low half of the marker 0x22 gives the length as a power of two, so four bytes follow,
  // highest first.
  b.add(std::string("\x22\x3d\xcc\xcc\xcd", 5));  // 0.1f
  auto v = PropertyList::parse(b.build());
  ASSERT_TRUE(v);
  EXPECT_TRUE(v->is32Bit());
  EXPECT_EQ(v->doubleValue(), static_cast<double>(0.1f));
}

TEST(PropertyList, ReadsWhatThePhoneWrites) {
  std::string phone =
      xml("<dict>\n\t<key>kGeneralLastUsedTool</key>\n\t<integer>7</integer>\n"
          "\t<key>kMenuOrientation</key>\n\t<false/>\n\t<key>kSettingMetronomeMeter</"
          "key>\n\t<string>3</string>\n"
          "\t<key>kSettingSurfaceLevelFilteringFactor</key>\n\t<real>0.029999999329447746</real>\n"
          "\t<key>when</key>\n\t<date>2001-01-01T00:01:00Z</date>\n"
          "\t<key>blob</key>\n\t<data>\n\tAAEC/w==\n\t</data>\n\t<key>ref</key>\n"
          "\t<dict>\n\t\t<key>CF$UID</key>\n\t\t<integer>4</integer>\n\t</dict>\n</dict>");
  std::string error;
  auto v = PropertyList::parseDictionary(phone, &error);
  ASSERT_TRUE(v) << error;
  EXPECT_EQ((*v)["kGeneralLastUsedTool"], Value(7));
  EXPECT_EQ((*v)["kMenuOrientation"], Value(false));
  EXPECT_EQ((*v)["kSettingMetronomeMeter"], Value("3"));
  // The long decimal is the double nearest to the float 0.03, so reading it as a float must give
  // exactly 0.03f.
  EXPECT_EQ((*v)["kSettingSurfaceLevelFilteringFactor"].floatValue(), 0.03f);
  // Dates count from the start of 2001 in UTC, and this one is a minute later.
  EXPECT_EQ((*v)["when"].dateValue().sinceReference, 60);
  EXPECT_EQ((*v)["blob"].data(), (Data{0, 1, 2, 0xFF}));
  // A dictionary whose single key is CF$UID stands for a reference and is read as a Uid.
  EXPECT_EQ((*v)["ref"], Value(core::Uid{4}));

  BinaryPlistBuilder b;  // laid out as the phone's writer does: ASCII keys, small unsigned ints
  auto k1 = b.ascii("kSettingMetronomeBPM"), k2 = b.ascii("kSettingRulerLock");
  auto v1 = b.integer(200, 0), v2 = b.add("\x08");
  // The builder numbers objects as they are added and the dictionary comes last, so the top index
  // must be set to it.
  b.top = b.dict({k1, k2}, {v1, v2});
  auto bin = PropertyList::parseDictionary(b.build(), &error);
  ASSERT_TRUE(bin) << error;
  EXPECT_EQ((*bin)["kSettingMetronomeBPM"], Value(200));
  EXPECT_EQ((*bin)["kSettingRulerLock"], Value(false));
}

// Works for ASCII only: each character becomes one unit by adding a zero byte before or after it.
std::string utf16(const std::string& ascii, bool bigEndian, bool bom) {
  std::string out =
      bom ? (bigEndian ? std::string("\xFE\xFF") : std::string("\xFF\xFE")) : std::string();
  for (char c : ascii) {
    out += bigEndian ? std::string(1, '\0') + c : std::string(1, c) + '\0';
  }
  return out;
}

TEST(PropertyList, ReadsUtf16AndUtf8WithByteOrderMarks) {
  // All bytes are ASCII, so utf16() can convert it. The two characters beyond ASCII are written as
  // numeric references.
  std::string body =
      "<?xml version=\"1.0\" encoding=\"UTF-16\"?><plist version=\"1.0\"><dict><key>k</key>"
      "<string>v&#233;&#x1D11E;</string></dict></plist>";
  for (bool be : {false, true}) {
    // Without a mark the reader must find the byte order from the content, as the declaration says
    // only UTF-16.
    for (bool bom : {false, true}) {
      std::string error;
      auto v = PropertyList::parse(utf16(body, be, bom), &error);
      ASSERT_TRUE(v) << "big-endian " << be << " bom " << bom << ": " << error;
      EXPECT_EQ((*v)["k"].stringValue(), "vé𝄞");
    }
  }
  std::string surrogate = utf16(xml("<string>x</string>"), false, true);
  // The closing text is ten characters, or 20 bytes, so the unit goes in just before it and the
  // byte pairs stay aligned.
  surrogate.insert(surrogate.size() - 20,
                   std::string("\x00\xD8", 2));  // an unpaired high surrogate
  EXPECT_FALSE(PropertyList::parse(surrogate));
  auto bom8 = PropertyList::parse("\xEF\xBB\xBF" + xml("<integer>5</integer>"));
  ASSERT_TRUE(bom8);
  EXPECT_EQ(*bom8, Value(5));
}

TEST(PropertyList, IntegersBeyondSixtyFourBitsAreClamped) {
  struct Case {
    const char* text;
    // The first two rows are the exact limits and must come through unchanged, and one step above
    // the maximum is already clamped. Surrounding spaces and hexadecimal are accepted.
    std::int64_t value;
  } cases[] = {{"9223372036854775807", kMax64},
               {"-9223372036854775808", kMin64},
               {"9223372036854775808", kMax64},
               {"18446744073709551615", kMax64},
               {"99999999999999999999999", kMax64},
               {"-99999999999999999999999", kMin64},
               {" -17 ", -17},
               {"0x10", 16}};
  for (const auto& c : cases) {
    auto v = PropertyList::parse(xml(std::string("<integer>") + c.text + "</integer>"));
    ASSERT_TRUE(v) << c.text;
    EXPECT_EQ(v->integerValue(), c.value) << c.text;
  }
  BinaryPlistBuilder b;  // a 16-byte integer as the phone writes unsigned values above 2^63
  // The marker 0x14 announces 2^4 = 16 bytes. The upper eight are zero and the lower eight are all
  // ones, which makes 2^64 - 1, so the result is clamped.
  b.add(std::string("\x14", 1) + BinaryPlistBuilder::be(0, 8) + BinaryPlistBuilder::be(~0ull, 8));
  auto big = PropertyList::parse(b.build());
  ASSERT_TRUE(big);
  EXPECT_EQ(big->integerValue(), kMax64);
}

TEST(PropertyList, DatesOutsideTheSupportedRangeAreClampedAndBadOnesRefused) {
  auto far = PropertyList::parse(xml("<date>2200-01-01T00:00:00Z</date>"));
  ASSERT_TRUE(far);
  // The range is that of a signed 32-bit count of seconds, about 68 years on either side of 2001,
  // and 2200 lies far beyond it.
  EXPECT_EQ(far->dateValue().sinceReference, 2147483647.0);
  auto early = PropertyList::parse(xml("<date>1900-06-01T12:00:00Z</date>"));
  ASSERT_TRUE(early);
  EXPECT_EQ(early->dateValue().sinceReference, -2147483648.0);
  auto old = PropertyList::parse(xml("<date>1999-12-31T23:59:00Z</date>"));
  ASSERT_TRUE(old);
  // 2000 was a leap year, so its start is 366 days before the reference, and this time is one
  // minute earlier still.
  EXPECT_EQ(old->dateValue().sinceReference, -86400.0 * 366 - 60);
  for (const char* bad : {"garbage", "2020-13-01T00:00:00Z", "2020-01-01", ""}) {
    EXPECT_FALSE(PropertyList::parse(xml(std::string("<date>") + bad + "</date>"))) << bad;
  }
}

// One row for either table. The name becomes part of the test's name, so it must be unique within
// its table and use letters and digits only.
struct Damaged {
  const char* name;
  std::string bytes;
};

class DamagedXml : public testing::TestWithParam<Damaged> {};

TEST_P(DamagedXml, IsRefusedWithAReason) {
  std::string error;
  // Asks for a dictionary, so that well-formed lists with another root, such as wrongRoot and
  // stringRoot, are refused as well.
  EXPECT_FALSE(PropertyList::parseDictionary(GetParam().bytes, &error));
  EXPECT_FALSE(error.empty());
}

// Puts one value inside depth levels of the given tags. The result is well formed, so only a limit
// on depth can refuse it before recursion uses up the stack.
std::string nested(const char* open, const char* close, int depth) {
  std::string s;
  for (int i = 0; i < depth; ++i) s += open;
  s += "<true/>";
  for (int i = 0; i < depth; ++i) s += close;
  return xml(s);
}

// The text rows cover bytes that are not UTF-8, including 0xC0 0xAF, an overlong form of a slash,
// and references to characters XML does not allow. The internalSubset row is refused for declaring
// an entity at all, which rules out growth through nested entities.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedXml,
    testing::Values(
        Damaged{"empty", ""}, Damaged{"text", "hello world"},
        Damaged{"truncated", kHeader + "<dict><key>a</key><string>abc"},
        Damaged{"truncatedTag", kHeader + "<dict><key>a</key><str"},
        Damaged{"mismatched", xml("<array></dict>")},
        Damaged{"wrongRoot", xml("<array><integer>1</integer></array>")},
        Damaged{"stringRoot", xml("<string>x</string>")},
        Damaged{"badUtf8", xml("<dict><key>a\xff</key><string>\xc3</string></dict>")},
        Damaged{"overlongUtf8", xml("<dict><key>\xc0\xaf</key><true/></dict>")},
        Damaged{"nul", xml(std::string("<dict><key>a\0b</key><true/></dict>", 33))},
        Damaged{"nulEntity", xml("<dict><key>a&#0;</key><true/></dict>")},
        Damaged{"surrogateEntity", xml("<dict><key>&#xD800;</key><true/></dict>")},
        Damaged{"unknownEntity", xml("<dict><key>&bogus;</key><true/></dict>")},
        Damaged{
            "internalSubset",
            "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY a \"aaaa\">]><plist><dict/></plist>"},
        Damaged{"unterminatedComment", kHeader + "<dict/><!-- no end"},
        Damaged{"deepArrays", nested("<array>", "</array>", 10000)},
        Damaged{"deepDicts", nested("<dict><key>a</key>", "</dict>", 10000)},
        Damaged{"dictWithoutKey", xml("<dict><string>x</string></dict>")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PropertyList, EveryPrefixOfAValidFileIsRefused) {
  std::string text = PropertyList::toXml(sample());
  // Any cut before the closing tag leaves the document open. The loop tries every seventh length.
  std::size_t end = text.rfind("</plist>");
  for (std::size_t n = 0; n < end; n += 7) {
    EXPECT_FALSE(PropertyList::parse(std::string_view(text).substr(0, n))) << n;
  }
  Data bin = PropertyList::toBinary(sample());
  // The trailer is the last 32 bytes, so each cut, even of one byte, makes the reader take the
  // wrong bytes for it.
  for (std::size_t n = 0; n < bin.size(); ++n) {
    EXPECT_FALSE(PropertyList::parse(Data(bin.begin(), bin.begin() + static_cast<long>(n)))) << n;
  }
}

class DamagedBinary : public testing::TestWithParam<Damaged> {};

TEST_P(DamagedBinary, IsRefusedWithAReason) {
  std::string error;
  // Accepts any root type, unlike the XML table. Many of these roots are arrays, and the refusal
  // must come from the damage and not from the type.
  EXPECT_FALSE(PropertyList::parse(GetParam().bytes, &error));
  EXPECT_FALSE(error.empty());
}

// Object 0 is an array whose only element is object 0.
std::string selfContaining() {
  BinaryPlistBuilder b;
  b.array({0});
  return b.build();
}
// The array at 0 holds the dictionary at 1, whose value is the array again. A check for direct
// self-reference would miss it.
std::string cycleOfTwo() {
  BinaryPlistBuilder b;
  b.array({1});
  b.dict({2}, {0});
  b.ascii("k");
  return b.build();
}
// The file has a single object, so reference 7 leads nowhere.
std::string refOutOfRange() {
  BinaryPlistBuilder b;
  b.array({7});
  return b.build();
}
std::string hugeArrayCount() {
  BinaryPlistBuilder b;
  // A low half of 0xF means that the count follows as an integer, here of eight bytes. At 2^64 - 1
  // elements, a size computed without care would wrap around and look small.
  b.add(std::string("\xAF\x13", 2) + BinaryPlistBuilder::be(~0ull, 8));
  return b.build();
}
std::string hugeStringCount() {
  BinaryPlistBuilder b;
  // Claims 2^62 UTF-16 units, or 2^63 bytes, which no longer fits a signed 64-bit size, while two
  // bytes are there.
  b.add(std::string("\x6F\x13", 2) + BinaryPlistBuilder::be(1ull << 62, 8) + "ab");
  return b.build();
}
std::string deepNesting() {
  BinaryPlistBuilder b;
  // More than 256 objects cannot be numbered with one-byte references.
  b.refSize = 2;
  // Object i holds object i + 1, and the empty array added after the loop ends the chain, so there
  // is no cycle and the depth alone is wrong.
  for (int i = 0; i < 10000; ++i) b.array({static_cast<std::uint64_t>(i + 1)});
  b.array({});
  return b.build();
}
std::string exponentialSharing() {
  // 60 levels that each hold the next one twice: 2^60 objects once expanded.
  BinaryPlistBuilder b;
  // The last level refers to index 60, where the leaf is added next, so every reference is valid.
  for (int i = 0; i < 60; ++i)
    b.array({static_cast<std::uint64_t>(i + 1), static_cast<std::uint64_t>(i + 1)});
  b.ascii("leaf");
  return b.build();
}
std::string nonStringKey() {
  BinaryPlistBuilder b;
  // Key and value are both object 1, the integer 5, so the reference is in range and only the
  // key's type is wrong.
  b.dict({1}, {1});
  b.integer(5, 0);
  return b.build();
}
// Builds a small list of three objects, numbered 0 to 2, with the given trailer. Each row
// overrides one field, so top = 3 is the first index out of range.
std::string withTrailer(PlistTrailer t) {
  BinaryPlistBuilder b;
  b.array({1, 2});
  b.ascii("a");
  b.ascii("b");
  return b.build(t);
}
std::string offsetPastTable() {
  std::string s = withTrailer({});
  // Offset table starts right after the objects; point the second entry into the trailer.
  std::size_t table = s.size() - 32 - 3 * 2;
  // Entries are two bytes, highest first. The second becomes 0x7F00, or 32512, which is past the
  // end of so small a file.
  s[table + 2] = '\x7F';
  s[table + 3] = '\x00';
  return s;
}
// A part ends at its first zero byte, as any C string does. "\x23\x00" therefore adds the marker
// alone, and the eight bytes it announces would have to come from the offset table and trailer.
std::string bytesOf(std::initializer_list<const char*> parts) {
  BinaryPlistBuilder b;
  for (const char* p : parts) b.add(p);
  return b.build();
}

// The trailer rows cover field sizes that cannot work, counts and tables that reach past the file,
// and a table inside the eight-byte header. In unpairedSurrogate a string of one unit holds
// 0xD801, the first half of a pair. The fillByte row uses padding where an object should be.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedBinary,
    testing::Values(
        Damaged{"headerOnly", "bplist00"}, Damaged{"selfContaining", selfContaining()},
        Damaged{"cycleOfTwo", cycleOfTwo()}, Damaged{"refOutOfRange", refOutOfRange()},
        Damaged{"hugeArrayCount", hugeArrayCount()}, Damaged{"hugeStringCount", hugeStringCount()},
        Damaged{"deepNesting", deepNesting()}, Damaged{"exponentialSharing", exponentialSharing()},
        Damaged{"nonStringKey", nonStringKey()},
        Damaged{"zeroOffsetSize", withTrailer({.offsetSize = 0})},
        Damaged{"refSizeNine", withTrailer({.refSize = 9})},
        Damaged{"noObjects", withTrailer({.count = 0})},
        Damaged{"topOutOfRange", withTrailer({.top = 3})},
        Damaged{"countBeyondTable", withTrailer({.count = 1000})},
        Damaged{"tableBeyondFile", withTrailer({.table = 1 << 20})},
        Damaged{"tableInHeader", withTrailer({.table = 2})},
        Damaged{"offsetPastTable", offsetPastTable()},
        Damaged{"unpairedSurrogate", bytesOf({"\x61\xD8\x01"})},
        Damaged{"highByteInAscii", bytesOf({"\x51\xE9"})},
        Damaged{"truncatedReal", bytesOf({"\x23\x00"})}, Damaged{"unknownType", bytesOf({"\x90"})},
        Damaged{"fillByte", bytesOf({"\x0F"})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PropertyList, SharedObjectsAreExpandedWhereTheyAreReferenced) {
  BinaryPlistBuilder b;
  auto leaf = b.ascii("same");
  auto inner = b.array({leaf, leaf});
  // The leaf is reached five times, twice through each inner array and once directly. Repeats like
  // this are valid, in contrast to exponentialSharing.
  b.top = b.array({inner, inner, leaf});
  auto v = PropertyList::parse(b.build());
  ASSERT_TRUE(v);
  Value inner2(Array{Value("same"), Value("same")});
  EXPECT_EQ(*v, Value(Array{inner2, inner2, Value("same")}));
}

TEST(PropertyList, WritingRulesForNullNulAndBadText) {
  Value d;
  d.set("kept", 1);
  d.set("dropped", Value());
  auto back = PropertyList::parse(PropertyList::toXml(d));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, Value(Dictionary{{"kept", Value(1)}}));

  std::string error;
  // A dictionary can lose a null entry without harm, but leaving one out of an array would shift
  // the elements after it, so the whole write fails.
  EXPECT_EQ(PropertyList::toXml(Value(Array{Value(1), Value()}), &error), "");
  EXPECT_FALSE(error.empty());
  // A NUL from a foreign file must not make every later save fail: it is written as U+FFFD.
  Value withNul;
  withNul.set("name", std::string("a\0b", 3));
  // The length is given because the key ends in a zero byte, which a plain literal would lose.
  withNul.set(std::string("k\0", 2), 2);
  for (const Value& written : {*PropertyList::parse(PropertyList::toXml(withNul)),
                               *PropertyList::parse(PropertyList::toBinary(withNul))}) {
    // The literal is split because a hexadecimal escape takes in every hex digit after it, and the
    // letter b is one.
    EXPECT_EQ(written["name"].stringValue(), "a\xEF\xBF\xBD" "b");
    EXPECT_EQ(written["k\xEF\xBF\xBD"].intValue(), 2);
  }

  Value bad;
  // Invalid bytes are replaced when writing, whereas the reader refuses a file that contains them.
  bad.set("text", "ok \xff end");
  auto fixed = PropertyList::parse(PropertyList::toXml(bad));
  ASSERT_TRUE(fixed);
  EXPECT_EQ((*fixed)["text"].stringValue(), "ok \xEF\xBF\xBD end");
}

TEST(PropertyList, Files) {
  TempDir dir;
  std::string path = dir.file("settings_4.0.1b11.dat");
  std::string error;
  EXPECT_FALSE(PropertyList::parseFile(path, &error));
  // The message names the file, so a failed load can be traced.
  EXPECT_NE(error.find("settings_4.0.1b11.dat"), std::string::npos);
  ASSERT_TRUE(PropertyList::writeFile(path, sample(), PropertyList::Format::Xml,
                                      core::AtomicFile::Sync::None));
  EXPECT_EQ(TempDir::read(path).substr(0, 5), "<?xml");
  auto back = PropertyList::parseDictionaryFile(path, &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, sample());
  // Overwrites the XML file with binary. Reading is not told the format and has to recognise it
  // from the content.
  ASSERT_TRUE(PropertyList::writeFile(path, sample(), PropertyList::Format::Binary));
  EXPECT_EQ(TempDir::read(path).substr(0, 8), "bplist00");
  EXPECT_EQ(*PropertyList::parseFile(path), sample());
  EXPECT_FALSE(PropertyList::parseFile(dir.path(), &error));  // a folder is not a file
  // Writing does not create a missing parent folder.
  EXPECT_FALSE(PropertyList::writeFile(dir.file("missing/x.plist"), sample()));
}

}  // namespace
