// Fonts and text: the font table's aliases and character maps, metrics, wrapping with line limits,
// drawing positions and self-drawn glyph sets.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Core/TempDir.h"
#include "Platform/Graphics/Canvas.h"
#include "Platform/Graphics/Font.h"
#include "Platform/Graphics/FontRegistry.h"
#include "Platform/Graphics/GlyphSet.h"
#include "Platform/Graphics/TextLayout.h"

using namespace gfx;

namespace {

// Tests font lookup, measuring, wrapping and drawing, which all go through the one shared
// FontRegistry. The suite loads the source table once; a test that registers a glyph set or loads
// another table puts the first state back before it ends, because later tests rely on it. Drawn
// text is judged by rendering it to a canvas and comparing whole images or the box around the
// inked pixels, and layout by measured sizes and line counts.
const std::string kTable = std::string(ORVANTA_SOURCE_DIR) + "/resources/fonts.plist";

class Text : public ::testing::Test {
 protected:
  // GoogleTest calls this once before the suite's first test, not before each one, so changes to
  // the registry carry over between tests.
  static void SetUpTestSuite() { ASSERT_TRUE(FontRegistry::shared().loadFromSources(kTable)); }
};

// The size is in points and the text box starts at (2, 2), an offset that the placement test adds
// to its expected ink top.
Image render(std::string_view text, const Font& font, float scale = 1, Size size = {80, 40}) {
  OffscreenCanvas c(size, scale);
  c.setFillColor(Color::black());
  c.drawText(text, Point{2, 2}, font);
  return c.image();
}

// Bounding box of the pixels with any coverage, in pixels; null when there are none.
Rect inkBox(const Image& img) {
  // Starts as an inside-out box that the first inked pixel sets right; x1 still at −1 means that
  // none was found.
  int x0 = img.pixelWidth(), y0 = img.pixelHeight(), x1 = -1, y1 = -1;
  // Only an alpha above 40 counts as ink, so faint antialiased edges do not widen the box.
  for (int y = 0; y < img.pixelHeight(); ++y)
    for (int x = 0; x < img.pixelWidth(); ++x)
      if (img.pixel(x, y).a > 40) {
        x0 = std::min(x0, x); y0 = std::min(y0, y);
        x1 = std::max(x1, x); y1 = std::max(y1, y);
      }
  if (x1 < 0) return Rect::null();
  // Both ends are inclusive, hence the + 1: columns 0 to 14 are 15 wide.
  return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1), static_cast<float>(y1 - y0 + 1)};
}

// Squares for digits: a stand-in for the stacked time-signature face.
class BoxGlyphs : public GlyphSet {
 public:
  FontMetrics metrics(float size) const override { return {size, -size / 4, size * 1.25f, size, size / 2}; }
  Size measure(std::u32string_view text, float size) const override {
    return {static_cast<float>(text.size()) * size, size * 1.25f};
  }
  // A box is half as wide as its advance. "12" at size 10 inks columns 0 to 4 and 10 to 14, so the
  // ink is 15 wide where measure() says 20.
  void draw(Canvas& c, std::u32string_view text, Point topLeft, float size) const override {
    for (std::size_t i = 0; i < text.size(); ++i) c.fillRect({topLeft.x + i * size, topLeft.y, size / 2, size});
  }
};

}  // namespace

TEST_F(Text, AliasesResolveToBundledFaces) {
  struct Case {
    const char* name;
    const char* family;
  };
  const Case cases[] = {
      {"RuVer-Avadede", "DSEG14 Classic"}, {"DBLCDTempBlack", "DSEG7 Classic"},
      {"EurostileLT", "Play"},             {"EurostileLT-Demi", "Play"},
      {"System", "Liberation Sans"},       {"MusiSync", "FreeSerif"},
      {"Fraction", "DejaVu Sans"},         {"OstrichSans-Black", "Dosis"},
      {"iCielSimplifica", "Dosis"},        {"Arial Rounded MT Bold", "Comfortaa"},
  };
  FontRegistry& reg = FontRegistry::shared();
  for (const Case& c : cases) {
    // An alias entry shows that the name is known to the table and did not merely reach the right
    // family as a fallback.
    EXPECT_NE(reg.alias(c.name), nullptr) << c.name;
    EXPECT_EQ(reg.matchedFamily(Font(c.name, 20)), c.family) << c.name;
  }
  // Shares its family with plain EurostileLT, so the weight is what tells the two apart.
  EXPECT_EQ(reg.alias("EurostileLT-Demi")->weight, 700);
  EXPECT_EQ(reg.alias("Nope"), nullptr);
}

TEST_F(Text, OnlyTheTablesFilesAreUsed) {
  // DejaVu Serif is installed on the system but not in the table: it must not be found.
  std::string got = FontRegistry::shared().matchedFamily(Font("DejaVu Serif", 12));
  EXPECT_NE(got, "DejaVu Serif");
  // An unknown name still resolves to some family.
  EXPECT_FALSE(got.empty());
}

TEST_F(Text, CharacterMapChangesTheGlyphDrawn) {
  Font led("RuVer-Avadede", 24);
  Image tilde = render("~", led), degree = render("°", led);
  // Two blank images would compare equal, so there must be ink before the comparison means
  // anything.
  ASSERT_FALSE(inkBox(tilde).isNull());
  EXPECT_TRUE(tilde.samePixels(degree));
  // The face itself draws '~' differently: the map did the work.
  Font face("DSEG14 Classic", 24, Font::kBold);
  EXPECT_FALSE(render("~", face).samePixels(render("°", face)));
  EXPECT_TRUE(render("|T", led).samePixels(render("µT", led)));
  EXPECT_FALSE(render("|T", face).samePixels(render("µT", face)));
  // Measuring has to apply the same character map as drawing, or widths would not fit the glyphs
  // drawn.
  EXPECT_FLOAT_EQ(led.measure("12.5~").width, led.measure("12.5°").width);
}

TEST_F(Text, Metrics) {
  for (const char* family : {"System", "RuVer-Avadede", "EurostileLT"}) {
    FontMetrics m = Font(family, 20).metrics();
    EXPECT_GT(m.ascender, 10) << family;
    // Below the baseline is negative; the LED face has nothing below it.
    EXPECT_LE(m.descender, 0) << family;
    // The 0.01 absorbs float rounding where the line height is just ascender minus descender.
    EXPECT_GE(m.lineHeight + 0.01f, m.ascender - m.descender) << family;
    EXPECT_GT(m.capHeight, 5) << family;
    EXPECT_LT(m.capHeight, m.ascender) << family;
  }
  EXPECT_LT(Font::systemFont(20).descender(), -2);
  // Unhinted: sizes scale linearly, so layouts do not depend on the screen scale.
  Font f10("EurostileLT", 10), f20("EurostileLT", 20);
  EXPECT_NEAR(f20.measure("Hello, world").width, 2 * f10.measure("Hello, world").width, 0.02);
  EXPECT_NEAR(f20.measure("X").height, f20.lineHeight(), 0.5);
  // Empty text has no height either, not that of one line.
  EXPECT_EQ(f20.measure(""), Size());
  // A line feed breaks the line even when no width is given.
  EXPECT_NEAR(f20.measure("a\nb").height, 2 * f20.measure("a").height, 0.5);
}

TEST_F(Text, WrappingWithLineLimits) {
  const std::string text = "one two three four five six seven eight nine ten";
  Font font = Font::systemFont(17);
  TextLayout all(text, font, 80);
  // The height of one line, which the limits below are multiplied by.
  const float line = font.measure("one").height;
  // More than three lines are needed so that the limits of one and two below really cut text off.
  ASSERT_GT(all.lineCount(), 3);
  EXPECT_FALSE(all.isTruncated());
  EXPECT_LE(all.size().width, 80);
  EXPECT_NEAR(all.size().height, all.lineCount() * line, 1);

  struct Case {
    LineBreakMode mode;
    int maxLines;
  };
  for (Case c : {Case{LineBreakMode::WordWrap, 2}, Case{LineBreakMode::TruncateTail, 2},
                 Case{LineBreakMode::Clip, 1}, Case{LineBreakMode::TruncateMiddle, 1}}) {
    // The wrapped size must be that of exactly maxLines lines, and the layout built from the same
    // arguments must agree.
    Size s = font.measure(text, 80, c.maxLines, c.mode);
    EXPECT_NEAR(s.height, c.maxLines * line, 1) << static_cast<int>(c.mode);
    EXPECT_LE(s.width, 80) << static_cast<int>(c.mode);
    TextLayout limited(text, font, 80, c.maxLines, c.mode);
    EXPECT_EQ(limited.lineCount(), c.maxLines);
    EXPECT_TRUE(limited.isTruncated());
  }
  // A height limit keeps whole lines only.
  TextLayout tall(text, font, 80);
  // Two and a half lines leave room for two; the half line is dropped, not cut through.
  tall.setMaxHeight(line * 2.5f);
  EXPECT_EQ(tall.lineCount(), 2);
  // Without a width nothing wraps.
  EXPECT_EQ(TextLayout(text, font).lineCount(), 1);
  // The unwrapped text is far wider than the limit of 80 used above.
  EXPECT_GT(font.measure(text).width, 200);
}

TEST_F(Text, DrawingPlacesTheBoxTopLeftAndFollowsTheScale) {
  Font font("System", 20);
  Image one = render("H", font, 1, {40, 40});
  Image two = render("H", font, 2, {40, 40});
  Rect a = inkBox(one), b = inkBox(two);
  ASSERT_FALSE(a.isNull());
  // The ink top of a capital sits (ascender − cap height) below the box's top.
  EXPECT_NEAR(a.y(), 2 + font.ascender() - font.capHeight(), 1.0);
  // Pixel positions double with the scale. The tolerance is there because ink boxes are rounded to
  // whole pixels.
  EXPECT_NEAR(b.y(), 2 * a.y(), 2.0);
  EXPECT_NEAR(b.height(), 2 * a.height(), 2.0);
  EXPECT_NEAR(b.width(), 2 * a.width(), 2.0);

  // Centred in a rectangle: the ink's middle is the rectangle's middle.
  OffscreenCanvas c({100, 30}, 1);
  c.setFillColor(Color::black());
  c.drawText("HHH", Rect(0, 0, 100, 30), font, LineBreakMode::WordWrap, TextAlignment::Center);
  Rect centred = inkBox(c.image());
  EXPECT_NEAR(centred.midX(), 50, 1.5);

  // Under a rotation the text turns with the canvas.
  OffscreenCanvas r({60, 60}, 1);
  r.setFillColor(Color::black());
  r.translate(30, 30);
  r.rotate(M_PI / 2);
  r.drawText("HHHH", Point{0, 0}, font);
  Rect turned = inkBox(r.image());
  ASSERT_FALSE(turned.isNull());
  // Four capitals side by side are wider than tall, so a box that is taller than wide shows the
  // turn.
  EXPECT_GT(turned.height(), turned.width());
}

TEST_F(Text, GlyphSetReplacesTheFamilyWhileRegistered) {
  FontRegistry& reg = FontRegistry::shared();
  // Made before the set is registered and used throughout, so the family has to be looked up at
  // use and not fixed when the font is created.
  Font fraction("Fraction", 10);
  // Until the set is registered, the family draws with the table's characters.
  EXPECT_FLOAT_EQ(fraction.measure(":").width, Font("DejaVu Sans", 10, Font::kBold).measure("10").width);
  reg.registerGlyphSet("Fraction", std::make_shared<BoxGlyphs>());
  // Two characters of advance 10 give 20, and the height is 10 × 1.25.
  EXPECT_EQ(fraction.measure("12"), Size(20, 12.5f));
  EXPECT_FLOAT_EQ(fraction.metrics().ascender, 10);
  OffscreenCanvas c({40, 20}, 1);
  c.setFillColor(Color::black());
  c.drawText("12", Point{0, 0}, fraction);
  EXPECT_EQ(inkBox(c.image()), Rect(0, 0, 15, 10));
  // A null set removes the registration, and the next line checks that the table's characters are
  // back.
  reg.registerGlyphSet("Fraction", nullptr);
  EXPECT_FLOAT_EQ(fraction.measure(":").width, Font("DejaVu Sans", 10, Font::kBold).measure("10").width);
}

TEST_F(Text, BadTablesKeepTheFontsLoaded) {
  FontRegistry& reg = FontRegistry::shared();
  TempDir temp;
  const std::string dir = temp.path();
  // In turn: an empty file, one cut off in the middle, a root that is not a dictionary, and a file
  // name that leads out of the folder.
  const char* bad[] = {
      "",
      "<?xml version=\"1.0\"?><plist><dict><key>files</key>",
      "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>",
      "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>files</key><dict><key>../x.ttf</key>"
      "<string>/etc/passwd</string></dict></dict></plist>",
  };
  for (const char* content : bad) {
    // The stream is a temporary, closed at the end of the statement, so load() reads the complete
    // file.
    std::ofstream(dir + "/fonts.plist") << content;
    EXPECT_FALSE(reg.load(dir)) << content;
    // A failed load must leave the earlier table in use, so this runs after each bad file.
    EXPECT_EQ(reg.matchedFamily(Font("EurostileLT", 12)), "Play") << content;
  }
  EXPECT_FALSE(reg.load(dir + "/missing"));
  // Invalid UTF-8 is drawn, not refused.
  EXPECT_GT(Font("EurostileLT", 12).measure("ab\xff\xfe").width, 0);
}

TEST_F(Text, BundleTableLoads) {
  std::string fonts = std::string(ORVANTA_TEST_BUNDLE) + "/fonts";
  if (!std::filesystem::exists(fonts + "/fonts.plist")) GTEST_SKIP() << "bundle not built";
  FontRegistry& reg = FontRegistry::shared();
  ASSERT_TRUE(reg.load(fonts));
  // Searching backwards from position 0 can match only at the start, so this checks that the path
  // begins with the bundle's folder.
  for (const std::string& f : reg.fontFiles()) EXPECT_EQ(f.rfind(fonts, 0), 0u) << f;
  EXPECT_EQ(reg.matchedFamily(Font("RuVer-Avadede", 12)), "DSEG14 Classic");
  // The registry is shared, so the source table is loaded again for whatever test runs next.
  ASSERT_TRUE(reg.loadFromSources(kTable));
}
