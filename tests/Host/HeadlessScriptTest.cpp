// The headless script's grammar: good steps parse to their numbers, bad lines name their line.
#include <gtest/gtest.h>

#include "Platform/Host/HeadlessScript.h"

using host::HeadlessScript;
using host::ScriptError;
using Kind = host::ScriptStep::Kind;

// Feeds script text to HeadlessScript::parse and checks the steps it returns or the error it fills
// in. A step carries its kind, its source line, its numbers in args and its words in text or file,
// and the tests show which of these each form uses. A refused script gives no result, and the
// error then holds the line and a message.
TEST(HeadlessScript, ParsesEveryStepWithCommentsAndBlankLines) {
  const char* text =
      "# a comment\n"
      "wait 1.5\n"
      "\n"
      "tap 10 20   # trailing comment\n"
      "down 1 2\nmove 3 4\nup 5 6\n"
      "drag 0 0 100 50 0.5\n"
      "tilt -10 20\nturn 270\norientation 3\n"
      "key home\nscreenshot out.png\ndump tree.json\n"
      "tilt 0 0 2\nkey shift+.\nkey [\nkey 4\n";
  ScriptError err;
  auto s = HeadlessScript::parse(text, &err);
  ASSERT_TRUE(s) << err.line << ": " << err.message;
  const auto& st = s->steps();
  ASSERT_EQ(st.size(), 16u);
  EXPECT_EQ(st[0].kind, Kind::Wait);
  EXPECT_EQ(st[0].line, 2);
  EXPECT_DOUBLE_EQ(st[0].args[0], 1.5);
  EXPECT_EQ(st[1].kind, Kind::Tap);
  EXPECT_EQ(st[1].line, 4);
  EXPECT_EQ(st[5].kind, Kind::Drag);
  EXPECT_EQ(st[5].args, (std::vector<double>{0, 0, 100, 50, 0.5}));
  // A tilt with two numbers keeps just two; no third is filled in, so code reading args has to
  // look at its size.
  EXPECT_EQ(st[6].args, (std::vector<double>{-10, 20}));
  EXPECT_EQ(st[9].text, "home");
  EXPECT_EQ(st[10].text, "out.png");
  EXPECT_EQ(st[11].kind, Kind::Dump);
  EXPECT_EQ(st[12].args, (std::vector<double>{0, 0, 2}));  // the in-plane tilt
  EXPECT_EQ(st[13].text, "shift+.");
  EXPECT_EQ(st[14].text, "[");
  // The digit of a key step stays text and is not turned into a number in args.
  EXPECT_EQ(st[15].text, "4");
}

TEST(HeadlessScript, BadLinesReportTheirNumber) {
  struct Case {
    const char* text;
    int line;
  } cases[] = {
      {"wait 1\njump 3\n", 2},          // unknown step
      {"tap 1\n", 1},                   // too few numbers
      {"tap 1 2 3\n", 1},               // too many
      {"wait abc\n", 1},                // not a number
      {"wait 1e999\n", 1},              // not finite
      {"wait -1\n", 1},                 // negative time
      {"\n\norientation 7\n", 3},       // out of range
      {"orientation 2.5\n", 1},         // not whole
      {"key launch\n", 1},              // unknown key
      {"key shift+0\n", 1},             // only tilts have a fine step
      {"key 7\n", 1},                   // no such orientation
      {"tilt 1\n", 1},                  // too few
      {"tilt 1 2 3 4\n", 1},            // too many
      {"screenshot\n", 1},              // no file
      {"drag 0 0 1 1 -2\n", 1},         // negative duration
  };
  for (const auto& c : cases) {
    ScriptError err;
    EXPECT_FALSE(HeadlessScript::parse(c.text, &err)) << c.text;
    EXPECT_EQ(err.line, c.line) << c.text;
    EXPECT_FALSE(err.message.empty());
  }
}

TEST(HeadlessScript, FieldStepsTakeThreeShapes) {
  ScriptError err;
  // The shapes are three numbers, the word earth, and replay with a file name. heading-error is a
  // fourth step with a shape of its own.
  auto s = HeadlessScript::parse("field 12.34 -4 38.9\nfield earth\nfield replay magnet.csv\nheading-error 1\n", &err);
  ASSERT_TRUE(s) << err.line << ": " << err.message;
  const auto& st = s->steps();
  ASSERT_EQ(st.size(), 4u);
  EXPECT_EQ(st[0].kind, Kind::Field);
  EXPECT_EQ(st[0].args, (std::vector<double>{12.34, -4, 38.9}));
  // Empty text marks the numeric shape; the other two put their word there and leave the numbers
  // out or name a file.
  EXPECT_EQ(st[0].text, "");
  EXPECT_EQ(st[1].text, "earth");
  EXPECT_TRUE(st[1].args.empty());
  EXPECT_EQ(st[2].text, "replay");
  EXPECT_EQ(st[2].file, "magnet.csv");
  // heading-error has no kind of its own: it becomes a LocationError step with its number in args,
  // just as location-error does.
  EXPECT_EQ(st[3].kind, Kind::LocationError);
  EXPECT_EQ(st[3].args, (std::vector<double>{1}));
  for (const char* text : {"field\n", "field 1 2\n", "field 1 2 x\n", "field 1 2 3 4\n", "field moon\n",
                           "field replay\n", "field replay a b\n", "field nan 0 0\n", "field 1e999 0 0\n",
                           "heading-error\n", "heading-error 0.5\n"}) {
    EXPECT_FALSE(HeadlessScript::parse(std::string("wait 1\n") + text, &err)) << text;
    EXPECT_EQ(err.line, 2) << text;
    EXPECT_FALSE(err.message.empty()) << text;
  }
}

TEST(HeadlessScript, LocationStepsAndTheirBounds) {
  ScriptError err;
  auto s = HeadlessScript::parse(
      "location 48.8584 2.2945\nlocation-auth 2\nlocation-services off\nlocation-services on\nlocation-error 1\n", &err);
  ASSERT_TRUE(s) << err.line << ": " << err.message;
  const auto& st = s->steps();
  ASSERT_EQ(st.size(), 5u);
  EXPECT_EQ(st[0].kind, Kind::Location);
  // Latitude comes first, then longitude, in degrees.
  EXPECT_EQ(st[0].args, (std::vector<double>{48.8584, 2.2945}));
  EXPECT_EQ(st[1].kind, Kind::LocationAuth);
  EXPECT_EQ(st[1].args, (std::vector<double>{2}));
  EXPECT_EQ(st[2].kind, Kind::LocationServices);
  EXPECT_EQ(st[2].text, "off");
  EXPECT_EQ(st[3].text, "on");
  EXPECT_EQ(st[4].kind, Kind::LocationError);

  // Latitude 91 is past the pole and longitude -180.5 past the date line. The auth and error codes
  // must be whole numbers within a range, so 1e9 is refused although it is whole.
  const char* bad[] = {
      "location 91 0\n",          "location 0 -180.5\n",  "location 1\n",        "location-auth 5\n",
      "location-auth -1\n",       "location-auth 1.5\n",  "location-services maybe\n",
      "location-services\n",      "location-error 2.5\n", "location-error 1e9\n",
  };
  for (const char* text : bad) {
    EXPECT_FALSE(HeadlessScript::parse(text, &err)) << text;
    EXPECT_EQ(err.line, 1) << text;
    EXPECT_FALSE(err.message.empty()) << text;
  }
}

TEST(HeadlessScript, MicrophoneStepsAndTheirBounds) {
  ScriptError err;
  auto s = HeadlessScript::parse("microphone room.wav\nmicrophone silence\nmicrophone sine 16384 1000\n", &err);
  ASSERT_TRUE(s) << err.line << ": " << err.message;
  const auto& st = s->steps();
  ASSERT_EQ(st.size(), 3u);
  EXPECT_EQ(st[0].kind, Kind::Microphone);
  // A file name and the word silence both arrive in text, so whoever runs the step has to tell
  // them apart by the word.
  EXPECT_EQ(st[0].text, "room.wav");
  EXPECT_EQ(st[1].text, "silence");
  EXPECT_EQ(st[2].text, "sine");
  EXPECT_EQ(st[2].args, (std::vector<double>{16384, 1000}));

  // Both sine numbers are required and bounded on each side: the first refuses -1 and 40000, the
  // second 0 and 30000. A second file name is refused as well.
  const char* bad[] = {
      "microphone\n",           "microphone sine\n",         "microphone sine 100\n", "microphone sine 40000 1000\n",
      "microphone sine 100 0\n", "microphone sine 100 30000\n", "microphone sine x 10\n", "microphone a.wav b.wav\n",
      "microphone sine -1 440\n",
  };
  for (const char* text : bad) {
    EXPECT_FALSE(HeadlessScript::parse(text, &err)) << text;
    EXPECT_EQ(err.line, 1) << text;
    EXPECT_FALSE(err.message.empty()) << text;
  }
}
